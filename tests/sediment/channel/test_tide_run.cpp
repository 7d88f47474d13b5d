// A tide in a sediment run on the channel: the converged flow of
// examples/channel (5 m3/s in through the 50 west faces of group 1, out
// through the 50 east faces of group 2, 0.2 m2 each, 5 of them on bottom
// cells) read back by letter R; sand of 0.2 mm on a two-layer bed ("F 37" 1)
// that does not move ("F 255" 2); twenty steps of 10 s with 20 flow
// iterations each.  `timei` takes both groups from 5 m3/s through 0 at 30 s
// to -5 m3/s at 60 s and holds them there: the west group brings sand at
// 0.0005 while it flows in and ebbs from 30 s on, the east group floods with
// clear water.  The run is made once, in a child that keeps every step's
// figures; the tests read them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/model.h"
#include "runctl/startup.h"
#include "sediment/morphology_tsc.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

namespace {

constexpr int Steps = 20;
constexpr double Density = 2.65, StepLength = 10.0;

const char* const TideLines =
    "F 37 1\nF 64 30\nF 255 2\nF 33 10 20\nS 1 0.0002 0.025\nN 0 1 1.0\nK 1 20 50000\nF 1 E\n";

// J rows give the sand of the inflow group (and the time step), the D rows
// that fill them the discharges of groups 1 and 2.
const char* const TideSeries =
    "J 0 0 5 0 0 10 0.0005\nJ 60 0 -5 0 0 10 0.0005\nJ 10000 0 -5 0 0 10 0.0005\n"
    "D 0 5 5 0 0 0 0 0 0 0\nD 60 -5 -5 0 0 0 0 0 0 0\nD 10000 -5 -5 0 0 0 0 0 0 0\n";

// Both groups' discharge at time t, kg/s.
double Tide(double t) { return 1000.0 * (t < 60.0 ? 5.0 - t / 6.0 : -5.0); }

// One step as the child saw it at its end: the time, the outflow it booked,
// the outflow the concentration of the cells behind the leaving group's
// faces gives with the group's water (shared by face area), and the water
// balance of the bed columns at the west and at the east faces.
struct Step {
  double time = NAN, booked = NAN, beside = NAN, west = NAN, east = NAN;
};

// What leaves through the faces of group g in one step at discharge |Q|.
double CarriedOut(int g, double Q) {
  using namespace telvo;
  const DischargeGroup& d = DischargeGroups[g];
  double area = 0.0, mass = 0.0;
  for (int n = 0; n < d.NoSurfaces; ++n) area += Fareas[d.Surfaces[n]];
  for (int n = 0; n < d.NoSurfaces; ++n) {
    const int f = d.Surfaces[n], c = Fcell1[f] ? Fcell1[f] : Fcell2[f];
    mass += Cconc[1][c] * std::fabs(Q) * Fareas[f] / area * TimeStep * SedimentDensity;
  }
  return mass;
}

// Σ `Bdischarge` over the bed columns of the bottom cells behind group g.
double ColumnWater(int g) {
  using namespace telvo;
  const DischargeGroup& d = DischargeGroups[g];
  double sum = 0.0;
  for (int n = 0; n < d.NoSurfaces; ++n) {
    const int f = d.Surfaces[n], c = Fcell1[f] ? Fcell1[f] : Fcell2[f];
    if (Ccellb[c] == 0) sum += Bdischarge[Ccolumn[c]];
  }
  return sum;
}

double BookedSoFar = 0.0;
FILE* StepFile = nullptr;

void KeepStep() {
  using namespace telvo;
  const double Q = Tide(stime);
  const double booked = SizeOutflowMass[1] - BookedSoFar;
  BookedSoFar = SizeOutflowMass[1];
  // The east group takes the water out until the tide turns, then the west.
  const double beside = Q > 0.0 ? CarriedOut(2, Q) : Q < 0.0 ? CarriedOut(1, Q) : 0.0;
  std::fprintf(StepFile, "%.17g %.17g %.17g %.17g %.17g\n", stime, booked, beside, ColumnWater(1), ColumnWater(2));
}

class TideRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir = std::make_unique<TempDir>();
    if (!FileExists(TELVO_CHANNEL_RESULT)) return;
    CopyChannel(dir->path, "URS", TideLines);
    WriteFile(dir->file("result"), ReadFile(TELVO_CHANNEL_RESULT));
    WriteFile(dir->file("timei"), TideSeries);
    ExpectCleanChild(dir->path, [] {
      using namespace telvo;
      StepFile = std::fopen("steps", "w");
      CHILD_EXPECT(StepFile != nullptr);
      MorphologyStepHook = KeepStep;
      StartEngine();
      WaitForInitialRun();
      CHILD_EXPECT(ErrorFlag == 0 && InitialRunEndedEarly == 0);
      CHILD_EXPECT(std::fclose(StepFile) == 0);
    });
    for (const std::string& line : Lines(ReadFile(dir->file("steps")))) {
      const std::vector<double> v = NumbersIn(line);
      if (v.size() == 5) steps.push_back(Step{v[0], v[1], v[2], v[3], v[4]});
    }
  }
  static void TearDownTestSuite() { dir.reset(); }

  static bool Ran() {
    if (!FileExists(TELVO_CHANNEL_RESULT))
      ADD_FAILURE() << TELVO_CHANNEL_RESULT << " is missing: run these checks through ctest (ChannelResultFixture)";
    return (int)steps.size() == Steps;
  }

  static inline std::unique_ptr<TempDir> dir;
  static inline std::vector<Step> steps;
};

