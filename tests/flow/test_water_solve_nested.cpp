// WaterSolve on a grid with a nested block: the nested-block coupling runs
// where a refusal stood until it was built, and "F 261" chooses which
// feedback acts on the parent cells.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "flow/water_solve.h"
#include "model/model.h"
#include "nested_channel.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// One outer iteration from U = 1 everywhere.  Without k and epsilon
// ("F 24" 4) the pressure correction is the last step that writes NestFlux.
const char* kRun = "K 1 1 50000\nG 18 1.0 0.0 0.0 0.0 0.001 0.0001\nF 24 4\n";

// Runs the driver in `dir` and writes U of every cell to its file "u".
std::string RunNested(const std::string& dir, const std::string& f261) {
  return ExpectCleanChild(dir, [&f261] {
    BuildNestedChannel(kRun + f261);
    for (int e = 1; e <= NoNestEntries; ++e) NestFlux[e] = 1e9;
    WaterSolve();
    CHILD_EXPECT(ErrorFlag == 0);
    // The fluxes of the pressure correction: in through the west edge, out
    // through the east edge, balanced over the nested block.  The donors
    // alone (the U equation's, from the start values) give +-0.5 m3/s through
    // every west and east face; the pressure correction averages them with
    // the edge cells' own velocities after the momentum solve.
    double in = 0.0, out = 0.0;
    bool donorsOnly = true;
    for (int e = 1; e <= NoNestEntries; ++e) {
      const char s = EntrySide(e);
      if (s == 'w') CHILD_EXPECT(NestFlux[e] > 0.0);
      if (s == 'e') CHILD_EXPECT(NestFlux[e] < 0.0);
      if (s == 'w' || s == 'e') donorsOnly = donorsOnly && std::fabs(std::fabs(NestFlux[e]) - 0.5) < 1e-9;
      (NestFlux[e] > 0 ? in : out) += NestFlux[e];
    }
    CHILD_EXPECT(!donorsOnly);
    CHILD_EXPECT(in > 0.1 && in < 10.0);
    CHILD_EXPECT(std::fabs(in + out) <= 1e-12 * in);
    if (FILE* f = std::fopen("u", "w")) {
      for (int c = 1; c <= NoCells; ++c) std::fprintf(f, "%.17g\n", Cvelx[c]);
      std::fclose(f);
    }
  });
}

TEST(WaterSolveNested, CouplesTheNestedBlockAndItsParent) {
  struct Row {
    const char* f261;
    bool sameAsNone;  // the parent cells are left alone
  };
  const Row rows[] = {
      {"", true},
      {"F 261 10 0.5\n", true},  // the nearest-cell map only
      {"F 261 2 1.0\n", false},
      {"F 261 12 0.5\n", false},
      {"F 261 18 0.5\n", false},
  };
  TempDir none;
  RunNested(none.path, "");
  const std::string plain = ReadFile(none.file("u"));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.f261);
    TempDir d;
    const std::string log = RunNested(d.path, r.f261);
    EXPECT_EQ(log.find("is not available yet"), std::string::npos) << log;
    EXPECT_NE(log.find("Iter: 1, Resid: "), std::string::npos) << log;
    const std::string u = ReadFile(d.file("u"));
    EXPECT_EQ(u.size() > 0, true);
    EXPECT_EQ(u == plain, r.sameAsNone);
  }
}

}  // namespace
