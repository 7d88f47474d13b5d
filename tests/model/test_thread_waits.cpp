// How the threads of the parallel loops wait: a program started without a
// wait policy of the user's starts itself again with a short spin, which the
// OpenMP runtime then has in force; a policy the user set stays.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/threads.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;

namespace {

// The probe's output, started with the wait settings cleared and then `env`.
std::string Probe(const std::string& env) {
  const std::string cmd = "env -u OMP_WAIT_POLICY -u GOMP_SPINCOUNT -u KMP_BLOCKTIME " + env +
                          " '" TELVO2_WAITS_PROBE_PATH "' 2>&1";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
  }
  return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(ThreadWaits, ChoiceOfSetting) {
  struct Row {
    const char* set;  // the one variable the environment holds, or ""
    bool adds;
  };
  for (Row r : {Row{"", true}, Row{"OMP_WAIT_POLICY", false}, Row{"GOMP_SPINCOUNT", false},
                Row{"KMP_BLOCKTIME", false}, Row{"OMP_NUM_THREADS", true}}) {
    static const char* only;
    only = r.set;
    const WaitSetting* w =
        WaitSettingToAdd([](const char* name) -> const char* { return std::strcmp(name, only) == 0 ? "1" : nullptr; });
    ASSERT_EQ(w != nullptr, r.adds) << r.set;
    if (w) {
      EXPECT_STREQ(w->name, "GOMP_SPINCOUNT");
      EXPECT_STREQ(w->value, kWaitSpinRounds);
    }
  }
}

// The probe program starts as the engine does.  libgomp reads its settings
// when it is loaded: its own account shows the short spin in force.
TEST(ThreadWaits, ProgramStartsWithShortSpin) {
  const std::string out = Probe("");
  EXPECT_TRUE(Has(out, std::string("GOMP_SPINCOUNT=") + kWaitSpinRounds + "\n")) << out;
  EXPECT_TRUE(Has(out, "OMP_WAIT_POLICY=-\n")) << out;
  if (Has(out, "GOMP_SPINCOUNT = '")) {
    EXPECT_TRUE(Has(out, std::string("GOMP_SPINCOUNT = '") + kWaitSpinRounds + "'")) << out;
  }
}

TEST(ThreadWaits, UsersPolicyStays) {
  const std::string active = Probe("OMP_WAIT_POLICY=active");
  EXPECT_TRUE(Has(active, "OMP_WAIT_POLICY=active\nGOMP_SPINCOUNT=-\nKMP_BLOCKTIME=-\n")) << active;
  const std::string spin = Probe("GOMP_SPINCOUNT=5");
  EXPECT_TRUE(Has(spin, "OMP_WAIT_POLICY=-\nGOMP_SPINCOUNT=5\nKMP_BLOCKTIME=-\n")) << spin;
  if (Has(spin, "GOMP_SPINCOUNT = '")) {
    EXPECT_TRUE(Has(spin, "GOMP_SPINCOUNT = '5'")) << spin;
  }
}

// The engine itself, started without a wait setting, starts again and runs
// its letters: two iterations of the channel on two threads.
TEST(ThreadWaits, EngineRunsAfterStartingAgain) {
  test::TempDir d;
  const test::EngineRun run = test::RunChannel(d.path, "UYHWM", "K 1 2 50000\nF 206 2\n",
                                               "env -u OMP_WAIT_POLICY -u GOMP_SPINCOUNT -u KMP_BLOCKTIME");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Has(test::ReadFile(d.file("boogie")), "Iter: 2,")) << run.out;
  EXPECT_FALSE(test::ReadFile(d.file("result")).empty());
}
