/*
 * Turns a variable letter into a number at a cell, a bed column or a grid point, reading the
 * model's global arrays and changing none of them. ExtraVarCellValue is the main switch: it reads
 * a cell field directly, sums or walks the cell's column through the links, or finds the bed
 * column and passes the letter to ExtraVarBedValue. The choices a letter alone does not settle,
 * such as bed layer or constituent, arrive in an ExtraVarSelections built beforehand by one of the
 * selection functions. Small bounds-checked readers underneath turn an absent array or a bad index
 * into 0.
 */
#include "files/extra_var_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "discret/momentum_diffusivities.h"
#include "model/figure_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

// Cell numbers start at 1, and 0 stands for no cell. A cell must also lie inside both link arrays,
// so a walk can read its neighbours.
bool IsCell(int c) { return c >= 1 && c <= NoCells && c < Ccellt.size() && c < Ccellb.size(); }

// Walks end after NoCells steps: a damaged link list may form a loop.
int WalkLimit() { return std::max(NoCells, 0); }

// Index 0 passes here, so callers must sort out cell 0 first: ExtraVarCellValue tests its cell,
// and the walks stop at 0.
double FieldAt(const Array1<double>& a, int c) { return c >= 0 && c < a.size() ? a[c] : 0.0; }

// A plane of -1 is a valid way to ask for nothing: VtkWriterSelections uses it for a constituent
// that does not exist.
double PlaneAt(const Array2<double>& a, int plane, int c) {
  if (a.empty() || plane < 0 || plane >= a.dim(0) || c < 0 || c >= a.dim(1)) return 0.0;
  return a[plane][c];
}

// The bed column of a cell; 0 (no column) when the run keeps none.
int BedColumn(int c) {
  const int col = c < Ccolumn.size() ? Ccolumn[c] : 0;
  return col >= 1 ? col : 0;
}

// Unlike FieldAt, the column readers refuse index 0, because BedColumn returns 0 for a cell
// without a bed column.
double ColumnAt(const Array1<double>& a, int col) { return col >= 1 && col < a.size() ? a[col] : 0.0; }

double ColumnAt(const Array2<double>& a, int k, int col) {
  if (a.empty() || col < 1 || k < 0 || k >= a.dim(0) || col >= a.dim(1)) return 0.0;
  return a[k][col];
}

double ColumnAt(const Array3<double>& a, int layer, int k, int col) {
  if (a.empty() || col < 1 || layer < 0 || layer >= a.dim(0) || k < 0 || k >= a.dim(1) || col >= a.dim(2))
    return 0.0;
  return a[layer][k][col];
}

int Above(int c) { return LinkedCell(Ccellt, c); }
int Below(int c) { return LinkedCell(Ccellb, c); }

// A cell with nothing below it is its own bottom. In a looped list the walk ends on whichever cell
// the step limit reaches.
int BottomOf(int c) {
  for (int step = 0; step < WalkLimit(); ++step) {
    const int b = Below(c);
    if (b == 0) break;
    c = b;
  }
  return c;
}

int TopOf(int c) {
  for (int step = 0; step < WalkLimit(); ++step) {
    const int t = Above(c);
    if (t == 0) break;
    c = t;
  }
  return c;
}

// Visits c and the cells above it.
template <class Visit>
void ForCellsUp(int c, Visit visit) {
  for (int step = 0; c != 0 && step < WalkLimit(); ++step) {
    visit(c);
    c = Above(c);
  }
}

double Speed(int c) {
  const double u = FieldAt(Cvelx, c), v = FieldAt(Cvely, c);
  return std::sqrt(u * u + v * v);
}

// The whole column of a cell, bottom to top.
struct ColumnSums {
  // Ckdist counts as half a cell's height: depth adds it twice, while kdist adds it once and
  // serves as the weight sum for speedKdist.
  int bottom = 0, top = 0, n = 0;
  double speeds = 0, depth = 0, kdist = 0, speedKdist = 0;
};

ColumnSums SumColumn(int c) {
  ColumnSums s;
  s.bottom = BottomOf(c);
  ForCellsUp(s.bottom, [&s](int b) {
    const double speed = Speed(b), h = FieldAt(Ckdist, b);
    // Overwritten on each visit, so it ends as the last cell reached, the surface cell.
    s.top = b;
    ++s.n;
    s.speeds += speed;
    s.depth += 2 * h;
    s.kdist += h;
    s.speedKdist += h * speed;
  });
  return s;
}

