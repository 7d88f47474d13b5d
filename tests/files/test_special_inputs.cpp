// Inputs that are not regular files: a FIFO or a device in the place of
// `control`, `unstruc`, `koordina`, `timei` or `resultb` is refused at once,
// naming it, with exit 1; before, the engine waited for ever on a FIFO's
// writer (or read a device without end).  /dev/null is the one device taken: an empty file.
// The runs are started under `timeout` so that an engine that waits fails
// the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

enum class Kind { Fifo, Device };

struct SpecialCase {
  const char* file;
  Kind kind;
  std::string letters;
  std::string extra;  // control lines
};

// The device read by a reader that is not refused would wait: the master of
// a new pseudo-terminal has nothing to read.
const char* const kDevice = "/dev/ptmx";

}  // namespace

TEST(SpecialInputs, FifosAndDevicesAreRefusedAtOnce) {
  const SpecialCase cases[] = {
      {"control", Kind::Fifo, "X", ""},
      {"control", Kind::Device, "X", ""},
      {"unstruc", Kind::Fifo, "UYHWM", ""},
      {"koordina", Kind::Fifo, "UYHWM", ""},
      {"koordina", Kind::Device, "UYHWM", ""},
      {"timei", Kind::Fifo, "UWM", "F 33 10 1\nK 1 1 50000\n"},
      {"resultb", Kind::Fifo, "UR", "F 48 15\n"},
  };
  for (const SpecialCase& c : cases) {
    if (c.kind == Kind::Device && access(kDevice, R_OK) != 0) continue;
    const std::string what = c.kind == Kind::Fifo ? "a FIFO" : "a device";
    SCOPED_TRACE(std::string(c.file) + " as " + what);
    TempDir d;
    CopyChannel(d.path, c.letters, c.extra);
    const std::string unstruc = ReadFile(d.file("unstruc"));
    WriteFile(d.file("result"), "the result of an earlier run\n");
    const std::string path = d.file(c.file);
    std::remove(path.c_str());
    if (c.kind == Kind::Fifo)
      ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    else
      ASSERT_EQ(symlink(kDevice, path.c_str()), 0);
    const EngineRun r = RunEngine(d.path, "timeout 60");
    const std::string reason =
        "Error reading " + std::string(c.file) + " file: '" + c.file + "' is " + what + ", not a regular file";
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_EQ(r.out, reason + "\n");
    EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), reason);
    if (std::string(c.file) != "unstruc") {
      EXPECT_EQ(ReadFile(d.file("unstruc")), unstruc);
    }
    EXPECT_EQ(ReadFile(d.file("result")), "the result of an earlier run\n");
  }
}

// /dev/null reads as an empty file: a `control` linked to it sets nothing
// (no run letters, as "no values given"), an empty `timei` gives no rows.
TEST(SpecialInputs, DevNullIsAnEmptyInput) {
  TempDir d;
  ASSERT_EQ(symlink("/dev/null", d.file("control").c_str()), 0);
  const EngineRun r = RunEngine(d.path, "timeout 60");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, " Initial run finished       \n");
}
