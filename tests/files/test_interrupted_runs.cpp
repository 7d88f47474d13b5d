// Runs that end before their time, or meet another run: the signals that ask
// a program to end leave every replaced file whole and no temporary, and say
// so; the temporaries of a killed run are removed by the next run in the
// folder; a second computation in a folder is refused while the first goes
// on unharmed; and a replaced file is on the disk before it takes the old
// one's name.  The engine runs as a user runs it, from a shell, with the
// io-probe preloaded where a test must hold it in a rename or see its syncs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

// The probe's settings that hold the engine just before it renames the
// temporary of `file` over it: the marker `held` is made then, and the
// rename goes on once `release` exists (never when it is "").
std::string HoldBeforeRename(const std::string& file, const std::string& held, const std::string& release = "") {
  std::string s = "TELVO_IO_PROBE_HOLD='/" + file + ".tmp-' TELVO_IO_PROBE_HELD='" + held + "'";
  if (!release.empty()) s += " TELVO_IO_PROBE_RELEASE='" + release + "'";
  return WithIoProbe(s);
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

}  // namespace

// Each signal while the engine replaces the grid file (the new one written
// whole under its temporary name, not yet renamed): the temporary goes, the
// old grid stays, and the reason is the last line on the terminal and in
// `boogie`, with the exit code a shell gives a signal.
TEST(InterruptedRuns, StopSignalsLeaveTheOldFilesAndSaySo) {
  struct Case {
    int sig;
    const char* line;
  };
  const Case cases[] = {{SIGTERM, "interrupted by signal 15 (SIGTERM)"},
                        {SIGINT, "interrupted by signal 2 (SIGINT)"},
                        {SIGHUP, "interrupted by signal 1 (SIGHUP)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir d, aside;
    CopyChannel(d.path, "UYH");
    const std::string grid = ReadFile(d.file("unstruc"));
    BackgroundEngine engine(d.path, HoldBeforeRename("unstruc", aside.file("held")));
    ASSERT_TRUE(engine.WaitForFile(aside.file("held"))) << "never came to replace unstruc: " << engine.Wait().out;
    EXPECT_EQ(TemporariesIn(d.path).size(), 1u);
    engine.Signal(c.sig);
    const EngineRun r = engine.Wait();
    EXPECT_EQ(r.status, 128 + c.sig);
    EXPECT_EQ(LastLine(r.out), c.line) << r.out;
    EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), c.line);
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == grid);
    EXPECT_TRUE(TemporariesIn(d.path).empty());
  }
}

// A run started with the hangup ignored (as `nohup` starts it) goes on
// through a hangup and finishes.
TEST(InterruptedRuns, IgnoredHangupStaysIgnored) {
  TempDir d, aside;
  CopyChannel(d.path, "UYH");
  BackgroundEngine engine(d.path, "trap '' HUP; " + HoldBeforeRename("unstruc", aside.file("held"), aside.file("go")));
  ASSERT_TRUE(engine.WaitForFile(aside.file("held"))) << "never came to replace unstruc: " << engine.Wait().out;
  engine.Signal(SIGHUP);
  WriteFile(aside.file("go"), "");
  const EngineRun r = engine.Wait();
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(LastLine(r.out), " Initial run finished       ");
  EXPECT_TRUE(TemporariesIn(d.path).empty());
}