// The angle from the bed velocity to the surface velocity, with the stored
// number of degrees per radian.  Rounding may carry the sine past 1.
double TurningAngle(const ColumnSums& s) {
  const double ub = FieldAt(Cvelx, s.bottom), vb = FieldAt(Cvely, s.bottom);
  const double ut = FieldAt(Cvelx, s.top), vt = FieldAt(Cvely, s.top);
  // The cross product over the product of the two lengths is the sine of the angle. Bed velocity
  // (1, 0) and surface velocity (0, 1) give 1, about 90 degrees; the opposite turn is negative.
  // The small term makes still water 0 instead of a division by zero.
  const double sine = (ub * vt - vb * ut) / std::sqrt((ut * ut + vt * vt) * (ub * ub + vb * vb) + 1e-20);
  return std::asin(std::clamp(sine, -1.0, 1.0)) * 57.29746936176985;
}

// The grain diameter that the fraction p of a bed layer is finer than,
// interpolated between the sizes whose half-fractions bracket p.
double SieveDiameter(int col, int layer, double p) {
  const int n = NoSizes;
  constexpr int kSizes = sizeof Diameter / sizeof Diameter[0] - 1;
  if (n < 1 || n > kSizes || BSedDistrib.empty() || col < 1 || layer < 0 || layer >= BSedDistrib.dim(0) ||
      n >= BSedDistrib.dim(1) || col >= BSedDistrib.dim(2))
    return 0.0;
  auto f = [&](int s) { return BSedDistrib[layer][s][col]; };
  // Adds the fractions from the last size towards the first, half before the test and half after,
  // so at the test a is the sum up to the middle of size s. With fractions 0.2, 0.5, 0.3 and p
  // 0.5, a is 0.15 at size 3 and 0.55 at size 2, where the loop stops.
  int s = n;
  double a = 0.0;
  for (;;) {
    a += f(s) / 2;
    if (a > p || s == 1) break;
    a += f(s) / 2;
    --s;
  }
  // When p lies below the middle of the last size there is no size s + 1 to interpolate with, so
  // that size's own diameter is the answer; the next line does the same at the first size.
  if (n == 1 || s == n) return Diameter[n];
  if (a < p) return Diameter[1];
  // The middles of sizes s and s + 1 lie (f(s) + f(s + 1)) / 2 apart. In the example t = 2 * 0.05
  // / 0.8 = 0.125, so the result is 0.875 of Diameter[2] plus 0.125 of Diameter[3].
  const double t = std::clamp(2 * (a - p) / (f(s) + 1e-20 + f(s + 1)), 0.0, 1.0);
  return (1 - t) * Diameter[s] + t * Diameter[s + 1];
}

// The surface gradient of the first constituent, with the stencils of the two
// vertical grids it is set up for; a column shorter than its stencil gives 0.
double TemperatureGradient(int c) {
  const int need = NoGridLinesK == 12 ? 4 : NoGridLinesK == 20 ? 8 : 0;
  if (need == 0 || Cwq.empty()) return 0.0;
  double q[8] = {};
  int n = 0;
  // Fills q from the surface downwards, so q[0] is the top cell. Both sets of weights below add up
  // to 0, which makes a uniform column give 0.
  for (int d = TopOf(c); d != 0 && n < need; d = Below(d)) q[n++] = PlaneAt(Cwq, 0, d);
  if (n < need) return 0.0;
  if (NoGridLinesK == 12) return -0.222 * q[0] - 0.639 * q[1] + 0.444 * q[2] + 0.417 * q[3];
  return -0.1667 * q[1] - 0.5 * q[2] - 0.3333 * q[3] + 0.4167 * q[4] + 0.0833 * q[5] + 0.4167 * q[6] + 0.0833 * q[7];
}

// Counts the whole of cell c, so the height runs from its lower face to the surface.
double HeightFromCellUp(int c) {
  double h = 0.0;
  ForCellsUp(c, [&h](int d) { h += 2 * FieldAt(Ckdist, d); });
  return h;
}

// r: the column's roughness, or the cell's where the column has none.
double RoughnessOf(int c, bool column) {
  if (!column) return FieldAt(Croughness, c);
  const int col = BedColumn(c);
  if (col >= 1 && col < Broughness.size() && Broughness[col] >= 1e-15) return Broughness[col];
  return FieldAt(Croughness, c);
}

bool InGrid(int i, int j) { return !GridZ.empty() && i >= 0 && j >= 0 && i < GridZ.dim(0) && j < GridZ.dim(1); }

double GridLevel(int i, int j, int k) { return k >= 0 && k < GridZ.dim(2) ? GridZ[i][j][k] : 0.0; }

// Does not test for negative indices: the caller must have passed InGrid first, as
// ExtraVarGridValue does. GridLevel relies on the same test for i and j.
double GridPlane(int plane, int i, int j) {
  const Array3<double>& g = GridPointValues;
  if (g.empty() || plane >= g.dim(0) || i >= g.dim(1) || j >= g.dim(2)) return 0.0;
  return g[plane][i][j];
}

}  // namespace

