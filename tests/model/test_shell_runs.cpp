// How the tests see a command they ran by sh end: one convention for every
// way they run one, the exit status, or 128 + N and the signal N after a
// death by signal N, as a shell shows it.  Before, a run with its standard
// error kept apart, and the trench's script, gave -1 for every signal.
#include <gtest/gtest.h>

#include <string>

#include "support/child.h"
#include "support/shell_run.h"

using namespace telvo::test;

TEST(ShellRuns, ExitAndDeathBySignalAsAShellShowsThem) {
  struct Case {
    const char* command;
    int status, signal;
    const char* out;
  };
  const Case cases[] = {
      {"echo done", 0, 0, "done\n"},
      {"echo half; exit 3", 3, 0, "half\n"},
      {"echo half; kill -TERM $$", 143, 15, "half\n"},
      {"echo half; kill -KILL $$", 137, 9, "half\n"},
      {"kill -SEGV $$", 139, 11, ""},
  };
  TempDir d, aside;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const EngineRun plain = RunShellCommand(std::string("cd '") + d.path + "' && { " + c.command + "; }");
    const ShellRun kept = RunKeepingErrors(d.path, std::string("{ ") + c.command + "; }", aside.file("err"));
    EXPECT_EQ(plain.status, c.status);
    EXPECT_EQ(plain.signal, c.signal);
    EXPECT_EQ(plain.out, c.out);
    EXPECT_EQ(kept.status, c.status);
    EXPECT_EQ(kept.signal, c.signal);
    EXPECT_EQ(kept.out, c.out);
  }
}
