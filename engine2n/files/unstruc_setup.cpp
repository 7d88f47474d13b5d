// Set-up after the cell-list file has been read: the control file's group
// settings, the group log, outblocked columns and the grid points without
// cells, the reference cells, the grid-point files, the roughness map, the
// monitoring points and a few switches.
#include <algorithm>
#include <string>

#include "files/bedrough.h"
#include "files/grid_point_files.h"
#include "files/unstruc.h"
#include "flow/initialize_flow.h"
#include "grid/build_log.h"
#include "grid/conn_surfaces.h"
#include "grid/discharge_search.h"
#include "grid/horizontal_areas.h"
#include "grid/hydrostatic_block.h"
#include "grid/interpolate_boundary.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/refusal.h"

namespace telvo {

namespace {

// True when `cell` is the cell of one of the group's faces.
bool CellInGroup(int cell, const DischargeGroup& g) {
  for (int s = 0; s < g.NoSurfaces; ++s) {
    const int face = g.Surfaces[s];
    const int own = Fcell1[face] != 0 ? Fcell1[face] : Fcell2[face];
    if (own == cell) return true;
  }
  return false;
}

// Ends the process when the reference cell does not lie in its group; the
// control file's readers let "F 250" name groups beyond the nine.
void CheckReferenceCell(int cell, int group, bool first) {
  if (group >= 1 && group <= 9 && CellInGroup(cell, DischargeGroups[group])) return;
  if (first) {
    FatalStop(-4,
              "Error in G 6 or G 62 data set: Cell number %d is not in discharge group %d\n"
              "This error can be caused by a too low 'to' value the 'Vertical level' \n"
              "part in the input dialog box of the discharge editor, when the unstruc file was made.\n",
              cell, group);
  }
  FatalStop(-4, "Error in G 62 data set: Cell number %d is not in discharge group %d\n", cell, group);
}

void SmoothPointsWithoutCells(int sweeps) {
  for (int sweep = 0; sweep < sweeps; ++sweep)
    for (int b = 1; b <= NoBlocks; ++b) {
      const BlockRecord& r = Blocks[b];
      for (int i = r.IFirst + 1; i <= r.ILast - 1; ++i)
        for (int j = r.JFirst + 1; j <= r.JLast - 1; ++j) {
          if (GridZ[i][j][0] != 0.0 || GridZ[i + 1][j][0] != 0.0 || GridZ[i][j + 1][0] != 0.0 ||
              GridZ[i + 1][j + 1][0] != 0.0)
            continue;
          GridX[i][j] = 0.25 * (GridX[i - 1][j] + GridX[i + 1][j] + GridX[i][j - 1] + GridX[i][j + 1]);
          GridY[i][j] = 0.25 * (GridY[i - 1][j] + GridY[i + 1][j] + GridY[i][j - 1] + GridY[i][j + 1]);
        }
    }
}

// A monitoring point keeps its column and its height above the bed.  Items
// h and z name a grid column and m a constituent in `Cell`, not a cell.
void PlaceMonitoringPoints() {
  for (int g = 0; g < NoTimeoGroups; ++g) {
    TimeoGroup& t = TimeoGroups[g];
    for (int n = 0; n < t.NoPoints && n < 25; ++n) {
      const char letter = t.Letter[n];
      if (letter == 'h' || letter == 'z' || letter == 'm') continue;
      int c = t.Cell[n];
      if (c < 1 || c > NoCells) continue;
      int steps = 0;
      while (steps < 21 && Ccellb[c] > 0) {
        c = Ccellb[c];
        ++steps;
      }
      if (!Ccolumn.empty() && !Bgridi.empty()) {
        const int column = Ccolumn[c];
        if (column >= 0 && column < Bgridi.size()) {
          t.I[n] = Bgridi[column];
          t.J[n] = Bgridj[column];
        }
      }
      t.Level[n] = steps;
    }
  }
}

// With "F 112" 1 the cell list is built anew from the grid, the
// fields carried over.  A failed build leaves no cell list to compute on, so
// the read fails; the groups follow the new faces as after letter Y.
int RebuildOnRead() {
  if (!Ccolumn.empty()) InterpolateVariables();
  InitializeFlow();
  KoordinaBeforeBuild();
  if (Unstructure() < 0) return -1;
  ReportKoordinaReplaced();
  metric();
  bool groups = false;
  for (int g = 1; g <= 9; ++g) groups = groups || GroupActive(g);
  if (groups) InterpolateBoundary();
  InterpolateVariables();
  InitializeFlow();
  return 0;
}

// Whether every corner point of the cells and faces lies below `limit`.
bool PointsUsedBelow(int limit) {
  for (int c = 1; c <= NoCells; ++c)
    for (const Array1<int>* p : {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8})
      if ((*p)[c] >= limit) return false;
  for (int f = 1; f <= NoSurfaces; ++f)
    for (const Array1<int>* p : {&Fpoint1, &Fpoint2, &Fpoint3, &Fpoint4})
      if ((*p)[f] >= limit) return false;
  return true;
}

// The file holds the grid as built; the depth-averaged block of "F 68" 1
// and 3 follows it, as it follows every build, unless the file holds it (a
// numbered copy of a sediment run, a rebuild of "F 112" 1).  0, or -5 after
// the refusal of a block the arrays have no room for.
int AppendHydrostaticBlock() {
  if (NoCells < 1 || !HydrostaticAsked() || Blocks[NoBlocks].Type == 1) return 0;
  ClearGridRefusal();
  ConnSurfacesRefused = 0;
  // The writer counts every point, those of the block the grid was written
  // with too; the block built now takes their place, as a build numbers
  // them after the grid's, so that a grid read, written and read again
  // keeps its points.
  int gridPoints = 0;
  for (int b = 1; b <= NoBlocks; ++b) gridPoints = std::max(gridPoints, Blocks[b].LastPoint);
  if (gridPoints < NoPoints && PointsUsedBelow(gridPoints + 1)) NoPoints = gridPoints;
  if (NoBlocks + 1 > MaxBlockRecords - 1 || BuildHydrostaticBlock() != 0 || ConnSurfacesRefused > 0) {
    const std::string why = LastGridRefusal();
    Refuse("Error reading unstruc file: no room for the depth-averaged block of F 68 %d: %s", Hydrostatic,
           why.empty() ? "too many blocks" : why.c_str());
    return -5;
  }
  metric();
  return 0;
}

}  // namespace

double DischargeAfterRead(int k) {
  return GroupDischarge[k] > 0.0 ? GroupDischarge[k] * 1000.0 : DischargeGroups[k].Discharge;
}

int SetUpAfterUnstrucRead() {
  // Discharge and boundary type from the control file.
  for (int k = 1; k <= 9; ++k) {
    DischargeGroups[k].Discharge = DischargeAfterRead(k);
    if (GroupZeroGradient[k] >= 0) DischargeGroups[k].ZeroGradient = GroupZeroGradient[k];
  }
  // Group log.
  for (int k = 1; k <= 9; ++k) {
    const DischargeGroup& g = DischargeGroups[k];
    if (!(g.Discharge > 1e-20)) continue;
    const char* kind = g.ZeroGradient == 0   ? " Dirichlet boundary condition"
                       : g.ZeroGradient == 1 ? " zero gradient boundary condition"
                                             : "";
    BoogiePrintf("Group %d, surfaces %d, discharge %lf l/s%s\n", k, g.NoSurfaces, g.Discharge, kind);
  }
  // Outblocked columns; their count is the number of smoothing sweeps.
  int sweeps = 0;
  for (int n = 1; n <= NoOutblocks; ++n) {
    const Outblock& o = Outblocks[n];
    for (int j = o.j1; j <= o.j2; ++j)
      for (int i = o.i1; i <= o.i2; ++i) {
        ColumnMarkGrid[i][j] = 1;
        ++sweeps;
      }
  }
  if (NoBlocks > 1 && sweeps < 10) sweeps = 10;
  // Grid points that no cell covers.
  SmoothPointsWithoutCells(sweeps);
  metric();
  SetMessageText(" Have read unstruc file       ");
  // Reference cells.
  if (RefDischargeGroup > 0) CheckReferenceCell(RefCell, RefDischargeGroup, true);
  if (RefDischargeGroup2 > 0) CheckReferenceCell(RefCell2, RefDischargeGroup2, false);
  // Grid-point files and the roughness map.
  if (ReadKoordina() < 0) return -59;
  if (ReadKoomin() < 0) return -58;
  ReadBedrough();
  ComputeHorizontalAreas();
  if (RegridOnRead == 1) {
    if (RebuildOnRead() < 0) {
      const std::string why = LastGridRefusal();
      Refuse("Error in grid generation: %s", why.empty() ? "see boogie" : why.c_str());
      return -7;
    }
  } else if (NestI1 > 0 && !Ccolumn.empty()) {
    InterpolateVariables();
  }
  if (const int r = AppendHydrostaticBlock(); r < 0) return r;
  PlaceMonitoringPoints();
  if (CellActivityMode == 1) Blocks[1].WetDryBlock = 1;
  if (NoCells > 100000) ViewVariable = 'Z';
  if (WaterLevelEquation > 0 && NoColumns > 0)
    for (int c = 1; c <= NoColumns; ++c) Bwaterlevel[c] = 0.0;
  return 0;
}

}  // namespace telvo
