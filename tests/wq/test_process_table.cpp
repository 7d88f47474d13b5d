// Every process code on the three-cell column (wq_column.h), one record at a
// time through ConstituentSources: what each adds to `Csource` of the bed,
// middle and top cell, or the value it fixes.  The light is 100 at the
// surface; with kappa 0.5 /m the cells see 88.2497, 92.7743 and 97.5310 (the
// depths 0.25, 0.15 and 0.05 m).  Rates per day act over dt / n = 50 s.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/child.h"
#include "wq/bed_exchange.h"
#include "wq/constituent_sources.h"
#include "wq/wq_terms.h"
#include "wq_column.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// How a process reaches the cell's equation, and so which pair of checks a row gets. With 1e30 in
// both Csource and Cap the other terms are negligible, and the solved value is Csource / Cap = v.
enum class Effect {
  Adds,   // Csource gains `v`, Cap stays 1
  Fixes,  // Csource = v x 1e30, Cap = 1e30
  Pins    // Csource gains v x 1e30, Cap gains 1e30
};

// One process record with its expected effect on the three cells. The numbers are literals worked
// out from the column's state, so they do not depend on the formulas under test.
struct ProcessRow {
  const char* name;
  // Built as Record(code, {a1, a2, ...}, {p1, p2, ...}). The a's pick the other constituents the
  // process reads and the p's are its parameters, as the row names and comments use them.
  QRecord q;
  Effect effect;
  // For Adds this is the gain of Csource itself; for Fixes and Pins it is the value the cell is to
  // take, before the factor 1e30.
  std::array<double, 3> v;  // bed, middle, top cell
  // Changes the standard state for this row alone. Most processes need no change, so it may be
  // left out and then stays empty.
  std::function<void()> setup = nullptr;
};

void ConstituentOne() {
  for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = 1.0;
}

