// Runs that end before their time, or meet another run: the signals that ask
// a program to end leave every replaced file whole and no temporary, and say
// so; the temporaries of a killed run are removed by the next run in the
// folder; a second computation in a folder is refused while the first goes
// on unharmed; and a replaced file is on the disk before it takes the old
// one's name.  The engine runs as a user runs it, from a shell, with the
// io-probe preloaded where a test must hold it in a rename or see its syncs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/bounded_wait.h"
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

// Each signal that ends a program by default, while the engine replaces the
// grid file (the new one written whole under its temporary name, not yet
// renamed): the temporary goes, the old grid stays, and the reason is the
// last line on the terminal and in `boogie`, and the engine then ends by the
// signal (a shell shows 128 + its number).  SIGXCPU is what a CPU-time limit
// sends, SIGPIPE here one sent with `kill` (a write to a closed pipe does not
// end the run).
TEST(InterruptedRuns, StopSignalsLeaveTheOldFilesAndSaySo) {
  struct Case {
    int sig;
    std::string line;
  };
  const Case cases[] = {{SIGTERM, "interrupted by signal 15 (SIGTERM)"},
                        {SIGINT, "interrupted by signal 2 (SIGINT)"},
                        {SIGHUP, "interrupted by signal 1 (SIGHUP)"},
                        {SIGQUIT, "interrupted by signal 3 (SIGQUIT)"},
                        {SIGUSR1, "interrupted by signal 10 (SIGUSR1)"},
                        {SIGUSR2, "interrupted by signal 12 (SIGUSR2)"},
                        {SIGALRM, "interrupted by signal 14 (SIGALRM)"},
                        {SIGXCPU, "interrupted by signal 24 (SIGXCPU)"},
                        {SIGVTALRM, "interrupted by signal 26 (SIGVTALRM)"},
                        {SIGPROF, "interrupted by signal 27 (SIGPROF)"},
                        {SIGPIPE, "interrupted by signal 13 (SIGPIPE)"},
                        {SIGRTMIN + 3, "interrupted by signal " + std::to_string(SIGRTMIN + 3) + " (SIGRTMIN+3)"}};
  TempDir prepared;
  CopyChannel(prepared.path, "UYH");
  const std::string grid = ReadFile(prepared.file("unstruc"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir d, aside;
    std::filesystem::copy(prepared.path, d.path, std::filesystem::copy_options::recursive);
    BackgroundEngine engine(d.path, HoldBeforeRename("unstruc", aside.file("held")));
    ASSERT_TRUE(engine.WaitForFile(aside.file("held"))) << "never came to replace unstruc: " << engine.Wait().out;
    EXPECT_EQ(TemporariesIn(d.path).size(), 1u);
    engine.Signal(c.sig);
    const EngineRun r = engine.Wait();
    EXPECT_EQ(r.status, 128 + c.sig);
    // Ended by the signal itself once the stop is done, as a program that
    // does not catch it: a shell's loop or make stops there too.
    EXPECT_EQ(r.signal, c.sig);
    EXPECT_EQ(LastLine(r.out), c.line) << r.out;
    EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), c.line);
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == grid);
    EXPECT_TRUE(TemporariesIn(d.path).empty());
  }
}

