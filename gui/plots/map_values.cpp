#include "gui/plots/map_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gui/draw/contour_classes.h"
#include "gui/plots/column_walk.h"
#include "model/model.h"

namespace telvo {

namespace {

bool InContourGrid(long long i, long long j) {
  return !ContourGrid.empty() && i >= 0 && j >= 0 && i < ContourGrid.dim(0) && j < ContourGrid.dim(1);
}

// The weight of a corner whose cell is missing: with levels from the bed its
// face area counts as 1e20, so that a border point takes the inner columns'
// values without dividing by zero; from the surface it does not count.
double MissingWeight() { return LevelFromTop == 0 ? 1.0 / std::sqrt(1e20 + 1e-20) : 0.0; }

// A corner weighs by the inverse square root of its cell's top-face area.
double TopFaceWeight(int c) {
  if (!IsListedCell(c) || c >= Csurft.size()) return MissingWeight();
  const int f = Csurft[c];
  if (f < 1 || f > NoSurfaces || f >= Fareas.size()) return MissingWeight();
  return 1.0 / std::sqrt(Fareas[f] + 1e-20);
}

// A corner's value and weight; `present` when it stands for a cell with a
// value of the field, `valueless` when its cells hold none.
struct Corner {
  double value, weight;
  bool present, valueless = false;
};

// The cell at the letter's level of the corner's column.
Corner AtViewLevel(int c, const ViewSelectors& s) {
  if (c == 0) return {0.0, MissingWeight(), false};
  const int cell = CellAtViewLevel(c, MapLevelOf(s.letter));
  const double v = ViewCellValue(cell, s);
  if (!HasCellValue(v)) return {0.0, MissingWeight(), false, true};
  return {v, TopFaceWeight(cell), true};
}

// The mean from the top cell down to the view level, of the cells with a
// value; the weight is the lowest cell's.
Corner FromSurface(int c, const ViewSelectors& s) {
  if (c == 0) return {0.0, 0.0, false};
  const long long down = std::clamp<long long>((long long)NoGridLinesK - ViewLevel, 0, kMaxWalkSteps);
  int cell = TopCellOf(c), last = cell, visited = 0, valued = 0;
  double sum = 0.0;
  for (long long step = 0; cell != 0; ++step) {
    const double v = ViewCellValue(cell, s);
    if (HasCellValue(v)) sum += v, ++valued;
    ++visited;
    last = cell;
    if (step == down) break;
    cell = CellBelow(cell);
  }
  if (visited == 0) return {0.0, 0.0, false};
  if (valued == 0) return {0.0, 0.0, false, true};
  return {sum / valued, TopFaceWeight(last), true};
}

// The weighted mean of the corners.  Corners without a cell count only when
// no corner has one: their value 0, even at a weight of 1e-10, would pull a
// border point off the value of the inner columns it stands for, and a field
// that is the same everywhere would then draw contour lines along the walls.
// The mean is taken about the first corner's value, so that equal values give
// that value exactly, whatever the weights.
double WeightedMean(const Corner (&corners)[4]) {
  const Corner* first = nullptr;
  bool valueless = false;
  for (const Corner& k : corners) {
    if (k.present && !first) first = &k;
    valueless = valueless || k.valueless;
  }
  // Cells, but none with a value: the point has none.
  if (!first && valueless) return kNoCellValue;
  const double base = first ? first->value : 0.0;
  double sum = 0.0, weights = 0.0;
  for (const Corner& k : corners) {
    if (first && !k.present) continue;
    sum += (k.value - base) * k.weight;
    weights += k.weight;
  }
  // Only from the surface can every weight be 0 (four missing columns).
  return weights > 0.0 ? base + sum / weights : 0.0;
}

// The value at grid point (i, j), the corner shared by the columns (i, j),
// (i, j+1), (i+1, j) and (i+1, j+1) of block r.
double GridPointValue(const BlockRecord& r, int i, int j, const ViewSelectors& s) {
  int c00 = ViewColumnBottom(i, j), c01 = ViewColumnBottom(i, j + 1);
  int c10 = ViewColumnBottom(i + 1, j), c11 = ViewColumnBottom(i + 1, j + 1);
  // At the view level a dry column takes the cell beside it at the bed, so
  // that the contour lines reach the shore.
  if (LevelFromTop == 0) {
    if (c00 == 0) c00 = NeighbourOf(Ccellw, c10);
    if (c00 == 0) c00 = NeighbourOf(Ccells, c01);
    if (c01 == 0) c01 = NeighbourOf(Ccelln, c00);
    if (c01 == 0) c01 = NeighbourOf(Ccellw, c11);
    if (c10 == 0) c10 = NeighbourOf(Ccells, c11);
    if (c10 == 0) c10 = NeighbourOf(Ccelle, c00);
    if (c11 == 0) c11 = NeighbourOf(Ccelln, c10);
    if (c11 == 0) c11 = NeighbourOf(Ccelle, c01);
  }
  c00 = TopCellOf(c00);
  c01 = TopCellOf(c01);
  c10 = TopCellOf(c10);
  c11 = TopCellOf(c11);
  // On the block's border the outer columns are the inner ones' neighbours:
  // a joined block's cells, or none.
  if (i == r.IFirst - 1) {
    c00 = NeighbourOf(Ccellw, c10);
    c01 = NeighbourOf(Ccellw, c11);
  }
  if (i == r.ILast) {
    c10 = NeighbourOf(Ccelle, c00);
    c11 = NeighbourOf(Ccelle, c01);
  }
  if (j == r.JFirst - 1) {
    c00 = NeighbourOf(Ccells, c01);
    c10 = NeighbourOf(Ccells, c11);
  }
  if (j == r.JLast) {
    c01 = NeighbourOf(Ccelln, c00);
    c11 = NeighbourOf(Ccelln, c10);
  }
  const auto corner = [&s](int c) { return LevelFromTop == 0 ? AtViewLevel(c, s) : FromSurface(c, s); };
  const Corner corners[4] = {corner(c00), corner(c01), corner(c10), corner(c11)};
  return WeightedMean(corners);
}

}  // namespace

int LastBlockRecord() { return std::min(NoBlocks, MaxBlockRecords - 1); }

bool IsDrawnBlock(int b) {
  if (b < 1 || b > LastBlockRecord()) return false;
  const BlockRecord& r = Blocks[b];
  return r.Type == 0 && r.Visible == 1 && (CurrentBlock == 0 || CurrentBlock == b);
}

PlotWindow BlockPlotWindow(const BlockRecord& r) {
  if (PlotIfirst == 0) return {r.IFirst, r.ILast, r.JFirst, r.JLast};
  return {std::max(r.IFirst, PlotIfirst - 1), std::min(r.ILast, PlotIlast + 1), std::max(r.JFirst, PlotJfirst - 1),
          std::min(r.JLast, PlotJlast + 1)};
}

bool IsColumnLetter(char letter) { return letter != 0 && std::strchr("ABCDFLNOabfhilmrx", letter) != nullptr; }

int MapLevelOf(char letter) { return IsColumnLetter(letter) ? 1 : ViewLevel; }

int CellAtViewLevel(int c, int viewLevel) {
  const long long down = std::clamp<long long>((long long)NoGridLinesK - viewLevel, 0, kMaxWalkSteps);
  return CellsDown(TopCellOf(c), (int)down);
}

bool IsGridPointLetter(char letter) { return letter != 0 && std::strchr("stvyz", letter) != nullptr; }

double GridPointLetterValue(char letter, int i, int j) {
  const int nk = NoGridLinesK;
  if (GridZ.empty() || i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1) || nk < 1 || nk >= GridZ.dim(2))
    return 0.0;
  auto plane = [i, j](int k) {
    return k < GridPointValues.dim(0) && i < GridPointValues.dim(1) && j < GridPointValues.dim(2)
               ? GridPointValues[k][i][j]
               : 0.0;
  };
  const double bed = GridZ[i][j][1], surface = GridZ[i][j][nk];
  switch (letter) {
    case 's':
      return plane(1);
    case 't':
      return bed - plane(3);
    case 'v':
      return surface;
    case 'y':
      return surface - bed;
    case 'z':
      return bed;
    default:
      return 0.0;
  }
}