// The standard state has C_F = 2, C_a1 = 0.5 and C_a2 = 0.25. Row 230, for example, gives 400 x
// 0.2 x 2 x min(0.5 / (0.5 + 0.5), 0.25 / (0.25 + 0.75)) = 40. Row 1 gives 400 x 0.001 x 0.999^199
// = 0.32779, where 199 is dt n - 1 = 100 x 2 - 1. A change to the standard state or to the step
// shifts nearly all of these numbers.
const std::vector<ProcessRow>& Rows() {
  static const std::vector<ProcessRow> rows = {
      // Every cell, J = 1000 V = 400.
      {"1 p1 = 0 adds nothing", Record(1, {}, {0.0}), Effect::Adds, {0, 0, 0}},
      {"1 decays as (1 - |p1|)^(dt n - 1)", Record(1, {}, {0.001}), Effect::Adds,
       {0.3277873191, 0.3277873191, 0.3277873191}},
      {"1 |p1| = 1 with dt n > 1", Record(1, {}, {1.0}), Effect::Adds, {0, 0, 0}},
      {"2", Record(2, {1}, {0.001}), Effect::Adds, {0.1638936596, 0.1638936596, 0.1638936596}},
      {"3", Record(3, {1, 2}, {0.1}), Effect::Adds, {5, 5, 5}},
      {"4 never below J C_a2", Record(4, {1, 2}, {0.1, 0}), Effect::Adds, {100, 100, 100}},
      {"4 above J C_a2", Record(4, {1, 2}, {10.0, 0}), Effect::Adds, {500, 500, 500}},
      {"5 adds nothing", Record(5, {}, {3.0}), Effect::Adds, {0, 0, 0}},
      {"17 adds nothing", Record(17, {1}, {1, 2, 3, 4, 5, 6, 7}), Effect::Adds, {0, 0, 0}},
      {"251 adds nothing", Record(251, {1, 2}, {1, 2, 3, 4, 5}), Effect::Adds, {0, 0, 0}},
      {"120", Record(120, {1}, {0.2, 0.5}), Effect::Adds, {80, 80, 80}},
      {"230", Record(230, {1, 2}, {0.2, 0.5, 0.75}), Effect::Adds, {40, 40, 40}},
      // 0 / 0 for the first operand: the minimum takes the second.
      {"230 with an undecided minimum", Record(230, {4, 2}, {0.2, 0.0, 0.75}), Effect::Adds, {40, 40, 40}},
      // C_a3 / (C_a2 + p4) = 4 / 40.
      {"340", Record(340, {1, 2, 3}, {0.2, 0.5, 0.75, 39.75}), Effect::Adds, {16, 16, 16}},
      // Surface cells, J = 1000 At = 4000.
      {"1001", Record(1001, {}, {0.01}), Effect::Adds, {0, 0, 40}},
      {"1002 towards constituent a1", Record(1002, {1}, {0.01}), Effect::Adds, {0, 0, -60}},
      {"1003", Record(1003, {1, 2}, {0.1}), Effect::Adds, {0, 0, 50}},
      {"1004 never below J C_a2", Record(1004, {1, 2}, {0.1, 0}), Effect::Adds, {0, 0, 1000}},
      {"1007 adds nothing", Record(1007, {1}, {5.0}), Effect::Adds, {0, 0, 0}},
      {"1012", Record(1012, {1}, {0.01}), Effect::Adds, {0, 0, 20}},
      // Bed cells, J = 1000 V = 400.
      {"2001", Record(2001, {}, {0.01}), Effect::Adds, {4, 0, 0}},
      {"2002", Record(2002, {1}, {0.01}), Effect::Adds, {2, 0, 0}},
      {"2003", Record(2003, {1, 2}, {0.1}), Effect::Adds, {5, 0, 0}},
      {"2004 never below J C_a2", Record(2004, {1, 2}, {0.1, 0}), Effect::Adds, {100, 0, 0}},
      // x = 300 k - p1 = 2: 2^1.5 Ab p2 1000.
      {"2030", Record(2030, {}, {1.0, 0.001, 1.5}), Effect::Adds, {11.3137085, 0, 0}},
      {"2030 below the critical value", Record(2030, {}, {5.0, 0.001, 1.5}), Effect::Adds, {0, 0, 0}},
      {"1060", Record(1060, {}, {0.5, 3, 4, 0.03, 0.97, 0.5}), Effect::Adds, {0, 0, 2.646717496e+11}},
      // Wind function 0 and T = 0 (es = 4.596): the radiation terms alone.
      {"1060 without wind at 0 degrees", Record(1060, {}, {0.5, 3, 4, 0.03, 0.97, 0.5}), Effect::Adds,
       {0, 0, 2.678004808e+11},
       [] {
         // Replaces the wind of 2.0 that the test sets for every row before it calls the set-up.
         TimeiWind[0][0] = 0.0;
         // The solved constituent is the temperature here. Only the top cell has a surface, so the
         // other two can keep their values.
         Cwq[0][TopCell] = 0.0;
       }},
      {"1102", Record(1102, {}, {5.0, 0.1}), Effect::Adds, {0, 0, 240}},
      {"121", Record(121, {1}, {1.0, 1.07}), Effect::Adds, {0.00231548474, 0.00231548474, 0.00231548474}},
      {"122", Record(122, {1}, {1.0, 1.07}), Effect::Adds, {0.00231548474, 0.00231548474, 0.00231548474}},
      // One day at 1 per day in 1 m3: (e - 1) 1000 / 86400.
      {"122 over a day", Record(122, {1}, {1.0, 0}), Effect::Adds, {1.988752116e-2, 1.988752116e-2, 1.988752116e-2},
       [] {
         // With n = 1 the rate acts over dt / n = 86400 s, exactly one day, so the exponent is 1
         // and the result is (e - 1) x 1000 / 86400 = 0.0198875.
         TimeStep = 86400.0;
         InnerIterMax = 1;
         // Volume and both concentrations become 1 so that they drop out of the product.
         for (int c = 1; c <= NoCells; ++c) Volume[c] = Cwq[0][c] = Cwq[1][c] = 1.0;
       }},
      {"122 with n = 0 rates as n = 1", Record(122, {1}, {1.0, 0}), Effect::Adds,
       {1.988752116e-2, 1.988752116e-2, 1.988752116e-2},
       [] {
         TimeStep = 86400.0;
         // dt / n would divide by zero here. The expected values equal those of n = 1, which pins
         // the count to at least one in the rate.
         InnerIterMax = 0;
         for (int c = 1; c <= NoCells; ++c) Volume[c] = Cwq[0][c] = Cwq[1][c] = 1.0;
       }},
      // Vertical transfer: 4 m2 x 1000 x 0.001 m/s x 2 = 8 per cell.
      {"11 upwards, dropped at the surface", Record(11, {}, {0.001}), Effect::Adds, {-8, 0, 8}},
      {"11 downwards, leaving through the bed", Record(11, {}, {-0.001}), Effect::Adds, {0, 0, -8}},
      {"11 moves no negative concentration", Record(11, {}, {0.001}), Effect::Adds, {0, 0, 0},
       [] {
         // The amount moved follows the concentration of the cell it leaves. Unclamped, -1 would
         // carry mass against the direction of the transfer, so the row expects exactly nothing.
         for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = -1.0;
       }},
      // p2 the half-saturation constant: 2 x 0.5 / (2 + 2) = 0.25.
      {"123", Record(123, {1}, {0.001, 2.0}), Effect::Adds, {-1, 0, 1}},
      {"221", Record(221, {1, 2}, {1e-4, 1.0}), Effect::Adds, {-12.63204665, 0, 12.63204665}},
      {"221 at neutral density", Record(221, {1, 2}, {1e-4, 1.0}), Effect::Adds, {0, 0, 0},
       [] {
         // Constituent a1 now equals p2 = 1.0, so the difference that drives the transfer is zero;
         // the row above has 0.5 against 1.0 and moves mass upwards.
         for (int c = 1; c <= NoCells; ++c) Cwq[1][c] = 1.0;
       }},
      {"131", Record(131, {1}, {1e-5, 1.0, 20.0}), Effect::Adds, {-0.213901379, 0, 0.213901379}},
      // 2.67e-3 m/s asked, 2 x 0.05 m / 100 s allowed.
      {"131 at most a cell height per step", Record(131, {1}, {1e-4, 1.0, 20.0}), Effect::Adds, {-8, 0, 8}},
      {"81", Record(81, {}, {0, 0.5, 0.001, 0, 0, 50, 1e-4, 1}), Effect::Adds,
       {0.02498606916, 0.02461464454, -1.441172184}, ConstituentOne},
      {"51", Record(51, {}, {0, 0.5, 95, 1e-3, 10}), Effect::Adds, {-5.400247793, 5.644519662, -0.2442718686}},
      // Light and growth, G(mu) = (exp(mu 50 / 86400) - 1) C_F V 1000 / dt.
      {"152", Record(152, {1}, {0.5, 2, 50, 0, 10}), Effect::Adds, {0.007677868601, 0.007815140969, 0.007946667252}},
      {"152 with p4 above p5 grows at p5", Record(152, {1}, {0.5, 2, 50, 3, 1}), Effect::Adds,
       {0.00463096948, 0.00463096948, 0.00463096948}},
      {"162", Record(162, {1}, {0.2, 0.4, 2, 50, 0, 10}), Effect::Adds,
       {0.007677868601, 0.007815140969, 0.007946667252}},
      {"42", Record(42, {}, {0.05, 0.4, 2, 50}), Effect::Adds, {0.007677868601, 0.007815140969, 0.007946667252}},
      {"281", Record(281, {1, 2}, {0.05, 0.4, 2, 50, 1, 0.5, 0.5, 1.07}), Effect::Adds,
       {0.00154335873, 0.00154335873, 0.00154335873}},
      {"291", Record(291, {1, 2}, {0.2, 0.4, 2, 50, 1, 0.5, 0.5, 1.07, 0.5}), Effect::Adds,
       {-0.0007716421504, -0.0007716421504, -0.0007716421504}},
      {"272", Record(272, {1, 2}, {0.2, 0.4, 2, 50, 0.5, 0, 10}), Effect::Adds,
       {0.00154335873, 0.00154335873, 0.00154335873}},
      {"361", Record(361, {1, 2, 3}, {0.5, 1, 1, 0.5, 0.5, 1.07}), Effect::Adds,
       {0.0009108605083, 0.0009108605083, 0.0009108605083}},
      {"252", Record(252, {1, 2}, {0.5, 1, 1, 0.5, 1.07}), Effect::Adds,
       {0.0009108605083, 0.0009108605083, 0.0009108605083}},
      {"371", Record(371, {1, 2}, {2, 1, 1, 0.5, 0.5, 1.07, 0.5}), Effect::Adds,
       {-0.0007716421504, -0.0007716421504, -0.0007716421504}},
      {"261", Record(261, {1}, {2, 1, 1, 8, 1.07, 0.5}), Effect::Adds,
       {-0.0004629763591, -0.0004629763591, -0.0004629763591}},
      {"151", Record(151, {1}, {0.5, 0.001, 0, 0, 50}), Effect::Fixes, {1.063833554, 1.064979704, 1.066108816},
       ConstituentOne},
      {"151 limited to 1.5", Record(151, {1}, {0.5, 0.001, 0, 0, 50}), Effect::Fixes, {1.5, 1.5, 1.5}},
      {"161", Record(161, {1}, {0.2, 0.4, 0.001, 0, 0, 50}), Effect::Fixes, {1.063833554, 1.064979704, 1.066108816},
       ConstituentOne},
      {"282", Record(282, {1, 2}, {0.2, 0.4, 0.001, 0.01, 0, 50, 0.7, 1.5}), Effect::Fixes,
       {0.8138335537, 0.8149797037, 0.8161088158}, ConstituentOne},
      {"282 with p7 above p8 gives p8", Record(282, {1, 2}, {0.2, 0.4, 0.001, 0.01, 0, 50, 1.4, 1.2}), Effect::Fixes,
       {1.2, 1.2, 1.2}, ConstituentOne},
      {"132", Record(132, {1}, {0.2, 0.4, 400}), Effect::Fixes, {23.56242256, 24.69358716, 25.8827478}},
      {"132 with p3 <= dt acts fully", Record(132, {1}, {0.2, 0.4, 50}), Effect::Fixes,
       {88.24969026, 92.77434863, 97.5309912}},
      {"132 with p3 = 0 acts fully", Record(132, {1}, {0.2, 0.4, 0}), Effect::Fixes,
       {88.24969026, 92.77434863, 97.5309912}},
      {"133 with p3 <= dt acts fully", Record(133, {1}, {0.2, 0.4, 50}), Effect::Adds,
       {344.998761, 363.0973945, 382.1239648}},
      {"113", Record(113, {1}, {400}), Effect::Adds, {-1.5, -1.5, -1.5}},
      // A steady run has no step: the rate forms take their limit, the rate
      // itself (dividing by the step gives 0 / 0 at 0, and nothing at 1e-20).
      {"122 in a steady run", Record(122, {1}, {1.0, 1.07}), Effect::Adds, {0.00231481481481, 0.00231481481481, 0.00231481481481},
       [] { TimeStep = 0.0; }},
      {"122 at the default steady step", Record(122, {1}, {1.0, 1.07}), Effect::Adds,
       {0.00231481481481, 0.00231481481481, 0.00231481481481}, [] { TimeStep = 1e-20; }},
      {"42 in a steady run", Record(42, {}, {0.05, 0.4, 2, 50}), Effect::Adds,
       {0.007674186602, 0.007811326177, 0.007942723018}, [] { TimeStep = 0.0; }},
      {"113 in a steady run", Record(113, {1}, {400}), Effect::Adds, {-1.5, -1.5, -1.5}, [] { TimeStep = 0.0; }},
      {"133 in a steady run", Record(133, {1}, {0.2, 0.4, 400}), Effect::Adds,
       {86.24969026, 90.77434863, 95.5309912}, [] { TimeStep = 0.0; }},
      {"133 with p3 = 0 in a steady run fixes the light", Record(133, {1}, {0.2, 0.4, 0}), Effect::Fixes,
       {88.24969026, 92.77434863, 97.5309912}, [] { TimeStep = 1e-20; }},
      {"6100 without extinction: the surface light", Record(6100, {0}, {}), Effect::Pins, {100, 100, 100}},
      {"6100 one constituent", Record(6100, {1, 1}, {0.2, 0.4}), Effect::Pins,
       {88.24969026, 92.77434863, 97.5309912}},
      {"6100 two constituents", Record(6100, {2, 1, 2}, {0.2, 0.4, 0.4, 0.1}), Effect::Pins,
       {83.94570208, 90.03245226, 96.56054163}},
  };
  return rows;
}

}  // namespace

