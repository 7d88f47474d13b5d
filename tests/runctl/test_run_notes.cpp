// What a run that does other than a user may think says of itself: "K 1" 0
// computes nothing, and M (or a sediment run, S) writes the start field as
// `result`.  That may be
// what the user wants, so the run ends with 0, but `boogie` and the
// terminal say it.
#include <gtest/gtest.h>

#include <string>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/shell_run.h"

using namespace telvo::test;

TEST(RunNotes, NoIterationIsSaid) {
  const std::string note = "K 1 is 0: no iteration; result holds the start field\n";
  // The sediment run (S): "K 1" counts its time steps; with 0 it rewrites
  // `result` from the start field and writes the bed files all the same.
  const std::string sediment = "F 37 1\nF 64 30\nF 255 2\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n";
  const struct {
    std::string letters, k1;
    int notes;
  } cases[] = {{"UYHWM", "K 1 0 50000\n", 1},
               {"UYHWM", "K 1 1 50000\n", 0},
               {"USX", sediment + "K 1 0 50000\n", 1},
               {"USX", sediment + "K 1 1 50000\n", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters + " " + c.k1);
    TempDir d;
    CopyChannel(d.path, c.letters, c.k1);
    // The engine started as a shell starts it.
    TempDir aside;
    const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
    const std::string& err = r.err;
    EXPECT_EQ(r.status, 0) << err;
    EXPECT_EQ(Count(err, note), c.notes) << err;
    EXPECT_EQ(Count(ReadFile(d.file("boogie")), note), c.notes);
    EXPECT_TRUE(FileExists(d.file("result")));
  }
}
