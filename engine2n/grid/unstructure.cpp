#include "grid/unstructure.h"

#include <algorithm>
#include <string>

#include "grid/auto_nested_block.h"
#include "grid/block_boundary.h"
#include "grid/block_cells.h"
#include "grid/build_log.h"
#include "grid/cell_rule_adaptive.h"
#include "grid/cell_rule_bottom_up.h"
#include "grid/cell_rule_depth_scaled.h"
#include "grid/cell_rule_fixed.h"
#include "grid/cell_rule_hung.h"
#include "grid/cell_rule_kept_bed.h"
#include "grid/cell_rule_marks.h"
#include "grid/cell_rule_shoreline.h"
#include "grid/cell_rule_variant.h"
#include "grid/conn_surfaces.h"
#include "grid/dead_ends.h"
#include "grid/discharge_marks.h"
#include "grid/edge_fitting.h"
#include "grid/far_neighbours.h"
#include "grid/hydrostatic_block.h"
#include "grid/monitor_points.h"
#include "grid/no_cells_cause.h"
#include "grid/unstructure_adaptive.h"
#include "model/cell_list_extent.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "model/pause.h"

namespace telvo {

namespace {

// The cell rules of "F 64" and "F 137"; a value 30 + n of "F 64" runs the
// rule of n.
enum class CellRule {
  None,
  Variant,
  Adaptive,
  FixedLevels,
  KeptBed,
  DepthScaled,
  BottomUp,
  TopLayerKept,
  Hung5,
  Hung6,
  Hung7,
  Marks,
  Shoreline,
  ShallowFaces
};

CellRule ChooseCellRule(int g) {
  // "F 137" replaces every rule of "F 64".
  if (VerticalGridVariant >= 1) return CellRule::Variant;
  if (g >= 100) return CellRule::Adaptive;
  switch (g) {
    case 0:
    case 30:
      return CellRule::FixedLevels;
    case 1:
    case 31:
      return CellRule::KeptBed;
    case 2:
    case 32:
      return CellRule::DepthScaled;
    case 3:
    case 33:
      return CellRule::BottomUp;
    case 4:
      return CellRule::TopLayerKept;
    case 5:
    case 35:
      return CellRule::Hung5;
    case 6:
    case 36:
      return CellRule::Hung6;
    case 7:
    case 37:
      return CellRule::Hung7;
    case 9:
      return CellRule::Marks;
    case 10:
      return CellRule::Shoreline;
    case 12:
      return CellRule::ShallowFaces;
    case 8:
    case 11:
    case 13:
    case 38:
      return CellRule::Adaptive;
    default:
      // 14 to 29, 34, 39 to 99 and negative values build no cells.
      return CellRule::None;
  }
}

// 0, or the build's negative result when a capacity of "F 65" was reached.
// D: the build's largest depth, which the rules divide by, except 0 to 2 and
// the depth-adaptive rule (MaxDepth).
int RunCellRule(CellRule rule, double D) {
  switch (rule) {
    case CellRule::Variant:
      return CellRuleVariant(D);
    case CellRule::Adaptive:
      return CellRuleAdaptive();
    case CellRule::FixedLevels:
      return CellRuleFixedLevels();
    case CellRule::KeptBed:
      return CellRuleKeptBed();
    case CellRule::DepthScaled:
      return CellRuleDepthScaled();
    case CellRule::BottomUp:
      return CellRuleBottomUp(false, D);
    case CellRule::TopLayerKept:
      return CellRuleBottomUp(true, D);
    case CellRule::Hung5:
      return CellRuleHung(5, D);
    case CellRule::Hung6:
      return CellRuleHung(6, D);
    case CellRule::Hung7:
      return CellRuleHung(7, D);
    case CellRule::Marks:
      return CellRuleMarks(D);
    case CellRule::Shoreline:
      return CellRuleShoreline(10, D);
    case CellRule::ShallowFaces:
      return CellRuleShoreline(12, D);
    case CellRule::None:
      break;
  }
  return 0;
}

// Grids the build cannot make, and settings whose arrays start-up did not
// allocate: one line to `boogie`, nothing changed.
bool Refused() {
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  // The multi-connection lists are allocated only for "F 137" at start-up.
  if (VerticalGridVariant >= 1 && Cnomults.empty()) {
    GridRefusal("Error: cell rule F 137 needs F 137 in the control file\n");
    return true;
  }
  // Rule 9's face marks are allocated only for "F 64" 9 at start-up.
  if (VerticalGridVariant < 1 && GridAlgorithm == 9 && ColMarkI.empty()) {
    GridRefusal("Error: cell rule F 64 9 needs F 64 9 in the control file\n");
    return true;
  }
  // The adaptive-level block is always record 2, where the nested block may be.
  if (NestI1 >= 1 && CellActivityMode >= 2) {
    GridRefusal("Error: F 130 cannot be combined with F 236 2 or more\n");
    return true;
  }
  NestedBlockPlan nest;
  if (NestedBlockDue(nest)) {
    // The block and one spare grid line beyond it must fit the grid.
    if (!(nest.IL < ni && nest.JL < nj)) {
      GridRefusal(
          "Error: Structured arrays are too small for the F 130 nested block. Use at least ni = %d and nj = %d on the "
          "G 1 data set.\n",
          std::max(ni, nest.IL + 1), std::max(nj, nest.JL + 1));
      return true;
    }
    if (NoConnections + 12 > MaxConnections) {
      GridRefusal("Error: F 130 needs 12 more block connections, now at %d of %d\n", NoConnections, MaxConnections);
      return true;
    }
  }
  if (CellActivityMode >= 2 && NoBlocks >= 1) {
    // The extra block lies beside block 1 in j and must fit the grid.
    int needI = 0, needJ = 0;
    if (!AdaptiveBlockFits(1, needI, needJ)) {
      GridRefusal(
          "Error: Structured arrays are too small for the adaptive-level block. Use at least ni = %d and nj = %d on "
          "the G 1 data set.\n",
          needI, needJ);
      return true;
    }
    // Its water level lives in a plane that only "F 236" at start-up makes.
    if (GridPointValues.dim(0) < 6) {
      GridRefusal("Error: the adaptive-level block needs F 236 in the control file\n");
      return true;
    }
  }
  // Every block that the rule builds is indexed into the structured grid
  // (a block's Type may come from a grid file).
  // Rule 7 may fill a box block's structured column; the others keep level 1
  // below the block.
  const int maxLevels = (GridAlgorithm == 7 || GridAlgorithm == 37) ? nk : nk - 1;
  const int last = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int b = 1; b <= last; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type == 1 || IsAdaptiveRecord(b) || IsGridLevelRecord(b)) continue;
    if (r.IFirst < 1 || r.JFirst < 1 || r.ILast > ni || r.JLast > nj) {
      GridRefusal("Error: block %d lies outside the G 1 grid\n", b);
      return true;
    }
    // Such a block has no columns: a build of it alone made an empty grid.
    if (r.IFirst > r.ILast || r.JFirst > r.JLast) {
      GridRefusal("Error: block %d: first index above last (i %d to %d, j %d to %d)\n", b, r.IFirst, r.ILast, r.JFirst,
                  r.JLast);
      return true;
    }
    if (r.FixedLevels != 1 && (r.NoLevels < 1 || r.NoLevels > maxLevels)) {
      GridRefusal("Error: block %d has NoLevels %d, allowed 1 to %d\n", b, r.NoLevels, maxLevels);
      return true;
    }
  }
  // The hydrostatic block needs a record of its own after the grid's blocks.
  int blocks = NoBlocks;
  if (blocks >= 1 && blocks < MaxBlockRecords && Blocks[blocks].Type == 1) --blocks;
  if (blocks > MaxBlockRecords - 1 || (HydrostaticAsked() && blocks + 1 > MaxBlockRecords - 1)) {
    GridRefusal("Error: too many blocks, NoBlocks = %d\n", NoBlocks);
    return true;
  }
  return false;
}

