/*
 * Builds small block grids in the global model arrays and compares values taken from them. The
 * builders fill the cells before `metric` runs and take the ranges from the resulting counts. The
 * comparers return silently on a match and otherwise report through ChildFail.
 */
#include "flow_box.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "grid/metric.h"
#include "model/model.h"
#include "support/child.h"

namespace telvo::test {

void BuildFlowBox(int ni, int nj, int layers, const CornerFn& corner) {
  SetBlock(1, 2, ni + 1, 2, nj + 1);
  BuildCellBox(1, layers, corner);
  metric();
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

void BuildFlowBox(int ni, int nj, int layers, double dx, double dy, double dz) {
  BuildFlowBox(ni, nj, layers,
               [=](int i, int j, int k) { return Corner3{(i - 1) * dx, (j - 1) * dy, (k - 1) * dz}; });
}

// The column's entry at index 0 holds its bottom cell number as a double, hence the cast. Box
// column 1 is grid column 2, so FlowCell(1, 1, 3) is GridZ[2][2][0] + 2.
int FlowCell(int i, int j, int k) { return (int)GridZ[i + 1][j + 1][0] + k - 1; }

void SetRelaxation(double relaxU, double relaxP) {
  RelaxU = relaxU;
  RelaxUInverse = 1.0 / relaxU;
  RelaxP = relaxP;
}

std::vector<double> Entries(const Array1<double>& a, int n) {
  std::vector<double> v((size_t)n);
  for (int k = 1; k <= n; ++k) v[(size_t)k - 1] = a[k];
  return v;
}
std::vector<double> CellValues(const Array1<double>& a) { return Entries(a, NoCells); }
std::vector<double> FaceValues(const Array1<double>& a) { return Entries(a, NoSurfaces); }

void SetCellValues(Array1<double>& a, const std::vector<double>& v) {
  // A shorter `v` leaves the remaining cells as they were; surplus values are ignored.
  for (int c = 1; c <= NoCells && c <= (int)v.size(); ++c) a[c] = v[(size_t)c - 1];
}

void ExpectNear(const std::string& what, double got, double want, double tol) {
  // A NaN on either side makes this comparison false and so ends in the failure below.
  if (std::fabs(got - want) <= tol) return;
  std::ostringstream s;
  s.precision(17);
  s << what << ": " << got << ", expected " << want << " within " << tol;
  ChildFail(__FILE__, __LINE__, s.str());
}

void ExpectSame(const std::string& what, const std::vector<double>& got, const std::vector<double>& want) {
  // Comparing bytes tells 0.0 from -0.0 and accepts NaNs of equal bits, unlike ==.
  if (got.size() == want.size() && std::memcmp(got.data(), want.data(), got.size() * sizeof(double)) == 0) return;
  std::ostringstream s;
  s.precision(17);
  s << what << " differs";
  for (size_t k = 0; k < got.size() && k < want.size(); ++k)
    if (std::memcmp(&got[k], &want[k], sizeof(double)) != 0) {
      s << " first at entry " << k + 1 << ": " << got[k] << " against " << want[k];
      break;
    }
  ChildFail(__FILE__, __LINE__, s.str());
}

}  // namespace telvo::test
