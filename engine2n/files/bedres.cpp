// WriteBedres and ReadBedres.  Writer and reader walk the same blocks (the
// ordinary ones: no hydrostatic block, no copy of a finer grid level) and
// choose the same layer form.  The reader takes the file whole or not at
// all: one grid-point line per point of the walk and in its order, as many
// column lines as the header says, then the end of the file; every value
// finite, every bottom cell in the cell list.  It reads into scratch storage
// and stores only what has been checked.
#include "files/bed_layer_order.h"
#include "files/bedres.h"
#include "files/numbered_names.h"
#include "files/row_reader.h"
#include "files/text_scanner.h"
#include "flow/appended_blocks.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/multilevel_cells.h"
#include "grid/unstructure.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/runstate.h"
#include "model/text_input.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>
#include <vector>


namespace telvo {

namespace {

bool MultiLayerForm() { return !Bnolayers.empty() && NoBedLayers >= 3 && SedimentMode == 3; }

// Of `columns` bed columns, those the arrays hold.
int ColumnsHeld(int columns) {
  const idx_t room = std::min({Bcell.size(), Broughness.size(), Bformheight.size(), BSedDistrib.dim(2)}) - 1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(columns, room));
}

// The columns the arrays hold.
int ColumnCount() { return ColumnsHeld(NoColumns); }

bool CellOk(int c) { return c >= 1 && c <= NoCells && c < Croughness.size(); }

template <class Visit>
void ForBedresBlocks(Visit visit) {
  const int blocks = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int b = 1; b <= blocks; ++b)
    if (Blocks[b].GridLevel == 0 && Blocks[b].Type == 0) visit(Blocks[b]);
}

bool GridPointOk(int i, int j) { return i >= 0 && j >= 0 && i <= NoGridLinesI + 1 && j <= NoGridLinesJ + 1; }

// The grid points of the file in the walk's order: the writer's lines.
template <class Visit>
void ForBedresPoints(Visit visit) {
  ForBedresBlocks([&](const BlockRecord& b) {
    for (int i = b.IFirst - 1; i <= b.ILast; ++i)
      for (int j = b.JFirst - 1; j <= b.JLast; ++j)
        if (GridPointOk(i, j)) visit(i, j);
  });
}

// What a read has taken from the file, before anything is stored.
struct BedFile {
  bool layer0 = true;  // the column lines hold layer 0 (the letter is not H)
  double depth = 0.0;
  int columns = 0, cells = 0;
  // Per grid point of the walk: bottom cell, bed, water level, planes 3 and 1.
  std::vector<double> points;
  // Per column: bottom cell; roughness, cell roughness, bed-form height and
  // the fractions.
  std::vector<int> bottom;
  std::vector<double> values;
  int perColumn = 0;  // reals per column in `values`
};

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

// The fractions of a column line: layer 1 (and layer 0 unless the letter
// was H) in the two-layer form, every layer in the multi-layer form.
int FractionsPerColumn(bool layer0) {
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(MultiLayerForm(), order);
  const int used = MultiLayerForm() || layer0 ? layers : layers - 1;
  return used * (NoSizes + 1);
}