// Clears what earlier grids wrote (the cell list's own extent), not the
// capacity: a large "F 65" then costs no memory it does not use.
void Clear() {
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  NoteCellListExtent();
  const idx_t cells = CellEntriesUsed(), faces = FaceEntriesUsed(), pairs = PairEntriesUsed();
  NoPoints = NoCells = NoSurfaces = 0;
  GridRebuiltFlag = 1;
  for (int i = 0; i <= ni + 1; ++i)
    for (int j = 0; j <= nj + 1; ++j) {
      ColNoCells[i][j] = ColNoCellsUsed[i][j] = 0;
      ColWorkA[i][j] = ColWorkB[i][j] = ColWorkC[i][j] = 0;
      for (int k = 0; k <= nk + 1; ++k) GridCell[i][j][k] = 0;
      if (GridAlgorithm == 9 && !ColMarkI.empty()) ColMarkI[i][j] = ColMarkJ[i][j] = ColMarkK[i][j] = 0;
    }
  ConnSurfaces.zero_first(pairs);
  for (auto* a : {&Csurfs, &Csurfe, &Csurfn, &Csurfw, &Csurfb, &Csurft, &Ccells, &Ccelle, &Ccellw, &Ccelln, &Ccellt,
                  &Ccellb, &Ctype, &Cclosed, &Ctrekant})
    a->zero_first(cells);
  if (VerticalGridVariant >= 1) {
    for (auto* a : {&Cnomults, &Cnomulte, &Cnomultw, &Cnomultn}) a->zero_first(cells);
    for (auto* a : {&Cmults, &Cmulte, &Cmultw, &Cmultn}) a->zero_first(cells);
  }
  // Up to the spare entries behind MaxFlater when a grid reached the limit.
  for (auto* a : {&Fcell1, &Fcell2, &Fnbb1, &Fnbb2, &FsideOpen}) a->zero_first(faces);
}

