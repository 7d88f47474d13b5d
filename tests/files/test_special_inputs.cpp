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

// A name that is there and cannot be read is no missing file: only a name
// that does not exist at all makes a new case (`control`) or is skipped (an
// optional input).  Each is refused with the system's reason, the code of
// its reader, and no file is made or replaced: before, a `control` linked to
// itself was replaced by "no values given", a dangling link made that file
// at its far end, a `control` or `unstruc` whose read fails was taken as
// ended (exit 0 for `control`), and a dangling `koordina` was skipped.
TEST(SpecialInputs, NamesThatCannotBeReadAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    const char* file;
    const char* linkTo;  // the link put in the file's place
    const char* letters;
    const char* extra;  // control lines
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"control linked to itself", "control", "control", "X", "", 252,
       "Error, cannot open file 'control' (Too many levels of symbolic links)"},
      {"control linked to no file", "control", "control.flow", "X", "", 252,
       "Error, cannot open file 'control' (a link to 'control.flow', which does not exist)"},
      {"control whose read fails", "control", "/proc/self/mem", "X", "", 252,
       "Error, cannot open file 'control' (Input/output error)"},
      {"unstruc whose read fails", "unstruc", "/proc/self/mem", "UYH", "", 1,
       "Error reading unstruc file: cannot open file 'unstruc' (Input/output error)"},
      {"koordina linked to no file", "koordina", "koordina.t", "UYH", "", 1,
       "Error reading koordina file: cannot open file 'koordina' (a link to 'koordina.t', which does not exist)"},
      {"resultb whose read fails", "resultb", "/proc/self/mem", "UR", "F 48 15\n", 1,
       "Error reading 'resultb' file: cannot read 'resultb' (Input/output error)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    CopyChannel(d.path, c.letters, c.extra);
    WriteFile(d.file("result"), "the result of an earlier run\n");
    const std::string unstruc = ReadFile(d.file("unstruc"));
    std::remove(d.file(c.file).c_str());
    ASSERT_EQ(symlink(c.linkTo, d.file(c.file).c_str()), 0);
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.out, c.message + "\n");
    EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), c.message);
    // The link is as it was, and nothing was made at its far end.
    struct stat st;
    EXPECT_TRUE(lstat(d.file(c.file).c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    if (c.linkTo[0] != '/' && c.linkTo != std::string(c.file)) {
      EXPECT_FALSE(FileExists(d.file(c.linkTo)));
    }
    if (std::string(c.file) != "unstruc") {
      EXPECT_EQ(ReadFile(d.file("unstruc")), unstruc);
    }
    EXPECT_EQ(ReadFile(d.file("result")), "the result of an earlier run\n");
  }
}

// The same for files the user may not read, run as a user whose rights the
// permission bits bind (root's do not).
TEST(SpecialInputs, FilesWithoutReadPermissionAreRefused) {
  const struct {
    const char* file;
    int status;
    std::string message;
  } cases[] = {
      {"control", 252, "Error, cannot open file 'control' (Permission denied)"},
      {"koordina", 1, "Error reading koordina file: cannot open file 'koordina' (Permission denied)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir d;
    CopyChannel(d.path, "UYH");
    const std::string kept = ReadFile(d.file(c.file));
    ASSERT_EQ(chmod(d.file(c.file).c_str(), 0200), 0);
    bool started = false;
    const EngineRun r = RunEngineAsUser(d.path, &started);
    if (!started) GTEST_SKIP() << "cannot run the engine as another user here";
    EXPECT_EQ(r.status, c.status) << r.out;
    EXPECT_EQ(r.out, c.message + "\n");
    ASSERT_EQ(chmod(d.file(c.file).c_str(), 0644), 0);
    EXPECT_EQ(ReadFile(d.file(c.file)), kept);
  }
}