// The two header lines; -3 after the size lines when the grid or the sizes
// differ, -1 with the refusal when the lines do not read.
int ReadHeader(RowReader& in, BedFile& file) {
  const std::string header = "K ni nj nk sizes columns depth cells";
  if (!in.NextLine() || !in.NextLine()) {
    in.Ended();
    return in.Refuse(-1, header);
  }
  std::string letter;
  int n[6] = {};
  if (!in.Word(letter)) return in.Refuse(-1, header);
  if (letter.size() != 1)
    return in.RefuseLine(-1, "%s found, expected %s", ShownWord(letter).c_str(), header.c_str());
  for (int k = 0; k < 5; ++k)
    if (!in.Int(n[k])) return in.Refuse(-1, header);
  if (!in.Real(file.depth) || !in.Int(n[5]) || !in.End()) return in.Refuse(-1, header);
  file.layer0 = letter != "H";
  const int want[4] = {NoGridLinesI, NoGridLinesJ, NoGridLinesK, NoSizes};
  if (!std::equal(n, n + 4, want)) {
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
  file.columns = n[4];
  file.cells = n[5];
  // The bottom cells index the cell arrays.
  if (file.cells < 0 || file.cells > MaxCeller - 1)
    return in.RefuseLine(-1, "%d cells, expected 0 to %d", file.cells, MaxCeller - 1);
  const long room = (long)(NoGridLinesI + 3) * (NoGridLinesJ + 3) - 1;
  if (file.columns < 0 || file.columns > room)
    return in.RefuseLine(-1, "%d columns, expected 0 to %ld", file.columns, room);
  return 0;
}

// A bottom cell of the file: a whole number from 0 to the file's cells.
bool BottomOk(double v, int cells) { return v >= 0.0 && v <= cells && v == std::floor(v); }

// The grid-point lines, one per point of the walk and in its order.  0, or
// -1 with the refusal.
int ReadGridPoints(RowReader& in, BedFile& file) {
  int r = 0;
  char expected[120];
  ForBedresPoints([&](int i, int j) {
    if (r != 0) return;
    std::snprintf(expected, sizeof expected,
                  "%d %d and the bottom cell, bed, water level and two values of grid point (%d, %d)", i, j, i, j);
    if (!in.NextRow()) {
      in.Ended();
      r = in.Refuse(-1, expected);
      return;
    }
    int fi = 0, fj = 0;
    double v[5];
    if (!in.Int(fi) || !in.Int(fj)) {
      r = in.Refuse(-1, expected);
      return;
    }
    if (fi != i || fj != j) {
      r = in.RefuseLine(-1, "grid point (%d, %d), expected (%d, %d)", fi, fj, i, j);
      return;
    }
    for (double& x : v)
      if (!in.Real(x)) {
        r = in.Refuse(-1, expected);
        return;
      }
    if (!in.End()) {
      r = in.Refuse(-1, expected);
      return;
    }
    if (!BottomOk(v[0], file.cells)) {
      r = in.RefuseLine(-1, "bottom cell %g of grid point (%d, %d), expected a whole number from 0 to %d", v[0], i, j,
                        file.cells);
      return;
    }
    file.points.insert(file.points.end(), v, v + 5);
  });
  return r;
}

// The column lines, as many as the header says, then the end of the file.
// 0, or -1 with the refusal.
int ReadColumns(RowReader& in, BedFile& file) {
  file.perColumn = 3 + FractionsPerColumn(file.layer0);
  char expected[120];
  for (int c = 1; c <= file.columns; ++c) {
    std::snprintf(expected, sizeof expected,
                  "%d, the bottom cell, roughness, cell roughness, bed-form height and %d fractions of column %d", c,
                  file.perColumn - 3, c);
    if (!in.NextRow()) {
      in.Ended();
      return in.Refuse(-1, expected);
    }
    int number = 0, bottom = 0;
    if (!in.Int(number) || !in.Int(bottom)) return in.Refuse(-1, expected);
    if (number != c) return in.RefuseLine(-1, "column %d, expected column %d", number, c);
    if (bottom < 0 || bottom > file.cells)
      return in.RefuseLine(-1, "bottom cell %d of column %d, expected 0 to %d", bottom, c, file.cells);
    file.bottom.push_back(bottom);
    for (int k = 0; k < file.perColumn; ++k) {
      double v;
      if (!in.Real(v)) return in.Refuse(-1, expected);
      file.values.push_back(v);
    }
    if (!in.End()) return in.Refuse(-1, expected);
  }
  if (in.NextRow())
    return in.RefuseLine(-1, "more lines, expected the end of the file after column %d", file.columns);
  return in.RefuseCutEnd(-1);
}

// The whole file into `file`, or without `whole` its header only; 0, -3
// (another grid) or -1 (refused).
int ReadBedFile(FILE* f, BedFile& file, bool whole = true) {
  RowReader in(f, "Error in reading bedres file");
  try {
    int r = ReadHeader(in, file);
    if (!whole) return r;
    if (r == 0) r = ReadGridPoints(in, file);
    if (r == 0) r = ReadColumns(in, file);
    return r;
  } catch (const std::bad_alloc&) {
    return in.RefuseLine(-1, "no memory to read the file into");
  }
}

bool BedDataFor(int columns) {
  return columns >= 1 && !Bcell.empty() && !Broughness.empty() && !Bformheight.empty() && !BSedDistrib.empty() &&
         BSedDistrib.dim(0) >= 2 && BSedDistrib.dim(1) >= NoSizes + 1;
}

// The cells of a bed file written for this grid: those of the cell list,
// with or without the blocks built after the grid (the depth-averaged
// block, the grid levels that the multi-level driver builds), which change
// none of its grid points and bed columns.
bool CellsOfThisGrid(int cells) {
  return cells == NoCells || (cells == NoCellsSaved && AppendedBlocksRebuildable()) ||
         (cells > NoCells && cells == CellsWithPendingLevels());
}

// The counts of the file against the cell list and its `columns` bed
// columns: without "F 112" before anything is stored, with it after the
// rebuilds (the levels of the file make the cell list).  0, or -1 with the
// refusal.
int CountsFit(const BedFile& file, bool checkCells, int columns) {
  if (checkCells && !CellsOfThisGrid(file.cells)) {
    Refuse("Error in reading bedres file, line 2: %d cells, expected the %d of the cell list (F 112 1 rebuilds the grid "
           "from the file's levels)",
           file.cells, NoCells);
    return -1;
  }
  const bool bedData = BedDataFor(columns);
  if (bedData && file.columns != columns) {
    Refuse("Error in reading bedres file, line 2: %d columns, expected the %d bed columns of the grid", file.columns,
           columns);
    return -1;
  }
  for (int b : file.bottom)
    if (bedData && !(b == 0 || CellOk(b))) {
      Refuse("Error in reading bedres file: bottom cell %d, expected 0 to %d", b, NoCells);
      return -1;
    }
  return 0;
}

void StoreGridPoints(const BedFile& file) {
  const int nk = NoGridLinesK;
  std::size_t at = 0;
  ForBedresPoints([&](int i, int j) {
    const double* v = &file.points[at];
    at += 5;
    GridZ[i][j][0] = v[0];
    GridZ[i][j][1] = v[1];
    GridZ[i][j][nk] = v[2];
    GridPointValues[3][i][j] = v[3];
    GridPointValues[1][i][j] = v[4];
  });
}

// The layers of the first `columns` column lines, as they are stored: each
// layer a line holds, in its order, with its sizes 0..n (0 the thickness).
template <class Visit>
void ForColumnLayers(const BedFile& file, int columns, Visit visit) {
  int order[MaxLineLayers];
  const int layers = BedLayerOrder(MultiLayerForm(), order);
  for (int c = 1; c <= std::min(columns, file.columns); ++c) {
    const double* v = &file.values[(std::size_t)(c - 1) * file.perColumn] + 3;
    for (int k = 0; k < layers; ++k) {
      if (!MultiLayerForm() && order[k] == 0 && !file.layer0) continue;
      visit(order[k], c, v);
      v += NoSizes + 1;
    }
  }
}

void StoreColumns(const BedFile& file) {
  if (!BedresDataThere()) return;
  const int columns = std::min(ColumnCount(), file.columns);
  for (int c = 1; c <= columns; ++c) {
    const int bottom = file.bottom[c - 1];
    const double* v = &file.values[(std::size_t)(c - 1) * file.perColumn];
    Bcell[c] = bottom;
    Broughness[c] = v[0];
    if (bottom != 0) Croughness[bottom] = v[1];
    Bformheight[c] = v[2];
  }
  ForColumnLayers(file, columns, [](int layer, int c, const double* v) {
    for (int s = 0; s <= NoSizes; ++s) BSedDistrib[layer][s][c] = v[s];
  });
}

// The bed file read whole (or its header) into `file` when a sediment run
// reads one: 0; 1 when none is read ("Have not used 'bedres' file" in
// `boogie` where `notes`); -1 with the refusal of a file that is there and
// cannot be opened, or as ReadBedFile.
int OpenAndReadBedFile(BedFile& file, bool notes = true, bool whole = true) {
  if (SedimentMode == 0) {
    if (notes) BoogiePrintf("Have not used 'bedres' file\n");
    return 1;
  }
  FILE* f = OpenTextForReading("bedres");
  if (!f && ReportUnopenedInput("bedres")) return -1;
  if (!f) {
    if (notes) BoogiePrintf("Have not used 'bedres' file\n");
    return 1;
  }
  const int r = ReadBedFile(f, file, whole);
  std::fclose(f);
  return r;
}

}  // namespace