int LinkedCell(const Array1<int>& links, int c) {
  // The links passed in may be shorter than the two arrays IsCell looks at, hence the second test.
  if (!IsCell(c) || c >= links.size()) return 0;
  const int n = links[c];
  return IsCell(n) ? n : 0;
}

// k is the same number that picks the plane of CStress for T, so the order of the names must
// follow the order of those planes.
const char* StressComponentName(int k) {
  static constexpr const char* kNames[] = {"Sxx", "Syy", "Szz", "Txy", "Txz", "Tyx"};
  return k >= 0 && k < 6 ? kNames[k] : "?";
}

ExtraVarSelections WriterSelections(int level, int size) {
  ExtraVarSelections s;
  s.level = level;
  s.size = size;
  s.bedLayer = ViewBedLayer;
  s.wqComponent = 0;
  s.stressComponent = ViewStressComponent;
  s.sieveFraction = SieveFraction;
  s.columnRoughness = true;
  return s;
}

ExtraVarSelections VtkWriterSelections(int level, int size) {
  ExtraVarSelections s = WriterSelections(level, size);
  // -1 and not 0, since 0 would select the first constituent.
  s.wqComponent = size >= 0 && size < NoWq ? size : -1;
  return s;
}

// With 4 layers, level 6 gives 3 and level -1 gives 0. Taking the maximum last keeps the result at
// 0 even when the bed has no layers.
int EntryBedLayer(int level) { return std::max(0, std::min(level, NoBedLayers - 1)); }

ExtraVarSelections EntrySelections(char letter, int level, int size, bool vtk) {
  ExtraVarSelections s = vtk ? VtkWriterSelections(level, size) : WriterSelections(level, size);
  if (letter == 'N') s.bedLayer = EntryBedLayer(level);
  return s;
}

ExtraVarSelections ExporterSelections() {
  ExtraVarSelections s;
  s.size = ViewSedimentSize;
  s.bedLayer = ViewBedLayer;
  s.wqComponent = ViewWqComponent;
  s.stressComponent = ViewStressComponent;
  s.sieveFraction = ViewSieveFraction;
  s.columnRoughness = false;
  return s;
}

double ExtraVarBedValue(char letter, int col, const ExtraVarSelections& s) {
  switch (letter) {
    case 'L':
      // Size index 0 of BSedDistrib holds the layer's thickness; the fractions start at index 1.
      // The letter l sums the same entry over the layers.
      return ColumnAt(BSedDistrib, s.bedLayer, 0, col);
    case 'N':
      return ColumnAt(BSolidFraction, s.bedLayer, col);
    case 'O':
      return ColumnAt(Bconc, s.size, col);
    case 'a':
      return SieveDiameter(col, s.bedLayer, s.sieveFraction);
    case 'b':
      return ColumnAt(Bformheight, col);
    case 'f':
      return ColumnAt(BSedDistrib, s.bedLayer, s.size, col);
    case 'l': {
      double sum = 0.0;
      for (int layer = 0; layer < NoBedLayers; ++layer) sum += ColumnAt(BSedDistrib, layer, 0, col);
      return sum;
    }
    case 'r':
      return ColumnAt(Broughness, col);
    default:
      return 0.0;
  }
}