// Runs each row as the only record on a column that is built once and reset in between. The order
// inside the loop matters: reset, standard values, the row's own set-up, the record, then the
// call.
TEST(WqProcesses, EveryCodeOnAColumn) {
  ExpectCleanChild([] {
    BuildWqColumn();
    for (const ProcessRow& row : Rows()) {
      ResetWqColumn();
      // A step of 100 s with two inner iterations gives dt / n = 50 s for the daily rates and dt n
      // = 200 for code 1.
      TimeStep = 100.0;
      InnerIterMax = 2;
      TimeiWind[0][0] = 2.0;
      // Set again for every row because the one-day rows of code 122 change Volume to 1. It makes
      // J = 1000 x 0.4 = 400.
      for (int c = 1; c <= NoCells; ++c) Volume[c] = 0.4;
      // Comes after the standard values so that it can override them. The test for an empty
      // function is needed: calling an empty std::function throws.
      if (row.setup) row.setup();
      QRecords[0] = row.q;
      // A count of one keeps any other entry of QRecords out of the sums.
      NoQ = 1;
      ConstituentSources();
      for (int c = 1; c <= 3; ++c) {
        const std::string where = std::string(row.name) + ", cell " + std::to_string(c);
        switch (row.effect) {
          case Effect::Adds:
            ExpectClose(where + " Csource", Csource[c], row.v[c - 1]);
            // Cap is 1 after the reset, so an unchanged 1 shows that the process is wholly
            // explicit.
            ExpectClose(where + " Cap", Cap[c], 1.0);
            break;
          case Effect::Fixes:
            // Scaled back by 1e30, so that a failure is reported in the units of the table.
            ExpectClose(where + " fixed value", Csource[c] / 1e30, row.v[c - 1]);
            ExpectClose(where + " Cap", Cap[c], 1e30);
            break;
          case Effect::Pins:
            ExpectClose(where + " pinned value", Csource[c] / 1e30, row.v[c - 1]);
            // Pinning adds to the coefficient where fixing replaces it. The starting 1 is far
            // below the resolution of a double at 1e30, so both forms compare alike here.
            ExpectClose(where + " Cap", Cap[c], 1e30 + 1.0);
            break;
        }
      }
    }
  });
}