// A standard output whose reader has gone (`telvo2-engine | head -1` once
// `head` has ended) does not end the run when the engine prints: the print
// fails, the files are written and the exit code is the run's own.
TEST(InterruptedRuns, ClosedStandardOutputKeepsTheRunsEnd) {
  TempDir d;
  CopyChannel(d.path, "UYH");
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  const std::string cmd = "cd '" + d.path + "' && exec '" + EnginePath() + "' 2>/dev/null";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    for (int sig = 1; sig < NSIG; ++sig) std::signal(sig, SIG_DFL);
    dup2(fds[1], 1);
    close(fds[1]);
    execl("/bin/sh", "sh", "-c", cmd.c_str(), (char*)nullptr);
    _exit(127);
  }
  close(fds[1]);
  std::string hung;
  const int status = WaitForProcess(pid, -1, nullptr, "the engine", &hung);
  EXPECT_EQ(hung, "");
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), "End of Unstructure, Iter = 0, NoCells = 2500");
  EXPECT_TRUE(TemporariesIn(d.path).empty());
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
// run's to remove, once it holds the folder, each told in `boogie` after its
// heading; only temporaries of the files the engine writes are taken.  The
// user's files that merely look alike stay, those named after the case's
// inputs (`control`, `koordina`) or by a date too, and so does a temporary of a process
// that still runs (the desktop program writing a file).  In a fresh
// process-id namespace, as in a container, every run is process 1 and its
// own first temporary names are the leftovers' names.
TEST(InterruptedRuns, LeftoverTemporariesDoNotSurviveTheNextRun) {
  struct Case {
    const char* name;
    const char* prefix;  // before the engine in the shell's command
    std::vector<std::string> leftover, kept;
  };
  const std::string dead = NumberOfNoProcess(), running = std::to_string(getpid());
  const Case cases[] = {
      {"another process's", "", {"unstruc.tmp-" + dead + "-0.telvo2", "result.tmp-" + dead + "-3.telvo2"},
       {"geodata.tmp-" + running + "-0.telvo2"}},
      {"the engine's own", "unshare --pid --fork", {"unstruc.tmp-1-0.telvo2", "unstruc.tmp-1-1.telvo2"}, {}},
  };
  // Copies of the engine's own files named by a date are the user's too:
  // no process has such a number, and the engine writes none with a
  // leading zero.
  const char* lookAlikes[] = {"notes.tmp-1",           "unstruc.tmp-1-x",        "unstruc.tmp-1-2.bak",
                              "survey.tmp-2024-06",    "notes.tmp-1-2",          "control.tmp-3-4",
                              "koordina.tmp-20240101-1", "unstruc.tmp-20240101-1", "result.tmp-2024-06",
                              "geodata.tmp-0815-1"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.prefix && std::system((std::string(c.prefix) + " true 2>/dev/null").c_str()) != 0)
      GTEST_SKIP() << "no process-id namespace here";
    TempDir d;
    CopyChannel(d.path, "UYH");
    const std::string grid = ReadFile(d.file("unstruc"));
    const std::string half = grid.substr(0, grid.size() / 2);
    for (const std::string& name : c.leftover) WriteFile(d.file(name), half);
    for (const std::string& name : c.kept) WriteFile(d.file(name), "mine\n");
    for (const char* name : lookAlikes) WriteFile(d.file(name), "mine\n");
    std::filesystem::create_directory(d.file("result.tmp-" + dead + "-7.telvo2"));
    const EngineRun r = RunEngine(d.path, c.prefix);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == grid);
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(LineOf(log, 1), "TELVO 2 2011 output file");
    for (const std::string& name : c.leftover) {
      EXPECT_FALSE(FileExists(d.file(name))) << name;
      const std::string told = "Removed '" + name + "' (" + std::to_string(half.size()) +
                               " bytes), a temporary that a killed run left";
      EXPECT_TRUE(LineOf(log, 2) == told || LineOf(log, 3) == told) << log.substr(0, 400);
    }
    for (const std::string& name : c.kept) EXPECT_EQ(ReadFile(d.file(name)), "mine\n") << name;
    for (const char* name : lookAlikes) EXPECT_EQ(ReadFile(d.file(name)), "mine\n") << name;
    EXPECT_EQ(log.find("Removed '", log.find("Removed '", log.find("Removed '") + 1) + 1), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(d.file("result.tmp-" + dead + "-7.telvo2")));
  }
}

// A killed run's temporary that the next run cannot remove (the folder is
// not the user's to write, another user's file under a sticky folder), and
// a folder that the user may write and enter but not read, are told in
// `boogie` after its first line, with the system's reason; the temporary
// stays.  Before, both were passed over without a word.  Run as a user
// without root's rights, so that the permissions hold.
TEST(InterruptedRuns, LeftoversTheNextRunCannotTakeAreTold) {
  const std::string dead = NumberOfNoProcess();
  const std::string leftover = "unstruc.tmp-" + dead + "-0.telvo2";
  const std::string bytes = std::to_string(std::string("a killed run's\n").size());
  struct Case {
    const char* name;
    mode_t folderMode;
    std::string told;
  };
  const Case cases[] = {
      {"a folder the user may not write", 0555,
       "Warning: '" + leftover + "' (" + bytes +
           " bytes), a temporary that a killed run left, cannot be removed (Permission denied): it is left as it is"},
      {"a folder the user may not read", 0333,
       "Warning: the case folder cannot be read (Permission denied): temporaries that a killed run left there are "
       "not looked for"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    // Letter U alone writes nothing but `boogie`, which is there to take the log.
    CopyChannel(d.path, "U");
    WriteFile(d.file("boogie"), "");
    WriteFile(d.file(leftover), "a killed run's\n");
    chmod(d.path.c_str(), c.folderMode);
    bool started = false;
    const EngineRun r = RunEngineAsUser(d.path, &started);
    chmod(d.path.c_str(), 0755);
    if (!started) GTEST_SKIP() << "root cannot run the engine as another user here";
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(LineOf(log, 2), c.told) << log.substr(0, 400);
    EXPECT_EQ(ReadFile(d.file(leftover)), "a killed run's\n");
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
