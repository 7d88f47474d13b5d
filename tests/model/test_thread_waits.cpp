// How the threads of the parallel loops wait: a program started without a
// wait policy of the user's has a short spin in force from its start, in
// the one process the shell started; a policy the user set stays.  Started
// through the dynamic loader (where /proc/self/exe is the loader, not the
// program) the engine runs as from the shell.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/threads.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/shell_run.h"

using namespace telvo;

namespace {

const char* const kClearWaits = "env -u OMP_WAIT_POLICY -u GOMP_SPINCOUNT -u KMP_BLOCKTIME";
const char* const kLoader = "/lib64/ld-linux-x86-64.so.2";

// The probe's output, started with the wait settings cleared, then `env`,
// then `through` (a program that starts it, or ""); `starts` receives the
// number of times the probe's image started.
std::string Probe(const std::string& env, const std::string& through = "", int* starts = nullptr) {
  test::TempDir d;
  const std::string cmd = std::string(kClearWaits) + " PROBE_STARTS='" + d.file("starts") + "' " + env + " " +
                          through + " '" TELVO2_WAITS_PROBE_PATH "' 2>&1";
  const std::string out = test::RunShellCommand(cmd).out;
  if (starts) {
    const std::string lines = test::ReadFile(d.file("starts"));
    *starts = 0;
    for (char c : lines) *starts += c == '\n';
  }
  return out;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(ThreadWaits, ChoiceOfSetting) {
  struct Row {
    const char* set;  // the one variable the environment holds, or ""
    bool applies;
  };
  for (Row r : {Row{"", true}, Row{"OMP_WAIT_POLICY", false}, Row{"GOMP_SPINCOUNT", false},
                Row{"KMP_BLOCKTIME", false}, Row{"OMP_NUM_THREADS", true}}) {
    static const char* only;
    only = r.set;
    EXPECT_EQ(ShortWaitsApply([](const char* name) -> const char* { return std::strcmp(name, only) == 0 ? "1" : nullptr; }),
              r.applies)
        << r.set;
  }
}

// libgomp reads its settings when the program is loaded: its own account
// shows the short spin in force, and the program's image started once (it
// had started itself again through /proc/self/exe), from the shell and
// through the dynamic loader alike.
TEST(ThreadWaits, ShortSpinFromTheOneStart) {
  for (const char* through : {"", kLoader}) {
    if (*through && access(through, X_OK) != 0) continue;
    int starts = -1;
    const std::string out = Probe("", through, &starts);
    EXPECT_EQ(starts, 1) << through << "\n" << out;
    EXPECT_TRUE(Has(out, std::string("OMP_WAIT_POLICY=-\nGOMP_SPINCOUNT=") + kShortWaits[0].value +
                             "\nKMP_BLOCKTIME=" + kShortWaits[1].value + "\n"))
        << through << "\n" << out;
    EXPECT_TRUE(Has(out, std::string("GOMP_SPINCOUNT = '") + kShortWaits[0].value + "'")) << through << "\n" << out;
  }
}

// Any one of the three variables set by the user: nothing is added, and
// libgomp keeps the user's spin.
TEST(ThreadWaits, UsersPolicyStays) {
  struct Row {
    const char* env;
    const char* printed;  // the probe's three lines
    const char* runtime;  // libgomp's account of its spin, or ""
  };
  for (Row r : {Row{"OMP_WAIT_POLICY=active", "OMP_WAIT_POLICY=active\nGOMP_SPINCOUNT=-\nKMP_BLOCKTIME=-\n", ""},
                Row{"GOMP_SPINCOUNT=5", "OMP_WAIT_POLICY=-\nGOMP_SPINCOUNT=5\nKMP_BLOCKTIME=-\n", "GOMP_SPINCOUNT = '5'"},
                Row{"KMP_BLOCKTIME=7", "OMP_WAIT_POLICY=-\nGOMP_SPINCOUNT=-\nKMP_BLOCKTIME=7\n", ""}}) {
    const std::string out = Probe(r.env);
    EXPECT_TRUE(Has(out, r.printed)) << r.env << "\n" << out;
    if (*r.runtime && Has(out, "GOMP_SPINCOUNT = '")) {
      EXPECT_TRUE(Has(out, r.runtime)) << r.env << "\n" << out;
    }
  }
}

// The engine, started without a wait setting from the shell and through the
// dynamic loader, runs its letters: two iterations of the channel on two
// threads.  (Through the loader it had ended with the loader's "missing
// program name", exit 1.)
TEST(ThreadWaits, EngineRunsHoweverStarted) {
  for (const char* through : {"", kLoader}) {
    if (*through && access(through, X_OK) != 0) continue;
    test::TempDir d;
    const test::EngineRun run =
        test::RunChannel(d.path, "UYHWM", "K 1 2 50000\nF 206 2\n", std::string(kClearWaits) + " " + through);
    EXPECT_EQ(run.status, 0) << through << "\n" << run.out;
    EXPECT_TRUE(Has(test::ReadFile(d.file("boogie")), "Iter: 2,")) << through << "\n" << run.out;
    EXPECT_FALSE(test::ReadFile(d.file("result")).empty()) << through;
  }
}
