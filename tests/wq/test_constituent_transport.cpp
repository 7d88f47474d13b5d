// ConstituentsMB and the flow drivers' ConstituentStep on a straight box of 8 x 1 columns of three cells (1 m x
// 1 m x 0.2 m) with a uniform current of 0.1 m/s along i: discharge group 1
// brings the water in through the west faces, the east faces let it out.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flow/constituent_step.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/allocation_count.h"
#include "support/cell_box.h"
#include "support/child.h"
#include "wq/constituents_mb.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void BuildCurrentBox(const std::string& control) {
  StartCellTest("F 50 2\n" + control, [] {});
  SetBlock(1, 2, 9, 2, 2);
  BuildCellBox(1, 3, [](int i, int j, int k) { return Corner3{1.0 * (i - 1), 1.0 * (j - 1), 0.2 * (k - 1)}; });
  metric();
  CellFirst = SurfStart = 1;
  CellLast = NoCells;
  SurfEnd = NoSurfaces;
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.1;
    Ckinen[c] = 1e-5;
    Cepsilon[c] = 1e-6;
  }
  DischargeGroup& g = DischargeGroups[1];
  g.Inflow = 1;
  g.Component = 0;
  g.Concentration = 0.0;
  g.Discharge = 0.0;
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellw[c] == 0) {
      g.Surfaces[g.NoSurfaces++] = Csurfw[c];
      g.Area += Fareas[Csurfw[c]];
    }
  g.Discharge = 1000.0 * 0.1 * g.Area;
}

// In a child: every cell of constituent a within `rel` of `want`.
void ExpectEveryCell(int a, double want, double rel) {
  for (int c = 1; c <= NoCells; ++c)
    if (!(std::fabs(Cwq[a][c] - want) <= rel * want))
      ChildFail(__FILE__, __LINE__,
                "constituent " + std::to_string(a) + ", cell " + std::to_string(c) + ": " + std::to_string(Cwq[a][c]));
}

struct Transport {
  const char* name;
  void (*call)();
};
constexpr Transport Transports[] = {{"ConstituentsMB", ConstituentsMB}, {"ConstituentStep", ConstituentStep}};

}  // namespace

// The "M" load of group 1 fills the box in a steady run; constituent 1 has
// no load and stays 0.
TEST(ConstituentTransport, AnInflowLoadFillsTheChannel) {
  for (const Transport& t : Transports) {
    SCOPED_TRACE(t.name);
    ExpectCleanChild([&t] {
      BuildCurrentBox("M 1 0 5.0\n");
      for (int call = 0; call < 30; ++call) t.call();
      ExpectEveryCell(0, 5.0, 0.005);
      for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(Cwq[1][c] == 0.0);
      CHILD_EXPECT(Equation == 9);
    });
  }
}

// Transient: the box holds 5 and the inflow brings 5, so it stays 5; the
// time term points Cf_old at the constituent's previous values.
TEST(ConstituentTransport, TransientKeepsAFullChannel) {
  for (const Transport& t : Transports) {
    SCOPED_TRACE(t.name);
    ExpectCleanChild([&t] {
      BuildCurrentBox("F 17 10\nF 33 10 1\n");
      DischargeGroups[1].Concentration = 5.0;
      for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = Cwq_old[0][c] = 5.0;
      t.call();
      ExpectEveryCell(0, 5.0, 1e-12);
      CHILD_EXPECT(Cf_old.data() == &Cwq_old[1][0]);
      CHILD_EXPECT(Cf.data() == &Cwq[1][0]);
    });
  }
}

TEST(ConstituentTransport, SecondCallAllocatesNothing) {
  for (const Transport& t : Transports) {
    SCOPED_TRACE(t.name);
    ExpectCleanChild([&t] {
      BuildCurrentBox("M 1 0 5.0\nF 17 10\nF 33 10 1\n");
      ExpectSecondCallAllocatesNothing(t.name, t.call);
    });
  }
}
