// WriteBedres and ReadBedres.  Writer and reader walk the same blocks (the
// ordinary ones: no hydrostatic block, no copy of a finer grid level) and
// choose the same layer form.  The reader stores a grid-point line at the i
// and j the line gives and continues the walk from there; a place outside
// the grid, or a bottom cell outside the cell list, is refused like a file
// of another grid.
#include "files/bedres.h"

#include <algorithm>
#include <cstdio>

#include "control/control_scan.h"
#include "files/bed_layer_order.h"
#include "files/numbered_names.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/strict_number.h"

namespace telvo {

namespace {

bool MultiLayerForm() { return !Bnolayers.empty() && NoBedLayers >= 3 && SedimentMode == 3; }

// The columns the arrays hold.
int ColumnCount() {
  const idx_t room = std::min({Bcell.size(), Broughness.size(), Bformheight.size(), BSedDistrib.dim(2)}) - 1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoColumns, room));
}

bool CellOk(int c) { return c >= 1 && c <= NoCells && c < Croughness.size(); }

template <class Visit>
void ForBedresBlocks(Visit visit) {
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int b = 1; b <= blocks; ++b)
    if (Blocks[b].GridLevel == 0 && Blocks[b].Type == 0) visit(Blocks[b]);
}

bool GridPointOk(int i, int j) { return i >= 0 && j >= 0 && i <= NoGridLinesI + 1 && j <= NoGridLinesJ + 1; }

// A value that is not a number: the bed would be computed on from it.
int BadNumberError(FILE* f) {
  ReportRefusal("Error in reading bedres file, " + BadNumberPlace(f));
  return -3;
}

int SizeError() {
  BoogiePrintf("Error in reading bedres file: array size is not correct\n");
  SetMessageText("Error in reading bedres file: array size is not correct");
  return -3;
}

// "F 112" 1: the grid follows the levels; a failed build stops the read.
bool Rebuild() {
  if (Unstructure() < 0) {
    SetMessageText(" Error in grid generation, see boogie ");
    return false;
  }
  metric();
  InterpolateVariables();
  return true;
}

// The header; -3 after the size lines when it does not fit.
int ReadHeader(FILE* f, bool& layer0) {
  int ch;
  while ((ch = std::fgetc(f)) != EOF && ch != '\n') {
  }
  char letter = 0;
  int n[5] = {};
  double depth = MaxDepth;
  int cells = 0;
  NumberRead stop = NumberRead::Ok;
  (void)StrictScanf(f, &stop, " %c %d %d %d %d %d %lf %d", &letter, &n[0], &n[1], &n[2], &n[3], &n[4], &depth, &cells);
  if (stop == NumberRead::Bad) return BadNumberError(f);
  MaxDepth = depth;
  layer0 = letter != 'H';
  const int want[4] = {NoGridLinesI, NoGridLinesJ, NoGridLinesK, NoSizes};
  if (std::equal(n, n + 4, want)) return 0;
  BoogiePrintf("Error in reading bedres file: array size is not correct\n");
  const char* lines[4] = {"Number of bedres grid lines in i direction is %d, and in control file %d.\n",
                          "Number of bedres grid lines in j direction is %d, and in control file %d.\n",
                          "Number of bedres grid lines in k direction is %d, and in control file %d.\n",
                          "Number of bedres sediment sizes is %d, and in control file %d.\n"};
  for (int k = 0; k < 4; ++k)
    if (n[k] != want[k]) BoogiePrintf(lines[k], n[k], want[k]);
  SetMessageText("Error in reading bedres file: array size is not correct");
  return -3;
}

// 0, -3 for a place outside the grid, 1 when the file ended.
int ReadGridPoints(FILE* f) {
  const int nk = NoGridLinesK;
  int status = 0;
  ForBedresBlocks([&](const BlockRecord& b) {
    int i = b.IFirst - 1, j = b.JFirst - 1;
    while (status == 0 && i <= b.ILast && j <= b.JLast) {
      double v[5];
      NumberRead stop = NumberRead::Ok;
      if (StrictScanf(f, &stop, "%d %d %lf %lf %lf %lf %lf", &i, &j, &v[0], &v[1], &v[2], &v[3], &v[4]) != 7) {
        status = stop == NumberRead::Bad ? BadNumberError(f) : 1;
        break;
      }
      if (!GridPointOk(i, j)) {
        status = SizeError();
        break;
      }
      GridZ[i][j][0] = v[0];
      GridZ[i][j][1] = v[1];
      GridZ[i][j][nk] = v[2];
      GridPointValues[3][i][j] = v[3];
      GridPointValues[1][i][j] = v[4];
      if (j + 1 <= b.JLast) {
        ++j;
      } else {
        ++i;
        j = b.JFirst - 1;
      }
    }
  });
  return status;
}

