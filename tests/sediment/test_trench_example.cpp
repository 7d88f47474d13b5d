// The bundled trench case (examples/trench) through its own script, cut to
// its first 20 minutes: the flow stage builds the cells from `koordina`, the
// sediment stage moves the bed, and the script prints the bed along the
// centre line and a sediment balance that closes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/child.h"
#include "support/flow_runs.h"
#include "support/shell_run.h"

using namespace telvo::test;

namespace {

const std::string TrenchExampleCase = std::string(TELVO2_SOURCE_DIR) + "/examples/trench/";

// `sh run ENGINE` in dir: exit status and what it prints.
EngineRun RunScript(const std::string& dir) {
  return RunShellCommand("cd '" + dir + "' && sh ./run '" + EnginePath() + "' 2>&1");
}

TEST(TrenchExample, TheScriptRunsBothStages) {
  TempDir d;
  for (const char* f : {"control.flow", "cyclic", "koordina", "unstruc", "run"})
    WriteFile(d.file(f), ReadFile(TrenchExampleCase + f));
  std::string sediment = ReadFile(TrenchExampleCase + "control.sediment");
  const size_t at = sediment.find("K 1 900 ");
  ASSERT_NE(at, std::string::npos);
  sediment.replace(at, 8, "K 1 20 ");
  WriteFile(d.file("control.sediment"), sediment);
  const EngineRun r = RunScript(d.path);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> out = Lines(r.out);
  ASSERT_EQ(out.size(), 4u + 2u + 200u + 2u) << r.out;
  EXPECT_EQ(out[0], "flow stage: cells from koordina, steady flow over the initial bed");
  EXPECT_EQ(out[4], "bed along the centre line after 15 h (m)");
  EXPECT_EQ(out[206], "sediment balance after 15 h (kg)");
  // x, initial bed, bed of the 200 columns of 0.1 m: the inflow end keeps
  // its bed, the trench's upstream slope fills first, its bottom lies at
  // -0.15 m.
  double upstream = 0.0, slope = 0.0;
  for (int i = 0; i < 200; ++i) {
    const std::vector<double> v = NumbersIn(out[6 + i]);
    ASSERT_EQ(v.size(), 3u) << out[6 + i];
    EXPECT_NEAR(v[0], 0.05 + 0.1 * i, 1e-9);
    if (v[0] > 7.0 && v[0] < 9.0) {
      EXPECT_NEAR(v[1], -0.15, 1e-9);
    }
    if (v[0] < 2.0) upstream = std::max(upstream, std::fabs(v[2] - v[1]));
    if (v[0] > 5.0 && v[0] < 6.5) slope += v[2] - v[1];
  }
  EXPECT_LT(upstream, 0.001);
  EXPECT_GT(slope, 0.005);
  // inflow = bed + outflow + suspended + defect, the defect within 0.1 %.
  double in, bed, outflow, suspended, defect, percent;
  ASSERT_EQ(std::sscanf(out[207].c_str(), " inflow %lf = bed %lf + outflow %lf + suspended %lf + defect %lf (%lf %%)",
                        &in, &bed, &outflow, &suspended, &defect, &percent),
            6)
      << out[207];
  // 20 minutes of the eight level groups' sand, each group's volume
  // concentration times its discharge and 2650 kg/m3: 34.27 kg, a mean of
  // about 0.29 g per kg of the 99.5 kg/s of water.
  EXPECT_NEAR(in, 34.3, 1.5);
  EXPECT_GT(bed, 0.0);
  EXPECT_GT(outflow, 0.5 * in);
  EXPECT_LT(std::fabs(defect), 0.001 * in);
  EXPECT_LT(std::fabs(percent), 0.1);
  std::printf("%s\n", out[207].c_str());
}

}  // namespace
