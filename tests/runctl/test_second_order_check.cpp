// Second-order schemes are refused at the start of a computation until their
// coefficient passes exist: the run letters C, S and W and the three compute
// entries.
#include <gtest/gtest.h>

#include <string>

#include "model/model.h"
#include "runctl/compute_threads.h"
#include "support/child.h"
#include "support/engine_stage.h"

using namespace telvo::test;

namespace {

// Puts second-order flags into the control text and checks the refusal along two paths: the whole
// engine run on a copy of the bundled channel, judged by exit status, terminal output and
// `boogie`, and a compute entry called directly in a child process, judged by the message text and
// the busy flags. The refusal texts carry no line end because the message text is compared bare,
// while output and log add it.
const std::string kCase = std::string(TELVO2_SOURCE_DIR) + "/examples/channel/";
const std::string kK6 = "Error: K 6 second-order upwind scheme is not available yet";
const std::string kF63 = "Error: F 63 second-order upwind scheme is not available yet";

// The bundled channel with other run letters and extra lines.
void CopyChannel(const TempDir& d, const std::string& letters, const std::string& extra) {
  std::string control = ReadFile(kCase + "control");
  const size_t at = control.find("F 2 UYH\n");
  ASSERT_NE(at, std::string::npos);
  // 8 is the length of "F 2 UYH\n" with its line end, so the whole line is swapped.
  control.replace(at, 8, "F 2 " + letters + "\n");
  WriteFile(d.file("control"), control + extra);
  for (const char* f : {"unstruc", "koordina"}) WriteFile(d.file(f), ReadFile(kCase + f));
}

TEST(SecondOrderCheck, RunLettersRefuseBeforeTheComputation) {
  struct Row {
    const char* letters;
    const char* extra;
    std::string refusal;  // empty: the run goes through
  };
  // With both flags set K 6 is the one reported; a K 6 line of zeros alone refuses nothing.
  const Row rows[] = {
      {"UW", "K 6 1 0 0 0 0 0\n", kK6},
      {"UW", "F 63 1\n", kF63},
      {"US", "K 6 0 0 0 0 0 1\nF 63 1\n", kK6},
      {"UC", "F 63 1\n", kF63},
      {"UW", "K 6 0 0 0 0 0 0\n", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.letters) + " " + r.extra);
    TempDir d;
    CopyChannel(d, r.letters, r.extra);
    const EngineRun run = RunEngine(d.path);
    const std::string log = ReadFile(d.file("boogie"));
    if (r.refusal.empty()) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, " Initial run finished       \n");
      EXPECT_EQ(log.find("second-order"), std::string::npos);
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.out, r.refusal + "\n");
      // The refusal must be the log's last line, so nothing may be logged after it.
      EXPECT_TRUE(EndsWith(log, r.refusal + "\n")) << log;
    }
  }
}

TEST(SecondOrderCheck, ComputeEntriesRefuseAndGiveBackTheGuard) {
  using Entry = void (*)(void*);
  for (Entry e : {telvo::WaterFlowThread, telvo::SedimentThread, telvo::WaterQualityThread}) {
    TempDir d;
    const std::string log = ExpectCleanChild(d.path, [e] {
      StartUpToAllocation("K 6 0 0 1 0 0 0\n");
      e(nullptr);
      CHILD_EXPECT(telvo::GetMessageText() == kK6);
      CHILD_EXPECT(telvo::ComputationRunning == 0);
      // Every entry is checked against all three busy flags, not just its own.
      CHILD_EXPECT(telvo::WaterflowBusy == 0 && telvo::SedimentBusyFlag == 0 && telvo::WqBusyFlag == 0);
    });
    EXPECT_TRUE(EndsWith(log, kK6 + "\n")) << log;
  }
}

}  // namespace