// MaxDepth as the rules of 2 and 32 scale by it; the result is the build's
// largest depth, which the other rules scale by.
double SetMaxDepth() {
  const int nk = NoGridLinesK;
  double largest = 0.0;
  for (int b = 1; b <= NoBlocks; ++b) {
    const BlockRecord& r = Blocks[b];
    if (r.Type != 0 || r.GridLevel != 0 || IsAdaptiveRecord(b)) continue;
    for (int i = r.IFirst - 1; i <= r.ILast; ++i)
      for (int j = r.JFirst - 1; j <= r.JLast; ++j) largest = std::max(largest, GridZ[i][j][nk] - GridZ[i][j][1]);
  }
  MaxDepth = std::max(MaxDepth, largest);
  if (GivenMaxDepth > 0) MaxDepth = GivenMaxDepth;
  return largest;
}

void KeepOldBottomCells() {
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
      OldBottomCell[i][j] = (int)GridZ[i][j][0];
      GridZ[i][j][0] = 0.0;
    }
}

// A failed build leaves an empty cell list behind.
int Fail(int result) {
  DropCellList();
  GridBuildBusy = 0;
  return result;
}

}  // namespace

void DropCellList() {
  // The column maps name no cell either ("0 = no cell"): a stopped numbering
  // may have run far beyond the per-cell arrays.
  const int nk = NoGridLinesK;
  NoteCellListExtent();
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
      GridZ[i][j][0] = 0.0;
      for (int k = 0; k <= nk + 1; ++k) GridCell[i][j][k] = 0;
    }
  NoCells = NoSurfaces = NoPoints = 0;
  NoNestEntries = NoConnSurfaces = 0;
  NoCellsSaved = NoSurfacesGrid = NoConnSurfacesGrid = 0;
  CellFirst = 1;
  CellLast = 0;
  NoteGridLost();
}

int Unstructure() {
  if (stime < 0.001) BoogiePrintf("Generating grid with F 64 %d algorithm\n", GridAlgorithm);

  if (!EnsureUnstructuredArrays()) return -1;
  ClearGridRefusal();

  PausePoint(1, "PauseFlag = 1");

  if (Refused()) return -2;
  if (GridBuildBusy.exchange(1) != 0) {
    GridRefusal("Error: grid generation already running\n");
    return -2;
  }

  Clear();
  // The grid-level copies are rebuilt by their own builder after this one.
  while (NoBlocks >= 1 && IsGridLevelRecord(NoBlocks)) --NoBlocks;
  const double largestDepth = SetMaxDepth();
  KeepOldBottomCells();
  AppendNestedBlock();

  // Told before the rule overwrites the levels; used when it made no cell.
  const CellRule rule = ChooseCellRule(GridAlgorithm);
  const std::string noCells = rule == CellRule::None
                                  ? "F 64 " + std::to_string(GridAlgorithm) + " builds none"
                                  : NoCellsBeforeBuild(rule == CellRule::FixedLevels);
  if (int stop = RunCellRule(rule, largestDepth)) return Fail(stop);

  BuildFarNeighbours();
  if (BuildBlockBoundaryList() != 0) {
    GridRefusal("Error: too many block boundary faces, increase the 4th integer of the F 65 data set, now at: %d\n",
                MaxNested);
    return Fail(-46);
  }

  ConnSurfacesRefused = 0;
  ConnectBlockSurfaces();
  if (ConnSurfacesRefused > 0) return Fail(-47);

  if (EdgeFittingRuns(GridAlgorithm)) FitWetEdges();

  // A hydrostatic block or grid-level copies left from an earlier build are
  // not part of the grid.
  while (NoBlocks >= 1 && (Blocks[NoBlocks].Type == 1 || IsGridLevelRecord(NoBlocks))) --NoBlocks;
  if (CellActivityMode >= 2 && NoBlocks >= 1) {
    if (int stop = UnstructureBlockAdaptive(1)) return Fail(stop);
  }
  NoBlocksGrid = NoBlocks;
  NoCellsSaved = NoCells;
  NoSurfacesGrid = NoSurfaces;
  NoConnectionsGrid = NoConnections;
  if (HydrostaticAsked()) {
    if (int stop = BuildHydrostaticBlock()) return Fail(stop);
    if (ConnSurfacesRefused > 0) return Fail(-47);
  }

  // The closing keeps inflow and outflow cells open: it needs this grid's marks.
  MarkDischargeCells();
  CloseDeadEndCells();
  MapMonitorPoints();
  NoteGridMade(NoCells >= 1 ? "" : noCells.empty() ? "the cell rule made none" : noCells);
  GridBuildBusy = 0;

  PausePoint(2, "PauseFlag = 2");

  if (PrintLetter == 'Q') GridLogLine("End of Unstructure, Iter = %d, NoCells = %d\n", Iter, NoCells);
  return 1;
}

}  // namespace telvo
