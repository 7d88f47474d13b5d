// What a run that does other than a user may think says of itself: "K 1" 0
// computes nothing, and M (or a sediment run, S) writes the start field as
// `result`.  That may be
// what the user wants, so the run ends with 0, but `boogie` and the
// terminal say it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

// The engine started in `dir` as a shell starts it; its standard error (its
// standard output dropped) and its exit status.
std::string EngineStandardError(const std::string& dir, int* status) {
  FILE* p = popen(("cd '" + dir + "' && '" + EnginePath() + "' 2>&1 >/dev/null").c_str(), "r");
  std::string err;
  if (!p) return err;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) err.append(buf, n);
  const int s = pclose(p);
  *status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
  return err;
}

}  // namespace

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
    int status = -1;
    const std::string err = EngineStandardError(d.path, &status);
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(Count(err, note), c.notes) << err;
    EXPECT_EQ(Count(ReadFile(d.file("boogie")), note), c.notes);
    EXPECT_TRUE(FileExists(d.file("result")));
  }
}
