// SectorGrid: the points between two fixed points on a circular arc.
#include "grid/sector_grid.h"

#include <cmath>
#include <cstdio>

#include "model/model.h"
#include "model/no_move_points.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// The fixed-point list holds entries 1 to 19999.
constexpr int kMaxFixedPoints = MaxMovePoints - 1;

int Warn(int code, const char* text) {
  SetMessageText("%s", text);
  return code;
}

bool PlanPointHeld(int i, int j) {
  return i >= 0 && j >= 0 && !GridX.empty() && !GridY.empty() && i < GridX.dim(0) && j < GridX.dim(1) &&
         i < GridY.dim(0) && j < GridY.dim(1);
}

// The arc of one call, checked before anything moves: the fixed index, the
// running index of A (the lower one) and the number of steps to B.
struct Arc {
  bool alongI;
  int fixed, a, n;
  int I(int k) const { return alongI ? a + k : fixed; }
  int J(int k) const { return alongI ? fixed : a + k; }
};

int Refused(int fixedPoints, Arc& arc) {
  const int count = NoMovePointCount;
  if (count < 2) return Warn(SectorTooFewFixedPoints, "At least two NoMovePoints has to be given");
  if (count > kMaxFixedPoints) return Warn(SectorTooManyFixedPoints, "Error: Too many NoMovePoints, at most 19999");
  const int pi = NoMovePointI[count - 1], pj = NoMovePointJ[count - 1];
  const int qi = NoMovePointI[count], qj = NoMovePointJ[count];
  if (pj == qj && pi != qi)
    arc = {true, pj, pi < qi ? pi : qi, pi < qi ? qi - pi : pi - qi};
  else if (pi == qi && pj != qj)
    arc = {false, pi, pj < qj ? pj : qj, pj < qj ? qj - pj : pj - qj};
  else
    return Warn(SectorNotOnOneLine, "The two last NoMovePoints has to be on the same line");
  // The list may come from a file: both ends must lie in the grid arrays.
  if (!PlanPointHeld(arc.I(0), arc.J(0)) || !PlanPointHeld(arc.I(arc.n), arc.J(arc.n)))
    return Warn(SectorOutsideGrid, "Error: NoMovePoint outside the grid");
  if (fixedPoints == 1 && arc.n >= 2 && count + arc.n - 1 > kMaxFixedPoints)
    return Warn(SectorTooManyFixedPoints, "Error: Too many NoMovePoints, at most 19999");
  return 0;
}

}  // namespace

int SectorGrid(const char* radiusText, int fixedPoints, double& radiusUsed) {
  double read = 0;
  if (radiusText == nullptr || std::sscanf(radiusText, "%lf", &read) != 1) read = 0;
  const double s = read >= 0 ? 1.0 : -1.0;
  double R = std::fabs(read);
  radiusUsed = R;

  Arc arc{};
  if (const int warning = Refused(fixedPoints, arc)) return warning;

  const int n = arc.n;
  const double xA = GridX[arc.I(0)][arc.J(0)], yA = GridY[arc.I(0)][arc.J(0)];
  const double xB = GridX[arc.I(n)][arc.J(n)], yB = GridY[arc.I(n)][arc.J(n)];
  const double dx = xB - xA, dy = yB - yA;
  const double xm = (xA + xB) * 0.5, ym = (yA + yB) * 0.5;
  const double L = std::sqrt(dx * dx + 1e-30 + dy * dy);
  // Too small a radius for the chord gives the half circle.
  if (!(R > L / 2)) R = L / 2;
  radiusUsed = R;
  const double h = std::sqrt(R * R - (L / 2) * (L / 2));
  const double xc = xm - s * dy * h / L, yc = ym + s * dx * h / L;
  const double theta0 = std::atan2(yA - yc, xA - xc);
  const double phi = 2 * std::asin(L / (R + R + 1e-30));
  const double delta = s * phi / n;
  for (int k = 1; k <= n - 1; ++k) {
    GridX[arc.I(k)][arc.J(k)] = xc + R * std::cos(theta0 + k * delta);
    GridY[arc.I(k)][arc.J(k)] = yc + R * std::sin(theta0 + k * delta);
  }
  // A point of the arc that is a NoMovePoint already (an arc laid again, or
  // one crossing an earlier) is not listed a second time.
  if (fixedPoints == 1 && n >= 2)
    for (int k = 1; k <= n - 1; ++k) {
      if (NoMovePointAt(arc.I(k), arc.J(k))) continue;
      ++NoMovePointCount;
      NoMovePointI[NoMovePointCount] = arc.I(k);
      NoMovePointJ[NoMovePointCount] = arc.J(k);
    }
  return 0;
}

}  // namespace telvo
