/*
 * Builds a three-cell column and puts its start values back between cases. BuildWqColumn must come
 * first, because ResetWqColumn loops to NoCells and leaves the geometry and the `timei` row as
 * they are.
 */
#include "wq_column.h"

#include <cmath>
#include <sstream>

#include "grid/metric.h"
#include "support/cell_box.h"
#include "support/child.h"
#include "wq/wq_terms.h"

namespace telvo::test {

void BuildWqColumn(const std::string& control) {
  StartCellTest("F 50 5\nF 79 3 1\n" + control, [] {
    TimeStep = 100.0;
    InnerIterMax = 2;
  });
  SetBlock(1, 2, 2, 2, 2);
  // Corner indices start at 1, so k = 4 puts the top face at 0.3 m.
  BuildCellBox(1, 3, [](int i, int j, int k) { return Corner3{2.0 * (i - 1), 2.0 * (j - 1), 0.1 * (k - 1)}; });
  metric();
  NoColumns = 1;
  Bcell[1] = BedCell;
  for (int c = 1; c <= 3; ++c) Ccolumn[c] = 1;
  NoTimeiRows = 1;
  TimeiTimes[0] = 0.0;
  TimeiWq[0] = 100.0;
  TimeiWq2[0] = 10.0;
  TimeiWind[0][0] = 2.0;
  ResetWqColumn();
}

void ResetWqColumn() {
  const double start[5] = {2.0, 0.5, 0.25, 4.0, 0.0};
  for (int c = 1; c <= NoCells; ++c) {
    for (int a = 0; a < 5; ++a) Cwq[a][c] = start[a];
    Ckinen[c] = 0.01;
    Cgamma[c] = 0.2;
    Cap[c] = 1.0;
    Csource[c] = 0.0;
  }
  NoQ = 0;
  Equation = 8;
  stime = 0.0;
}

QRecord Record(int code, std::initializer_list<int> ints, std::initializer_list<double> reals, int F) {
  return MakeQRecord(code, F, ints, reals);
}

void ExpectClose(const std::string& what, double got, double want, double rel) {
  // A NaN fails this comparison and is reported; the 1e-12 leaves some room when want is 0.
  if (std::fabs(got - want) <= rel * std::fabs(want) + 1e-12) return;
  std::ostringstream s;
  // At the default six digits, values differing by 1e-8 would print alike.
  s.precision(12);
  s << what << ": " << got << ", expected " << want;
  ChildFail(__FILE__, __LINE__, s.str());
}

}  // namespace telvo::test
