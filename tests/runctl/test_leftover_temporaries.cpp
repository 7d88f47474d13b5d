// What the next run removes of a killed run's temporaries, as a user meets
// it: only a temporary that bears the writer's own mark, never a copy the
// user named by a date.  Before, `result.tmp-2024-12` and the like were
// taken for a killed run's and removed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "model/output_file.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

enum class Fate { Removed, KeptAndTold, Kept };

}  // namespace

// Each name in a copy of the channel, the engine started as a shell starts
// it: a temporary of the engine's own form whose process is gone is removed
// and told; the form of an older engine (numbers, no mark), which is also
// the form of many a dated copy, stays and is told; anything else stays
// without a word.
TEST(LeftoverTemporaries, OnlyTheEnginesOwnMarkIsRemoved) {
  const long dead = std::stol(NumberOfNoProcess());
  struct Case {
    std::string name;
    Fate fate;
  };
  const Case cases[] = {
      {TemporaryName("unstruc", dead, 0), Fate::Removed},
      {TemporaryName("result", dead, 3), Fate::Removed},
      {TemporaryName("koordina.t", dead, 12), Fate::Removed},
      // A user's copies named by a date.
      {"result.tmp-2024-12", Fate::KeptAndTold},
      {"unstruc.tmp-2023-11", Fate::KeptAndTold},
      {"result.tmp-2024-6", Fate::KeptAndTold},
      {"timeo.tmp-1999-3", Fate::KeptAndTold},
      // What a killed run of an older engine left: it cannot be told from
      // those.
      {"unstruc.tmp-" + std::to_string(dead) + "-0", Fate::KeptAndTold},
      {"result.tmp-2024-06", Fate::Kept},
      {"unstruc.tmp-20240101-1", Fate::Kept},
      {"notes.tmp-7-1.telvo2", Fate::Kept},
      {"control.tmp-7-1.telvo2", Fate::Kept},
      {"result.tmp-7-1.telvo2.bak", Fate::Kept},
      {"result.tmp-07-1.telvo2", Fate::Kept},
  };
  TempDir d;
  CopyChannel(d.path, "U");
  for (const Case& c : cases) WriteFile(d.file(c.name), "mine, " + c.name + "\n");
  // A name whose number is a running process's stays without a word (that
  // process may be writing it), and on a busy machine 1999 or 2024 may be
  // one.  Where a process-id namespace can be made (root), the engine runs
  // in a fresh one, alone.
  const bool alone = std::system("unshare --pid --fork true 2>/dev/null") == 0;
  const EngineRun r = RunEngine(d.path, alone ? "unshare --pid --fork" : "");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(LineOf(log, 1), "TELVO 2 2011 output file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = std::to_string(("mine, " + c.name + "\n").size());
    const std::string removed = "Removed '" + c.name + "' (" + bytes + " bytes), a temporary that a killed run left\n";
    const std::string told = "Warning: '" + c.name + "' (" + bytes +
                             " bytes) may be a temporary that a killed run of an older engine left, or a copy of "
                             "yours: it is left as it is\n";
    EXPECT_EQ(FileExists(d.file(c.name)), c.fate != Fate::Removed);
    if (c.fate != Fate::Removed) {
      EXPECT_EQ(ReadFile(d.file(c.name)), "mine, " + c.name + "\n");
    }
    EXPECT_EQ(Count(log, removed), c.fate == Fate::Removed ? 1 : 0);
    EXPECT_EQ(Count(log, told), c.fate == Fate::KeptAndTold ? 1 : 0);
    EXPECT_EQ(Count(log, "'" + c.name + "'"), c.fate == Fate::Kept ? 0 : 1);
  }
}