// Temporaries that a killed run left (SIGKILL, a power cut) are the next
// run's to remove, once it holds the folder; names that only look alike
// stay.  In a fresh process-id namespace, as in a container, every run is
// process 1 and its own first temporary names are the leftovers' names.
TEST(InterruptedRuns, LeftoverTemporariesDoNotSurviveTheNextRun) {
  struct Case {
    const char* name;
    const char* prefix;  // before the engine in the shell's command
    const char* leftover[2];
  };
  const Case cases[] = {
      {"another process's", "", {"unstruc.tmp-48213-0", "result.tmp-48213-3"}},
      {"the engine's own", "unshare --pid --fork", {"unstruc.tmp-1-0", "unstruc.tmp-1-1"}},
  };
  const char* lookAlikes[] = {"notes.tmp-1", "unstruc.tmp-1-x", "unstruc.tmp-1-2.bak"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.prefix && std::system((std::string(c.prefix) + " true 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "no process-id namespace here";
    TempDir d;
    CopyChannel(d.path, "UYH");
    const std::string grid = ReadFile(d.file("unstruc"));
    for (const char* name : c.leftover) WriteFile(d.file(name), grid.substr(0, grid.size() / 2));
    for (const char* name : lookAlikes) WriteFile(d.file(name), "mine\n");
    std::filesystem::create_directory(d.file("kept.tmp-1-0"));
    const EngineRun r = RunEngine(d.path, c.prefix);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == grid);
    for (const char* name : c.leftover) EXPECT_FALSE(FileExists(d.file(name))) << name;
    for (const char* name : lookAlikes) EXPECT_EQ(ReadFile(d.file(name)), "mine\n") << name;
    EXPECT_TRUE(std::filesystem::is_directory(d.file("kept.tmp-1-0")));
  }
}

// A second engine started while the first is writing in the same folder is
// refused at once, writes nothing (not even `boogie`) and names the folder;
// the first one goes on and finishes as if alone.
TEST(InterruptedRuns, SecondComputationInAFolderIsRefused) {
  TempDir d, aside;
  CopyChannel(d.path, "UYH");
  const std::string grid = ReadFile(d.file("unstruc"));
  BackgroundEngine first(d.path, HoldBeforeRename("unstruc", aside.file("held"), aside.file("go")));
  ASSERT_TRUE(first.WaitForFile(aside.file("held"))) << "never came to replace unstruc: " << first.Wait().out;
  const std::string log = ReadFile(d.file("boogie"));
  const std::vector<std::string> temporaries = TemporariesIn(d.path);

  const EngineRun second = RunEngine(d.path);
  EXPECT_EQ(second.status, 1);
  const std::string folder = std::filesystem::canonical(d.path).string();
  EXPECT_EQ(LastLine(second.out), "Another computation is running in the folder '" + folder + "'");
  EXPECT_TRUE(ReadFile(d.file("boogie")) == log);
  EXPECT_EQ(TemporariesIn(d.path), temporaries);

  WriteFile(aside.file("go"), "");
  const EngineRun r = first.Wait();
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(LastLine(r.out), " Initial run finished       ");
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == grid);
  EXPECT_TRUE(TemporariesIn(d.path).empty());
}

// Every file that letter H replaces is synced under its temporary name
// before the rename, and its folder after it, so that after a power cut the
// name holds the old file or the new one, whole.
TEST(InterruptedRuns, ReplacedFileIsOnTheDiskBeforeItTakesTheName) {
  TempDir d, aside;
  CopyChannel(d.path, "UYH");
  const EngineRun r = RunEngine(d.path, WithIoProbe("TELVO_IO_PROBE_LOG='" + aside.file("calls") + "'"));
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string log = ReadFile(aside.file("calls"));
  std::vector<std::vector<std::string>> calls;
  for (int l = 1; l <= LineCount(log); ++l) calls.push_back(Words(LineOf(log, l)));
  int renames = 0;
  for (size_t k = 0; k < calls.size(); ++k) {
    if (calls[k].size() != 3 || calls[k][0] != "rename") continue;
    ++renames;
    const std::string& temp = calls[k][1];
    SCOPED_TRACE(temp);
    bool synced = false;
    for (size_t j = 0; j < k; ++j) synced = synced || calls[j] == std::vector<std::string>{"fsync", temp};
    EXPECT_TRUE(synced) << "renamed before it was synced";
    const std::vector<std::string> folderSync{"fsync", FolderOf(calls[k][2])};
    EXPECT_TRUE(k + 1 < calls.size() && calls[k + 1] == folderSync) << "its folder not synced after the rename";
  }
  // unstruc, koomin.bed, koordina.t, koordina.si1, kookant.
  EXPECT_EQ(renames, 5) << log;
}