// 0, or -3 for a bottom cell outside the cell list.
int ReadColumns(FILE* f, bool layer0) {
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(MultiLayerForm(), order);
  const int columns = ColumnCount();
  for (int c = 1; c <= columns; ++c) {
    int number, bottom;
    double rough, cellRough, form;
    NumberRead stop = NumberRead::Ok;
    if (StrictScanf(f, &stop, "%d %d %lf %lf %lf", &number, &bottom, &rough, &cellRough, &form) != 5)
      return stop == NumberRead::Bad ? BadNumberError(f) : 0;
    // A column without cells has bottom cell 0; its cell roughness has no cell.
    if (bottom != 0 && !CellOk(bottom)) return SizeError();
    Bcell[c] = bottom;
    Broughness[c] = rough;
    if (bottom != 0) Croughness[bottom] = cellRough;
    Bformheight[c] = form;
    for (int k = 0; k < layers; ++k) {
      if (!MultiLayerForm() && order[k] == 0 && !layer0) continue;
      for (int s = 0; s <= NoSizes; ++s) {
        double v = 0.0;
        const NumberRead r = ReadStrictReal(f, v);
        if (r == NumberRead::Bad) return BadNumberError(f);
        if (r != NumberRead::Ok) return 0;
        BSedDistrib[order[k]][s][c] = v;
      }
    }
  }
  return 0;
}

// The columns are numbered from the grid when no computation has done it yet.
int ReadColumnLines(FILE* f, bool layer0) {
  if (NoColumns == 0 && !Ccolumn.empty()) InterpolateVariables();
  return BedresDataThere() ? ReadColumns(f, layer0) : 0;
}

}  // namespace

bool BedresDataThere() {
  return NoColumns >= 1 && !Bcell.empty() && !Broughness.empty() && !Bformheight.empty() && !BSedDistrib.empty() &&
         BSedDistrib.dim(0) >= 2 && BSedDistrib.dim(1) >= NoSizes + 1;
}

int WriteBedres() {
  if (!BedresDataThere()) return 0;
  FILE* f = OpenResultSideFile(BedresSeries, "bedres.t");
  if (!f) return UnopenedOutput("bedres");
  const int nk = NoGridLinesK;
  std::fprintf(f, "Results from TELVO 2.0, iter = %d\n", Iter);
  std::fprintf(f, "K %d %d %d %d %d %22.17lf %d\n", NoGridLinesI, NoGridLinesJ, nk, NoSizes, NoColumns, MaxDepth,
               NoCells);
  ForBedresBlocks([&](const BlockRecord& b) {
    for (int i = b.IFirst - 1; i <= b.ILast; ++i)
      for (int j = b.JFirst - 1; j <= b.JLast; ++j) {
        if (!GridPointOk(i, j)) continue;
        std::fprintf(f, "%d %d %6.1lf %20.14lf %20.14lf %lf %lf\n", i, j, GridZ[i][j][0], GridZ[i][j][1],
                     GridZ[i][j][nk], GridPointValues[3][i][j], GridPointValues[1][i][j]);
      }
  });
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(MultiLayerForm(), order);
  const int columns = ColumnCount();
  for (int c = 1; c <= columns; ++c) {
    const int bottom = Bcell[c];
    std::fprintf(f, "%d %d %lf %lf %lf ", c, bottom, Broughness[c], CellOk(bottom) ? Croughness[bottom] : 0.0,
                 Bformheight[c]);
    for (int k = 0; k < layers; ++k)
      for (int s = 0; s <= NoSizes; ++s) std::fprintf(f, "%lf ", BSedDistrib[order[k]][s][c]);
    std::fputs("\n", f);
  }
  std::fclose(f);
  return 0;
}

int ReadBedres() {
  if (SedimentMode == 0) {
    BoogiePrintf("Have not used 'bedres' file\n");
    return 0;
  }
  FILE* f = OpenTextForReading("bedres");
  if (!f) {
    BoogiePrintf("Have not used 'bedres' file\n");
    return 0;
  }
  bool layer0 = true;
  int r = RegridOnRead == 1 && !Rebuild() ? -7 : ReadHeader(f, layer0);
  if (r == 0) {
    // The file ended within the grid-point lines; what was read stays.
    const int points = ReadGridPoints(f);
    if (points < 0) r = points;
    else if (RegridOnRead == 1 && !Rebuild()) r = -7;
    else if (points == 0) r = ReadColumnLines(f, layer0);
  }
  std::fclose(f);
  return r;
}

}  // namespace telvo
