// Six passes over the range, in the order the classification settles in:
// indicator, flags from the indicator, upward closure, column levels, level
// smoothing, flags from the levels.  Serial: later columns read the
// indicators and levels that earlier ones have just written.
#include "surface/cell_activity.h"

#include "surface/cell_activity_passes.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

// The cell list numbers a missing neighbour 0; a negative number is treated
// as missing too.
bool Exists(int c) { return c > 0; }

// Above the range counts as no cell above: the range is one block.
bool IsTop(int c, int first) { return Ccellt[c] <= 0 || Ccellt[c] < first; }
bool IsBottom(int c) { return Ccellb[c] <= 0; }

double Horizontal(int a, int b) {
  const double dx = Cxcenter[b] - Cxcenter[a], dy = Cycenter[b] - Cycenter[a];
  return std::sqrt(dx * dx + dy * dy);
}

double ColumnLevel(int c) { return Bwaterlevel_rel.empty() ? 0.0 : Bwaterlevel_rel[Ccolumn[c]]; }

bool HaveLevels() { return !Bwaterlevel_rel.empty() && !Ccolumn.empty(); }

}  // namespace

// The angles reduce to (c - dzh * g / dz) * s / h * A: the horizontal pressure difference less the
// part that the pair's height difference explains. A level pair with both neighbours and c = 200
// gives 0.5 * 200 * A = 100 A.
double ActivityCellForce(int P) {
  const double A = 4.0 * Ckdist[P] * Cjdist[P];
  const int U = Ccellt[P], D = Ccellb[P];
  // A cell with nothing above or below keeps these values; the divisions by dz and g below stay
  // finite.
  double dz = 1e-20, dp = 0.0;
  if (Exists(U) && Exists(D)) {
    dz = Czcenter[U] - Czcenter[D];
    dp = Pres[U] - Pres[D];
  } else if (Exists(D)) {
    dz = Czcenter[P] - Czcenter[D];
    dp = Pres[P] - Pres[D];
  } else if (Exists(U)) {
    dz = Czcenter[U] - Czcenter[P];
    dp = Pres[U] - Pres[P];
  }
  const int W = Ccellw[P], E = Ccelle[P];
  double F = 0.0;
  if (Exists(W) || Exists(E)) {
    const int a = Exists(W) ? W : P, b = Exists(E) ? E : P;
    const double h = Horizontal(a, b);
    const double s = Exists(W) && Exists(E) ? 0.5 * h : h;
    const double c = Pres[b] - Pres[a];
    const double dzh = Czcenter[b] - Czcenter[a];
    const double d = std::sqrt(h * h + dzh * dzh);
    const double theta = std::asin(dzh / d);
    const double alpha = 1.570796326 - theta;
    const double g = dp + 1e-20;
    const double X = (c * dz) / (d * g);
    const double beta = std::atan((X - std::cos(alpha)) / std::sin(alpha));
    F += std::sin(beta) * g / (dz * std::cos(beta)) * s * A;
  }
  if (Exists(W)) {
    const double du = Cvelx[W] - Cvelx[P];
    F += du * du * Fvec_x[Csurfw[P]] * A * 1000.0;
  }
  if (Exists(E)) {
    const double du = Cvelx[P] - Cvelx[E];
    F -= du * du * Fvec_x[Csurfe[P]] * A * 1000.0;
  }
  return F;
}

void ActivityIndicatorPass(int first, int last) {
  for (int t = first; t <= last; ++t) {
    if (!IsTop(t, first)) continue;
    double F = 0.0;
    // F runs on down the column, so a cell's indicator sees its own force plus those above. n ends
    // the walk should the links form a loop.
    for (int P = t, n = 0; Exists(P) && n < NoCells; P = Ccellb[P], ++n) {
      F += ActivityCellForce(P);
      double& I = Cdebug[P];
      I = 0.9 * I + 0.1 * std::fabs(F) / Fareaz[Csurfb[P]] /
                        (CellActivityScale1 + 1e-20 + Pres[P] * CellActivityScale2);
      const int W = Ccellw[P], E = Ccelle[P];
      // The weights add up to 1, so a uniform indicator is left as it is: 1 between 2 and 0 gives
      // 0.75 + 0.25 = 1. A neighbour already visited contributes its new value, another its old
      // one.
      if (Exists(W) && Exists(E))
        I = 0.75 * I + 0.125 * (Cdebug[W] + Cdebug[E]);
      else if (Exists(W) || Exists(E))
        I = 0.875 * I + 0.125 * Cdebug[Exists(W) ? W : E];
    }
  }
}

