// Files the engine cannot write: a full disk leaves the old files as they
// were, and every output that cannot be opened or written ends the run with
// -3 and the file's name on the terminal and in `boogie`.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

// Names a write leaves behind when it stops half way.
std::vector<std::string> Temporaries(const std::string& dir) {
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) left.push_back(e.path().filename());
  return left;
}

bool StartsWith(const std::string& text, const std::string& head) { return text.compare(0, head.size(), head) == 0; }

}  // namespace

// The channel's grid file is 567 KB and its result 423 KB: on a disk that
// takes 100 KB more of a file, neither fits.  Limit 0 leaves no room even
// for the log.
TEST(FailedWrites, FullDiskKeepsTheOldFileAndSaysWhichFailed) {
  struct Case {
    const char* letters;
    long limit;
    const char* file;     // the file that must stay as it was
    const char* message;  // the start of the reason, on the terminal and in boogie
  };
  const Case cases[] = {
      {"UYH", 100 * 1024, "unstruc", "cannot write file 'unstruc'"},
      {"UYM", 100 * 1024, "result", "cannot write file 'result'"},
      {"UYH", 0, "unstruc", "cannot write file 'boogie'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " " + std::to_string(c.limit));
    TempDir d;
    CopyChannel(d.path, c.letters);
    if (std::string(c.file) == "result") WriteFile(d.file("result"), "the result of an earlier run\n");
    const std::string before = ReadFile(d.file(c.file));
    const EngineRun r = RunEngineWithFileLimit(d.path, c.limit);
    EXPECT_EQ(r.status, 253);
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_TRUE(ReadFile(d.file(c.file)) == before) << c.file << " changed";
    EXPECT_TRUE(Temporaries(d.path).empty());
    // The log cannot take the reason when it is the file that failed.
    if (c.limit > 0) {
      EXPECT_TRUE(StartsWith(LastLine(ReadFile(d.file("boogie"))), c.message)) << ReadFile(d.file("boogie"));
      EXPECT_TRUE(StartsWith(LastLine(r.out), c.message)) << r.out;
    }
  }
}

// Outputs that cannot be made, in ways that hold for every user (root
// included): a folder in the place of the file, or a link into a folder that
// does not exist.
TEST(FailedWrites, OutputThatCannotBeMadeStopsTheRun) {
  struct Case {
    const char* letters;
    const char* blocked;  // made a folder
    const char* message;
    bool link = false;  // a link to a missing folder instead
  };
  const Case cases[] = {
      {"UYH", "boogie", "cannot open file 'boogie'"},
      {"UYM", "result", "cannot open file 'result'"},
      {"UYM", "result", "cannot open file 'result'", true},
      {"UYH", "koordina.t", "have not written 'koordina.t' file"},
      {"UYH", "kookant", "cannot open file 'kookant'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " " + c.blocked + (c.link ? " link" : ""));
    TempDir d;
    CopyChannel(d.path, c.letters);
    if (c.link)
      std::filesystem::create_symlink(d.file("no/such/folder"), d.file(c.blocked));
    else
      std::filesystem::create_directory(d.file(c.blocked));
    const std::string grid = ReadFile(d.file("unstruc"));
    const EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 253);
    EXPECT_TRUE(StartsWith(LastLine(r.out), c.message)) << r.out;
    if (std::string(c.blocked) != "boogie") {
      EXPECT_TRUE(StartsWith(LastLine(ReadFile(d.file("boogie"))), c.message)) << ReadFile(d.file("boogie"));
    }
    EXPECT_TRUE(Temporaries(d.path).empty());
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
  };
  const Case cases[] = {
      {"UYH", "", "cannot open file 'boogie'"},
      {"UYM", "", "cannot open file 'result'", true},
      {"UYH", "boogie", "cannot open file 'boogie'"},
      {"UYH", "unstruc", "cannot open file 'unstruc'"},
      {"UYM", "result", "cannot open file 'result'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " '" + c.locked + "'" + (c.logThere ? " with boogie" : ""));
    TempDir d;
    CopyChannel(d.path, c.letters);
    if (c.logThere) WriteFile(d.file("boogie"), "");
    const std::string locked = *c.locked ? d.file(c.locked) : d.path;
    if (!FileExists(locked)) WriteFile(locked, "kept\n");
    const std::string before = *c.locked ? ReadFile(locked) : "";
    chmod(locked.c_str(), *c.locked ? 0444 : 0555);
    bool started = false;
    const EngineRun r = RunEngineAsUser(d.path, &started);
    chmod(locked.c_str(), *c.locked ? 0644 : 0755);
    if (!started) GTEST_SKIP() << "root cannot run the engine as another user here";
    EXPECT_EQ(r.status, 253);
    EXPECT_TRUE(StartsWith(LastLine(r.out), c.message)) << r.out;
    if (std::string(c.message).find("'boogie'") == std::string::npos) {
      EXPECT_TRUE(StartsWith(LastLine(ReadFile(d.file("boogie"))), c.message)) << ReadFile(d.file("boogie"));
    }
    if (*c.locked) {
      EXPECT_TRUE(ReadFile(locked) == before);
    }
  }
}