// Every step books as outflow what the concentration of the cells beside
// the leaving group's faces carries out with its water: the east group's
// until the tide turns, nothing at slack water, the west group's on the
// ebb.  The bed columns at those faces hand the same water out (and the
// flooding east group's water in), so the sediment carried out does not
// settle in their bed.
TEST_F(TideRun, TheEbbTakesOutTheSedimentBesideIt) {
  ASSERT_TRUE(Ran()) << steps.size() << " steps\n" << ReadFile(dir->file("boogie"));
  double ebb = 0.0;
  for (int k = 0; k < Steps; ++k) {
    const Step& s = steps[k];
    SCOPED_TRACE(s.time);
    const double Q = Tide(s.time);
    EXPECT_NEAR(s.time, StepLength * (k + 1), 1e-9);
    EXPECT_NEAR(s.booked, s.beside, 1e-9 * s.beside + 1e-12);
    // A tenth of the water passes the faces of the bottom cells.
    EXPECT_NEAR(s.west, 0.1 * Q, 1e-9 * 5000);
    EXPECT_NEAR(s.east, -0.1 * Q, 1e-9 * 5000);
    if (Q < 0.0) {
      EXPECT_GT(s.booked, 1.0);
      ebb += s.booked;
    }
  }
  std::printf("carried out on the ebb: %.3f kg\n", ebb);
}

// The balance of the "F 1" E table closes at every step: what came in, less
// what went out, is what the suspension and the bed layers hold.  Only the
// west group's flood brings sand: (3333.3 + 1666.7) kg/s for 10 s at 0.0005
// x 2.65 kg per kg.  Twenty flow iterations a step keep the flow's
// continuity close enough for a defect below 0.02 % of what the run turns
// over (2150 kg: in, out, suspended and the bed layers' change) at every
// step; the ebb's sediment, booked nowhere and settled in the bed, left
// 264 kg (15 %) unaccounted for after the twenty steps.
TEST_F(TideRun, TheBalanceClosesThroughTheTurn) {
  ASSERT_TRUE(Ran());
  const std::string log = ReadFile(dir->file("boogie"));
  std::vector<std::vector<double>> rows;
  for (size_t at = log.find("Size     Inflow"); at != std::string::npos; at = log.find("Size     Inflow", at + 1))
    rows.push_back(NumbersIn(log.substr(log.find('\n', at) + 1, 200)));
  ASSERT_EQ(rows.size(), (size_t)Steps);
  // Size, Inflow, Outflow, Suspension1, Suspension2, BedLayerCh,
  // Bedchange, Defect, Def,PST.
  for (const std::vector<double>& r : rows) ASSERT_EQ(r.size(), 9u);
  const std::vector<double>& last = rows.back();
  const double turnover = last[1] + std::fabs(last[2]) + last[4] + std::fabs(last[5]);
  for (const std::vector<double>& r : rows) EXPECT_LT(std::fabs(r[1] - r[2] - r[4] - r[5]), 2e-4 * turnover) << r[7];
  EXPECT_NEAR(last[1], 5000.0 * StepLength * 0.0005 * Density, 1e-3);
  EXPECT_GT(last[2], 0.2 * last[4]);
  std::printf("in %g kg, out %g kg, bed layers %g kg, suspended %g kg, defect %g kg (%g %%)\n", last[1], last[2],
              last[5], last[4], last[1] - last[2] - last[4] - last[5], last[8]);
}

}  // namespace