// Cells of a column are numbered upwards, so P + 1 lies above and P - 1 below. The walk goes down,
// hence Cactive[P - 1] still holds its flag from before this pass. Between 0.9 and 1.1 nothing
// changes above the bottom cell; 0 jumps to 2 at once, while 2 needs two runs to fall to 0.
void ActivityFlagsFromIndicator(int first, int last) {
  const bool levels = HaveLevels();
  for (int t = first; t <= last; ++t) {
    if (!IsTop(t, first)) continue;
    for (int P = t, n = 0; Exists(P) && n < NoCells; P = Ccellb[P], ++n) {
      const double I = Cdebug[P];
      if (IsBottom(P)) {
        Cactive[P] = 0;
      } else if (I > 1.1 && (P == t || Czcenter[P + 1] > (levels ? ColumnLevel(P) : 0.0))) {
        Cactive[P] += 2;
      } else if (I < 0.9 && Cactive[P - 1] <= 1 && Cactive[P] > 0) {
        Cactive[P] -= 1;
      }
    }
  }
}

void ActivityUpwardClosure(int first, int last) {
  for (int B = first; B <= last; ++B) {
    if (!IsBottom(B)) continue;
    // Going up lets one activation carry through the column: 0, 2, 0, 1 from the bottom becomes 0,
    // 2, 2, 2.
    for (int c = Ccellt[B], n = 0; c >= first && n < NoCells; c = Ccellt[c], ++n)
      if (Cactive[c] <= 1 && Cactive[c - 1] > 1) Cactive[c] = 2;
  }
}

void ActivityRelaxLevels(int first, int last) {
  for (int c = first; c <= last; ++c) {
    // After the closure a column has either one step from inactive to active or an inactive top,
    // so its level moves once per call.
    if (Cactive[c] > 1) continue;
    double& L = Bwaterlevel_rel[Ccolumn[c]];
    if (IsTop(c, first)) {
      L = 0.9 * L + 0.1 * (Czcenter[c] + Ckdist[c]);
    } else {
      const int above = Ccellt[c];
      // This is 0.1 times the midpoint of the two centres: L = 2 with centres 1.0 and 1.2 becomes
      // 1.8 + 0.11 = 1.91.
      if (Cactive[above] > 1) L = 0.9 * L + 0.05 * (Czcenter[c] + Czcenter[above]);
    }
  }
}

void ActivitySmoothLevels(int first, int last) {
  Array1<double>& L = Bwaterlevel_rel;
  const int k0 = Ccolumn[first] + 1, k1 = Ccolumn[last] - 1;
  // L[k - 1] is already the new value here: 1, 3, 2 becomes 1, 2, 2.
  for (int k = k0; k <= k1; ++k) L[k] = std::fmin(L[k], std::fmax(L[k - 1], L[k + 1]));
  // 5, 1, 4 over a bottom cell 0.5 high becomes 5, 3.5, 4.
  for (int k = k0; k <= k1; ++k) L[k] = std::fmax(L[k], std::fmin(L[k - 1], L[k + 1]) - 2.0 * Ckdist[Bcell[k]]);
}

void ActivityFlagsFromLevels(int first, int last) {
  for (int c = first; c <= last; ++c) {
    const double L = ColumnLevel(c);
    // A rise stops at 2, and a cell exactly on the level keeps its flag.
    if (Czcenter[c] > L && Cactive[c] <= 1)
      Cactive[c] += 1;
    else if (Czcenter[c] < L && Cactive[c] > 0)
      Cactive[c] -= 1;
  }
}

void SetCellActivity(int first, int last) {
  if (Cactive.empty() || Cdebug.empty()) return;
  // Element 0 is read as the cell below cell 1.
  Cactive[0] = 0;
  if (first > last) return;
  ActivityIndicatorPass(first, last);
  ActivityFlagsFromIndicator(first, last);
  ActivityUpwardClosure(first, last);
  if (!HaveLevels()) return;
  Cactive[0] = 0;
  ActivityRelaxLevels(first, last);
  ActivitySmoothLevels(first, last);
  ActivityFlagsFromLevels(first, last);
}

}  // namespace telvo
