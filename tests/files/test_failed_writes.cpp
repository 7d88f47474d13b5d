// Files the engine cannot write: a full disk leaves the old files as they
// were, and every output that cannot be opened or written ends the run with
// -3, the file's name and the system's reason on the terminal and in
// `boogie`.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

// The channel's grid file is 567 KB and its result 423 KB: under a file-size
// limit of 100 KB (`ulimit -f` in the shell that starts the engine) neither
// fits.  Limit 0 leaves no room even for the log.
TEST(FailedWrites, FileSizeLimitKeepsTheOldFileAndSaysWhichFailed) {
  struct Case {
    const char* letters;
    long limit;
    const char* file;     // the file that must stay as it was
    const char* message;  // the reason, on the terminal and in boogie
  };
  const Case cases[] = {
      {"UYH", 100 * 1024, "unstruc", "cannot write file 'unstruc': File too large"},
      {"UYM", 100 * 1024, "result", "cannot write file 'result': File too large"},
      {"UYH", 0, "unstruc", "cannot write file 'boogie': File too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " " + std::to_string(c.limit));
    TempDir d;
    CopyChannel(d.path, c.letters);
    if (std::string(c.file) == "result") WriteFile(d.file("result"), "the result of an earlier run\n");
    const std::string before = ReadFile(d.file(c.file));
    const EngineRun r = RunEngineWithFileLimit(d.path, c.limit);
    EXPECT_EQ(r.status, 253);
    EXPECT_EQ(LastLine(r.out), c.message) << r.out;
    EXPECT_TRUE(ReadFile(d.file(c.file)) == before) << c.file << " changed";
    EXPECT_TRUE(TemporariesIn(d.path).empty());
    // The log cannot take the reason when it is the file that failed.
    if (c.limit > 0) {
      EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), c.message);
    }
  }
}

// Outputs that cannot be made, in ways that hold for every user (root
// included): a folder in the place of the file, a link into a folder that
// does not exist, and what is no regular file (a FIFO would hang the run
// until a reader came, a device would take the data).
TEST(FailedWrites, OutputThatCannotBeMadeStopsTheRun) {
  enum Blocker { Folder, LinkToNowhere, Fifo, LinkToDevice };
  struct Case {
    const char* letters;
    const char* blocked;
    Blocker blocker;
    const char* message;
  };
  const Case cases[] = {
      {"UYH", "boogie", Folder, "cannot open file 'boogie' (Is a directory)"},
      {"UYM", "result", Folder, "cannot open file 'result' (Is a directory)"},
      {"UYM", "result", LinkToNowhere, "cannot open file 'result' (No such file or directory)"},
      {"UYH", "koordina.t", Folder, "have not written 'koordina.t' file (Is a directory)"},
      {"UYH", "kookant", Folder, "cannot open file 'kookant' (Is a directory)"},
      {"UYM", "result", Fifo, "cannot open file 'result' (a FIFO, not a regular file)"},
      {"UYH", "boogie", Fifo, "cannot open file 'boogie' (a FIFO, not a regular file)"},
      {"UYH", "kookant", LinkToDevice, "cannot open file 'kookant' (a device, not a regular file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " " + c.blocked + " " + std::to_string(c.blocker));
    TempDir d;
    CopyChannel(d.path, c.letters);
    const std::string grid = ReadFile(d.file("unstruc"));
    const std::string blocked = d.file(c.blocked);
    switch (c.blocker) {
      case Folder: std::filesystem::create_directory(blocked); break;
      case LinkToNowhere: std::filesystem::create_symlink(d.file("no/such/folder"), blocked); break;
      case Fifo: ASSERT_EQ(mkfifo(blocked.c_str(), 0644), 0); break;
      case LinkToDevice: std::filesystem::create_symlink("/dev/zero", blocked); break;
    }
    // A run that hangs on the FIFO must not hang the tests.
    const EngineRun r = RunEngine(d.path, c.blocker == Fifo ? "timeout 120" : "");
    EXPECT_EQ(r.status, 253);
    EXPECT_EQ(LastLine(r.out), c.message) << r.out;
    if (std::string(c.blocked) != "boogie") {
      EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), c.message);
    }
    EXPECT_TRUE(TemporariesIn(d.path).empty());
    // A grid written again from the grid it was read from is the same file.
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == grid);
  }
}

// Files and folders the user may not write.  Root may write them all the
// same, so the engine runs as a user without root's rights.
TEST(FailedWrites, OutputTheUserMayNotWriteStopsTheRun) {
  struct Case {
    const char* letters;
    const char* locked;  // "" the folder
    const char* message;
    bool logThere = false;  // `boogie` exists and may be written
    bool resultLinksIn = false;  // `result` is a link into the locked folder
  };
  const Case cases[] = {
      {"UYH", "", "cannot open file 'boogie' (Permission denied)"},
      {"UYM", "", "cannot open file 'result' (Permission denied)", true},
      {"UYH", "boogie", "cannot open file 'boogie' (Permission denied)"},
      {"UYH", "unstruc", "cannot open file 'unstruc' (Permission denied)"},
      {"UYM", "result", "cannot open file 'result' (Permission denied)"},
      {"UYM", "results", "cannot open file 'result' (Permission denied)", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " '" + c.locked + "'" + (c.logThere ? " with boogie" : ""));
    TempDir d;
    CopyChannel(d.path, c.letters);
    if (c.logThere) WriteFile(d.file("boogie"), "");
    if (c.resultLinksIn) {
      std::filesystem::create_directory(d.file(c.locked));
      std::filesystem::create_symlink(std::string(c.locked) + "/result", d.file("result"));
    }
    const std::string locked = *c.locked ? d.file(c.locked) : d.path;
    if (!FileExists(locked)) WriteFile(locked, "kept\n");
    const std::string before = *c.locked && !c.resultLinksIn ? ReadFile(locked) : "";
    const bool folder = !*c.locked || c.resultLinksIn;
    chmod(locked.c_str(), folder ? 0555 : 0444);
    bool started = false;
    const EngineRun r = RunEngineAsUser(d.path, &started);
    chmod(locked.c_str(), folder ? 0755 : 0644);
    if (!started) GTEST_SKIP() << "root cannot run the engine as another user here";
    EXPECT_EQ(r.status, 253);
    EXPECT_EQ(LastLine(r.out), c.message) << r.out;
    if (std::string(c.message).find("'boogie'") == std::string::npos) {
      EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), c.message);
    }
    if (!folder) {
      EXPECT_TRUE(ReadFile(locked) == before);
    }
  }
}