void MapGridPointValues(int b, const ViewSelectors& s) {
  if (b < 1 || b > LastBlockRecord() || ContourGrid.empty()) return;
  const BlockRecord& r = Blocks[b];
  const PlotWindow w = BlockPlotWindow(r);
  // The window kept inside ContourGrid, in 64 bits against damaged records.
  const long long iFrom = std::max<long long>((long long)w.iLow - 1, 0);
  const long long iTo = std::min<long long>(w.iHigh, ContourGrid.dim(0) - 1);
  const long long jFrom = std::max<long long>((long long)w.jLow - 1, 0);
  const long long jTo = std::min<long long>(w.jHigh, ContourGrid.dim(1) - 1);
  const bool atPoint = IsGridPointLetter(s.letter);
  for (long long i = iFrom; i <= iTo; ++i)
    for (long long j = jFrom; j <= jTo; ++j)
      ContourGrid[i][j] = atPoint ? GridPointLetterValue(s.letter, (int)i, (int)j)
                                  : GridPointValue(r, (int)i, (int)j, s);
}

void MapNestedBorderValues() {
  if (NestI1 <= 0 || LevelFromTop != 0 || ContourGrid.empty()) return;
  // The refined block is the last record; a count beyond the table names none.
  const int nb = NoBlocks;
  if (nb < 1 || nb >= MaxBlockRecords) return;
  const BlockRecord& r = Blocks[nb];
  const long long IF = r.IFirst, IL = r.ILast, JF = r.JFirst, JL = r.JLast;
  const long long I1 = NestI1, I2 = NestI2, J1 = NestJ1, J2 = NestJ2;
  auto copy = [](long long ti, long long tj, long long si, long long sj) {
    if (InContourGrid(ti, tj) && InContourGrid(si, sj)) ContourGrid[ti][tj] = ContourGrid[si][sj];
  };
  // The corners of the refined block.
  copy(IF + 1, JF, I1 - 2, J1 - 2);
  copy(IF, JF + 1, I1 - 2, J1 - 2);
  copy(IL - 2, JL - 1, I2 + 1, J2 + 1);
  copy(IL - 1, JL - 2, I2 + 1, J2 + 1);
  copy(IF + 1, JL - 1, I1 - 2, J2 + 1);
  copy(IF, JL - 2, I1 - 2, J2 + 1);
  copy(IL - 1, JF + 1, I2 + 1, J1 - 2);
  copy(IL - 2, JF, I2 + 1, J1 - 2);
  // Three refined lines per parent line; past the table's end every copy
  // would be skipped, so the walks stop there.
  const long long ni = ContourGrid.dim(0), nj = ContourGrid.dim(1);
  for (long long p = I1, q = IF + 4; p <= I2 && q <= IL - 4 && q - 2 < ni && p - 1 < ni; ++p, q += 3) {
    copy(q - 1, JF - 1, p - 1, J1 - 2);
    copy(q - 2, JF, p - 1, J1 - 2);
    copy(q, JF - 1, p, J1 - 2);
    copy(q + 1, JF, p, J1 - 2);
    copy(q - 1, JL, p - 1, J2 + 1);
    copy(q - 2, JL - 1, p - 1, J2 + 1);
    copy(q, JL, p, J2 + 1);
    copy(q + 1, JL - 1, p, J2 + 1);
  }
  for (long long p = J1, q = JF + 4; p <= J2 && q <= JL - 4 && q - 2 < nj && p - 1 < nj; ++p, q += 3) {
    copy(IF - 1, q - 1, I1 - 2, p - 1);
    copy(IF, q - 2, I1 - 2, p - 1);
    copy(IF - 1, q, I1 - 2, p);
    copy(IF, q + 1, I1 - 2, p);
    copy(IL, q - 1, I2 + 1, p - 1);
    copy(IL - 1, q - 2, I2 + 1, p - 1);
    copy(IL, q, I2 + 1, p);
    copy(IL - 1, q + 1, I2 + 1, p);
  }
}