// A record of another constituent changes nothing of this one's equation.
TEST(WqProcesses, OnlyTheRecordsOfTheConstituentAct) {
  // The equation being assembled is that of constituent 0, while both records name constituent 1
  // as their last argument.
  ExpectCleanChild([] {
    BuildWqColumn();
    // For constituent 0 this record would add 0.3278 to every cell, as in the table.
    QRecords[0] = Record(1, {}, {0.001}, 1);
    // This one would pin the cells to the surface light with 1e30 in both arrays, so a record
    // applied to the wrong constituent cannot go unnoticed.
    QRecords[1] = Record(6100, {0}, {}, 1);
    NoQ = 2;
    ConstituentSources();
    // Compared exactly, because no term at all may be added, not even a small one.
    for (int c = 1; c <= 3; ++c) CHILD_EXPECT(Csource[c] == 0.0 && Cap[c] == 1.0);
  });
}

// The limiting factors may come out as 0 / 0. Row 230 with a1 = 4 and p2 = 0 is such a case and
// must then use its other factor, 0.25. The rule depends on the order of the operands: std::min
// would return the first one when the comparison is undecided, so it cannot stand in for this
// function.
TEST(WqProcesses, MinimumTakesTheSecondOperandWhenUndecided) {
  const double nan = std::nan("");
  EXPECT_EQ(MinOrSecond(nan, 0.25), 0.25);
  // A NaN in second place is returned, not skipped. It needs isnan because a NaN never equals
  // itself.
  EXPECT_TRUE(std::isnan(MinOrSecond(0.25, nan)));
  EXPECT_EQ(MinOrSecond(0.5, 0.25), 0.25);
  // With three operands the same rule is applied from left to right: the NaN gives way to 0.5, and
  // 0.25 is the smaller of the rest.
  EXPECT_EQ(MinOrSecond(nan, 0.5, 0.25), 0.25);
}

