#include "grid/interpolate_variables.h"

#include "grid/interpolate_boundary.h"
#include "grid/nested_links.h"
#include "grid/remap_columns.h"
#include "model/cell_list_extent.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/pause.h"

namespace telvo {

namespace {

bool Ordinary(const BlockRecord& r) { return r.Type == 0 && r.GridLevel == 0; }

bool CellOk(int c) { return c >= 1 && c < MaxCeller; }

int BlockCount() { return NoBlocks < MaxBlockRecords ? NoBlocks : MaxBlockRecords - 1; }

// The grid points of block r in the order the bed columns are numbered, i
// then j, each given to number(i, j, column) with the columns counted on
// from `count`: the one numbering of the interpolation and of what foresees
// it.
template <class Number>
void NumberBlockPoints(const BlockRecord& r, int& count, Number number) {
  for (int i = r.IFirst; i <= r.ILast; ++i)
    for (int j = r.JFirst; j <= r.JLast; ++j) number(i, j, ++count);
}

int OrdinaryColumnTotal() {
  long total = 0;
  for (int n = 1; n <= BlockCount(); ++n) {
    const BlockRecord& r = Blocks[n];
    if (Ordinary(r)) total += (long)(r.JLast - r.JFirst + 1) * (r.ILast - r.IFirst + 1);
  }
  return total > 2000000000L ? 2000000000 : (int)total;
}

void SaveColumnState() {
  for (int c = 1; c <= NoColumns; ++c) {
    Bcellt_old[c] = Bcell[c];
    Bnocells_old[c] = Bnocells[c];
    ColumnDepth_old[c] = Bdepth[c];
  }
}

// Cells of the hydrostatic block, paired with the columns above them.
void NumberHydrostaticCells() {
  const BlockRecord& last = Blocks[BlockCount()];
  if (last.Type != 1 || GridCell.empty() || GridCell.dim(2) < 2) return;
  for (int n = 1; n <= BlockCount(); ++n) {
    const BlockRecord& r = Blocks[n];
    if (!Ordinary(r)) continue;
    int count = r.FirstColumn - 1;
    NumberBlockPoints(r, count, [&](int i, int j, int column) {
      const int h = GridCell[i][j][1];
      if (CellOk(h) && h >= last.FirstCell && h <= last.LastCell) Ccolumn[h] = column;
    });
  }
}

bool ColumnArrays() { return !Ccolumn.empty() && !Bcell.empty() && !Bnocells.empty() && !pointbed.empty(); }

// Blocks added since the count was made: start over as on a first call.
bool FirstCount(int total) { return NoColumns == 0 || total != NoColumns; }

}  // namespace

std::string BedColumnsRefusal() {
  if (!ColumnArrays()) return "";
  const int total = OrdinaryColumnTotal();
  const long room = (long)(NoGridLinesJ + 3) * (NoGridLinesI + 3) - 1;
  if (!FirstCount(total) || total <= room) return "";
  return "Error - too many bed columns for G 1, check the block ranges\n";
}

int BedColumnsAfterInterpolation() { return ColumnArrays() ? OrdinaryColumnTotal() : NoColumns; }

std::vector<int> PointColumnsAfterInterpolation() {
  const int ni = (int)pointbed.dim(0), nj = (int)pointbed.dim(1);
  std::vector<int> at((size_t)ni * nj, 0);
  const bool numbers = ColumnArrays();
  // A first count clears every point before the blocks number theirs.
  if (!numbers || !FirstCount(OrdinaryColumnTotal()))
    for (int i = 0; i < ni; ++i)
      for (int j = 0; j < nj; ++j) at[(size_t)i * nj + j] = pointbed[i][j];
  if (!numbers) return at;
  int count = 0;
  for (int n = 1; n <= BlockCount(); ++n) {
    const BlockRecord& r = Blocks[n];
    if (!Ordinary(r)) continue;
    NumberBlockPoints(r, count, [&](int i, int j, int column) {
      if (i >= 0 && j >= 0 && i < ni && j < nj) at[(size_t)i * nj + j] = column;
    });
  }
  return at;
}

void InterpolateVariables() {
  // Some callers run without the column arrays; there is nothing to keep
  // then, but the discharge groups still follow a rebuilt grid.
  if (!ColumnArrays()) {
    if (GridRebuiltFlag == 1) InterpolateBoundary();
    return;
  }
  PausePoint(5, "PauseFlag = 5, before interpolation");

  const int total = OrdinaryColumnTotal();
  const bool first = FirstCount(total);
  if (first) {
    if (const std::string why = BedColumnsRefusal(); !why.empty()) FatalStop(-2, "%s", why.c_str());
    NoColumns = total;
    for (int i = 0; i <= NoGridLinesI + 1; ++i)
      for (int j = 0; j <= NoGridLinesJ + 1; ++j) pointbed[i][j] = 0;
    if (!Bdischarge.empty())
      for (int c = 1; c <= NoColumns; ++c) Bdischarge[c] = 0.0;
  }

  if (GridRebuiltFlag == 1) SaveColumnState();

  Ccolumn.zero_first(CellEntriesUsed());

  int count = 0;
  for (int n = 1; n <= BlockCount(); ++n) {
    BlockRecord& r = Blocks[n];
    r.FirstColumn = count + 1;
    if (Ordinary(r))
      NumberBlockPoints(r, count, [](int i, int j, int column) {
        int b = (int)GridZ[i][j][0];
        if (!CellOk(b)) b = 0;
        Ccolumn[b] = column;
        Bcell[column] = b;
        pointbed[i][j] = column;
        Barea[column] = m_armap[i][j];
        Bgridi[column] = i;
        Bgridj[column] = j;
        for (int g = 0; CellOk(b) && g < MaxCeller; b = Ccellt[b], ++g) Ccolumn[b] = column;
      });
    r.LastColumn = count;
  }
  Ccolumn[0] = 0;

  if (!BnestLink.empty() && NoNestEntries > 1 && first) LinkNestedColumns();

  if ((Hydrostatic == 1 || Hydrostatic >= 3) && Blocks[1].Type == 0) NumberHydrostaticCells();

  for (int c = 1; c <= NoColumns; ++c) {
    int cells = 0;
    double depth = 0.0;
    for (int b = Bcell[c]; CellOk(b) && cells < MaxCeller; b = Ccellt[b]) {
      ++cells;
      depth += Ckdist[b];
    }
    Bnocells[c] = cells;
    Bdepth[c] = 2.0 * depth;
  }

  // The column-level method ("F 36" 50) clears its level changes itself when
  // it applies them: a rebuild between two of its updates (after a bed
  // change) must not lose them.  The "F 271" storage starts afresh.
  if (!Bwaterlevel.empty() && (SurfaceAlgorithm != 50 || WaterLevelEquation > 0))
    for (int c = 1; c <= NoColumns; ++c) Bwaterlevel[c] = 0.0;

  if (first) SaveColumnState();

  // The discharge groups follow every rebuild, also one met by a first call.
  if (!first) RemapColumnFields();
  if (!first || GridRebuiltFlag == 1) InterpolateBoundary();

  PausePoint(6, "PauseFlag = 6, after interpolation");

  if (RegridMode == 0 && !Czcenter_old.empty())
    for (int c = 1; c <= NoCells; ++c) Czcenter_old[c] = Czcenter[c];
  if (RegridMode == 2 && !Ckdist_old.empty())
    for (int c = 1; c <= NoCells; ++c) Ckdist_old[c] = Ckdist[c];
}

}  // namespace telvo