namespace {

// Each existing column (i, j) of the drawn blocks, in the "P 16" window where
// it overlaps the block, held within `iMax` and `jMax`.
template <class Visit>
void ForEachShownColumn(long long iMax, long long jMax, Visit&& visit) {
  for (int b = 1; b <= LastBlockRecord(); ++b) {
    if (!IsDrawnBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    long long iFrom = r.IFirst, iTo = r.ILast, jFrom = r.JFirst, jTo = r.JLast;
    if (PlotIfirst != 0) {
      iFrom = std::max<long long>(iFrom, PlotIfirst);
      iTo = std::min<long long>(iTo, PlotIlast);
      jFrom = std::max<long long>(jFrom, PlotJfirst);
      jTo = std::min<long long>(jTo, PlotJlast);
    }
    iFrom = std::max<long long>(iFrom, 0);
    jFrom = std::max<long long>(jFrom, 0);
    iTo = std::min(iTo, iMax);
    jTo = std::min(jTo, jMax);
    for (long long i = iFrom; i <= iTo; ++i)
      for (long long j = jFrom; j <= jTo; ++j)
        if (ViewColumnBottom((int)i, (int)j) != 0) visit((int)i, (int)j);
  }
}

void Widen(double v, double& low, double& high) {
  if (v < low) low = v;
  if (v > high) high = v;
}

}  // namespace

void MapContourRange(double& low, double& high) {
  low = 1e8;
  high = -1e8;
  if (ContourGrid.empty()) return;
  // Only where the window overlaps a block: elsewhere ContourGrid holds
  // values of an earlier plot.  A column's quad is drawn from its four
  // corners, grid points (i - 1, j - 1) to (i, j): the range takes them all,
  // so that the classes cover every value drawn (the points of the first
  // row and column were left out, and a value there could lie above the
  // top class).
  ForEachShownColumn(ContourGrid.dim(0) - 1, ContourGrid.dim(1) - 1, [&](int i, int j) {
    for (int di = -1; di <= 0; ++di)
      for (int dj = -1; dj <= 0; ++dj)
        if (i + di >= 0 && j + dj >= 0) Widen(ContourGrid[i + di][j + dj], low, high);
  });
}

MapValueRange MapFieldRange(const ViewSelectors& s) {
  MapValueRange r;
  const long long most = 2000000000;
  const bool atPoint = IsGridPointLetter(s.letter);
  ForEachShownColumn(most, most, [&](int i, int j) {
    ++r.columns;
    if (atPoint) {
      ++r.valued;
      for (int di = -1; di <= 0; ++di)
        for (int dj = -1; dj <= 0; ++dj) Widen(GridPointLetterValue(s.letter, i + di, j + dj), r.low, r.high);
      return;
    }
    const int c = ViewColumnBottom(i, j);
    const Corner k = LevelFromTop == 0 ? AtViewLevel(c, s) : FromSurface(c, s);
    if (!k.present) return;
    ++r.valued;
    Widen(k.value, r.low, r.high);
  });
  return r;
}

void MapContourValues(const ViewSelectors& s) {
  for (int b = 1; b <= LastBlockRecord(); ++b)
    if (IsDrawnBlock(b)) MapGridPointValues(b, s);
  MapNestedBorderValues();
  double low, high;
  MapContourRange(low, high);
  SetUpContourValues(low, high);
}

}  // namespace telvo