// The bed exchange: from a zero state, per column, with its iteration cap.
TEST(WqProcesses, BedExchangeFromAZeroStart) {
  ExpectCleanChild([] {
    BuildWqColumn();
    // a1 1 feeds the bed; rows 0, 1, 2 hold T, U and the iterate.
    QRecords[0] = Record(2149, {1, 0, 1, 2}, {0.5, 0.01, 1.0, 2.0, 1.0, 0, 0.5, 1.0, 1.0});
    NoQ = 1;
    // Repeats the exchange so that a state which drifts towards infinity or NaN over several calls
    // would show up, not just a bad first result.
    for (int step = 0; step < 20; ++step) {
      ResetWqColumn();
      QRecords[0] = Record(2149, {1, 0, 1, 2}, {0.5, 0.01, 1.0, 2.0, 1.0, 0, 0.5, 1.0, 1.0});
      NoQ = 1;
      ConstituentSources();
      for (int r = 0; r < 3; ++r) CHILD_EXPECT(std::isfinite(BwqBed[r][1]));
      // The exchange must take mass out of the water of the bed cell. The finite check is needed
      // beside the sign, since minus infinity would pass the comparison alone.
      CHILD_EXPECT(std::isfinite(Csource[BedCell]) && Csource[BedCell] < 0.0);
      // Only the cell at the bed takes part in the exchange, so the cells above must keep an exact
      // zero.
      CHILD_EXPECT(Csource[MiddleCell] == 0.0 && Csource[TopCell] == 0.0);
    }
    // The iterate has to leave its zero start and end up positive.
    CHILD_EXPECT(BwqBed[2][1] > 0.0);
  });
}

// Calls the iteration directly, without a column, to pin its starting value and its way out when
// the denominator vanishes.
TEST(WqProcesses, BedExchangeStartAndFlatDenominator) {
  // A start of 0 becomes max(p5 C_F, 1e-30); a denominator not above 1e-30
  // keeps the iterate.
  QRecord flat = Record(2149, {1, 0, 1, 2}, {0.5, 0.01, 1.0, 2.0, 1.0, 0, 0.5, 0.0, 0.0});
  // With p5 = 1.0 and C_F = 3.0 the zero start is raised to max(1.0 x 3.0, 1e-30) = 3.0. The last
  // two parameters are 0 here, where the test above has 1.0, and that leaves the denominator flat.
  const BedExchangeStep z = IterateBedExchange(flat, 1.0, 3.0, 0.0, 0.0, 0.0);
  // The iteration ends in its first step instead of running on to its cap.
  EXPECT_EQ(z.steps, 1);
  // Exact equality holds because the start value is returned without any update.
  EXPECT_EQ(z.Cn, 3.0);
}