bool BedresDataThere() { return BedDataFor(NoColumns); }

bool BedresMayBeWritten() { return BedDataFor(std::max(NoColumns, 1)); }

WrittenName BedresWrittenName() { return ResultSideName(BedresSeries, "bedres.t"); }

int WriteBedres() {
  if (!BedresDataThere()) return 0;
  OutputFile out;
  FILE* f = OpenResultSideFile(out, BedresSeries, "bedres.t");
  if (!f) return UnopenedOutput("bedres");
  const int nk = NoGridLinesK;
  std::fprintf(f, "Results from TELVO 2.0, iter = %d\n", Iter);
  std::fprintf(f, "K %d %d %d %d %d %22.17lf %d\n", NoGridLinesI, NoGridLinesJ, nk, NoSizes, NoColumns, MaxDepth,
               NoCells);
  ForBedresPoints([&](int i, int j) {
    std::fprintf(f, "%d %d %6.1lf %20.14lf %20.14lf %lf %lf\n", i, j, GridZ[i][j][0], GridZ[i][j][1], GridZ[i][j][nk],
                 GridPointValues[3][i][j], GridPointValues[1][i][j]);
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
  return CloseOutput(out) ? 0 : -3;
}

int ReadBedres() {
  BedFile file;
  const int r = OpenAndReadBedFile(file);
  if (r != 0) return r < 0 ? r : 0;
  const bool regrid = RegridOnRead == 1;
  // The columns are numbered from the grid when no computation has done it yet.
  if (!regrid && NoColumns == 0 && !Ccolumn.empty()) InterpolateVariables();
  if (!regrid)
    if (const int c = CountsFit(file, true, NoColumns); c != 0) return c;
  if (regrid && !Rebuild()) return -7;
  MaxDepth = file.depth;
  StoreGridPoints(file);
  if (regrid && !Rebuild()) return -7;
  if (regrid)
    if (const int c = CountsFit(file, false, NoColumns); c != 0) return c;
  StoreColumns(file);
  return 0;
}

int CheckBedres(const BedLayerVisit& stored) {
  BedFile file;
  const int r = OpenAndReadBedFile(file, false);
  if (r != 0) return r < 0 ? r : 0;
  // The rebuilds make the cell list that the rest is judged on.
  if (RegridOnRead == 1) return kLeftToTheRead;
  // The columns that the read would number first.
  int columns = NoColumns;
  if (NoColumns == 0 && !Ccolumn.empty()) {
    if (const std::string why = BedColumnsRefusal(); !why.empty()) FatalStop(-2, "%s", why.c_str());
    columns = BedColumnsAfterInterpolation();
  }
  if (const int c = CountsFit(file, true, columns); c != 0) return c;
  if (stored && BedDataFor(columns))
    ForColumnLayers(file, ColumnsHeld(columns), [&](int layer, int c, const double* v) { stored(layer, c, v[0]); });
  return 0;
}

int CheckBedresHeader() {
  BedFile file;
  const int r = OpenAndReadBedFile(file, false, false);
  return r < 0 ? r : 0;
}

}  // namespace telvo