double ExtraVarCellValue(char letter, int c, const ExtraVarSelections& s) {
  if (!IsCell(c)) return 0.0;
  switch (letter) {
    case 'A': {
      const ColumnSums col = SumColumn(c);
      // Plain mean speed times depth times 1e6: cells at 0.2, 0.3 and 0.4 with a figure depth of 2
      // give 600000.
      return (col.speeds * 1e6 / (col.n + 1e-20)) * FigureDepth(col.bottom, col.depth);
    }
    case 'B':
    case 'C':
      return TurningAngle(SumColumn(c));
    case 'D': {
      const ColumnSums col = SumColumn(c);
      // Weighted by cell height, so thick cells count more, unlike the plain mean in A and F.
      return col.speedKdist / (col.kdist + 1e-20);
    }
    case 'E':
      return FieldAt(Cepsilon_res, c);
    case 'F': {
      // The depth-mean Froude number: the mean speed over the wave speed.
      const ColumnSums col = SumColumn(c);
      return col.speeds / (col.n * std::sqrt(9.81 * FigureDepth(col.bottom, col.depth)) + 1e-20);
    }
    case 'G':
      return FieldAt(Cdebug, c);
    case 'H': {
      const double u = FieldAt(Cvelx_res, c), v = FieldAt(Cvely_res, c);
      return std::sqrt(u * u + v * v);
    }
    case 'I':
      return FieldAt(WrittenVerticalDiffusivity(), c);
    case 'J': {
      double largest = 0.0;
      // Looks from c upwards and not over the whole column, so the result depends on the cell
      // asked for.
      ForCellsUp(c, [&largest](int d) { largest = std::max(largest, FieldAt(Ckinen, d)); });
      return largest;
    }
    case 'K':
      return FieldAt(Ckinen_res, c);
    case 'L':
    case 'N':
    case 'O':
      return ExtraVarBedValue(letter, BedColumn(c), s);
    case 'P':
      return FieldAt(Cporosity, c);
    case 'R':
      return FieldAt(Cpres_res, c);
    case 'T':
      return PlaneAt(CStress, s.stressComponent, c);
    case 'V':
    case 'u':
      return Speed(c);
    case 'W':
      return FieldAt(Cvelz_res, c);
    case 'a':
    case 'b':
      return ExtraVarBedValue(letter, BedColumn(c), s);
    case 'c':
      return PlaneAt(Cconc, s.size, c);
    case 'd':
      return FieldAt(WrittenEddyViscosity(), c);
    case 'e':
      return FieldAt(Cepsilon, c);
    case 'f':
      return ExtraVarBedValue(letter, BedColumn(c), s);
    case 'h': {
      const ColumnSums col = SumColumn(c);
      // With columnRoughness set, a column without roughness gives 0 here; there is no fallback to
      // the cell's value as there is for r.
      return (s.columnRoughness ? ColumnAt(Broughness, BedColumn(c)) : FieldAt(Croughness, c)) /
             (FigureHeight(col.bottom, col.depth, HeightFromCellUp(c)) + 1e-20);
    }
    case 'i': {
      int n = 0;
      // Counts c itself, so the surface cell gives 1.
      ForCellsUp(c, [&n](int) { ++n; });
      return n;
    }
    case 'k':
      return FieldAt(Ckinen, c);
    case 'l':
      return ExtraVarBedValue(letter, BedColumn(c), s);
    case 'm':
      return 300 * FieldAt(Ckinen, c);
    case 'p':
      return FieldAt(Pres, c);
    case 'q':
      return PlaneAt(Cwq, s.wqComponent, c);
    case 'r':
      return RoughnessOf(c, s.columnRoughness);
    case 'w':
      return FieldAt(Cvelz, c);
    case 'x':
      return TemperatureGradient(c);
    default:
      return 0.0;
  }
}

// Must be kept in step with the switch above, because ExtraVarNotes warns by this answer. The zero
// character is excluded since strchr would find the string's terminator.
bool ExtraVarHasValue(char letter) {
  // The cases of ExtraVarCellValue.
  constexpr const char* kCellLetters = "ABCDEFGHIJKLNOPRTVWabcdefhiklmpqruwx";
  return IsGridLetter(letter) || (letter != '\0' && std::strchr(kCellLetters, letter) != nullptr);
}

// Lists the cases of ExtraVarBedValue; a letter added there belongs here too.
bool IsBedLetter(char letter) {
  switch (letter) {
    case 'L':
    case 'N':
    case 'O':
    case 'a':
    case 'b':
    case 'f':
    case 'l':
    case 'r':
      return true;
    default:
      return false;
  }
}

bool IsGridLetter(char letter) {
  return letter == 's' || letter == 't' || letter == 'v' || letter == 'y' || letter == 'z';
}

// Grid level 1 is the bottom level and level NoGridLinesK the top one, so y is the distance
// between them.
double ExtraVarGridValue(char letter, int i, int j) {
  if (!InGrid(i, j)) return 0.0;
  const int nk = NoGridLinesK;
  switch (letter) {
    case 's':
      return GridPlane(1, i, j);
    case 't':
      return GridLevel(i, j, 1) - GridPlane(3, i, j);
    case 'v':
      return GridLevel(i, j, nk);
    case 'y':
      return GridLevel(i, j, nk) - GridLevel(i, j, 1);
    case 'z':
      return GridLevel(i, j, 1);
    default:
      return 0.0;
  }
}

int GridColumnBottom(int i, int j) {
  if (!InGrid(i, j)) return 0;
  // Index 0 of the third dimension holds the number of the column's bottom cell, stored as a
  // double, and not a level. The range is tested before the cast because converting a NaN or an
  // oversized value to int is undefined.
  const double v = GridZ[i][j][0];
  // A stored number beyond the cell list (or not a number at all) is none.
  if (!(v >= 1.0 && v < (double)NoCells + 1.0)) return 0;
  const int c = (int)v;
  return IsCell(c) ? c : 0;
}

// Level 3 takes two steps up from the bottom. In a column of 5 cells, level 9 stops at the fifth,
// where Above gives 0.
int ColumnCellAtLevel(int bottom, int level) {
  if (!IsCell(bottom)) return 0;
  int c = bottom;
  for (int count = 1; count < level && count <= WalkLimit(); ++count) {
    const int up = Above(c);
    if (up == 0) break;
    c = up;
  }
  return c;
}

}  // namespace telvo
