/*
 * Builds boxes of cells with their geometry, and seeds, copies and compares per-cell values around
 * a call to a source routine.
 */
#include "source_box.h"

#include <cmath>
#include <sstream>

#include "grid/metric.h"
#include "model/model.h"
#include "support/child.h"

namespace telvo::test {

void BuildSourceBox(int ni, int nj, int layers, const CornerFn& corner) {
  SetBlock(1, 2, ni + 1, 2, nj + 1);
  BuildCellBox(1, layers, corner);
  metric();
}

// Takes grid indices, so the first column is (2, 2), unlike SmallCell.
int BoxCell(int i, int j, int k) { return (int)GridZ[i][j][0] + k - 1; }

std::vector<double> CellsOf(const Array1<double>& a) {
  std::vector<double> v((size_t)NoCells);
  for (int c = 1; c <= NoCells; ++c) v[(size_t)c - 1] = a[c];
  return v;
}

void SeedSource() {
  for (int c = 1; c <= NoCells; ++c) Csource[c] = 0.5 + 0.001 * c;
}

void ExpectWithin(const std::string& what, double got, double want, double tol) {
  // A NaN fails this comparison and is therefore reported; a tol of 0 demands equal values.
  if (std::fabs(got - want) <= tol) return;
  std::ostringstream s;
  s.precision(17);
  s << what << ": " << got << ", expected " << want << " within " << tol;
  ChildFail(__FILE__, __LINE__, s.str());
}

}  // namespace telvo::test
