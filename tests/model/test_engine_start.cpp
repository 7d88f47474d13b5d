// The start of telvo2-engine as a shell starts it: arguments, which it takes
// none of, and threads that cannot start.  Neither may run the case in a
// folder the user did not mean, nor print an earlier run's line as its
// reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/shell_run.h"

using namespace telvo::test;

namespace {

// Every file of a folder and its contents.
std::map<std::string, std::string> Contents(const std::string& dir) {
  std::map<std::string, std::string> all;
  for (const auto& e : std::filesystem::directory_iterator(dir)) all[e.path().filename()] = ReadFile(e.path());
  return all;
}

}  // namespace

// A lone --help or -h prints the usage and exits 0; any other argument (a
// case folder given from elsewhere, an option, one beside --help) is refused
// on standard error with the usage and exit 2.  Either way nothing is written: no `control`, no
// `boogie`, no output, neither where the engine was started nor in a folder
// it was given.
TEST(EngineStart, ArgumentsRunNothing) {
  TempDir casedir, elsewhere, aside;
  CopyChannel(casedir.path, "UYH");
  struct Case {
    const char* name;
    std::string where, args;
    int status;
    bool help;
  };
  const Case cases[] = {
      {"a case folder, from another", elsewhere.path, "'" + casedir.path + "'", 2, false},
      {"--help", casedir.path, "--help", 0, true},
      {"-h", casedir.path, "-h", 0, true},
      {"--help after another argument", casedir.path, ". --help", 2, false},
      {"--help after a word", casedir.path, "x --help", 2, false},
      {"--help twice", casedir.path, "--help -h", 2, false},
      {"an option", casedir.path, "-x", 2, false},
      {"--", casedir.path, "--", 2, false},
  };
  const auto caseBefore = Contents(casedir.path);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShellRun s = RunKeepingErrors(c.where, "exec '" + EnginePath() + "' " + c.args, aside.file("err"));
    EXPECT_EQ(s.status, c.status) << s.out << s.err;
    const std::string usage = c.help ? s.out : s.err;
    EXPECT_NE(usage.find("Usage: telvo2-engine\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  -h, --help  print this text and exit\n"), std::string::npos) << usage;
    if (c.help) {
      EXPECT_EQ(s.err, "");
    } else {
      EXPECT_EQ(s.out, "");
      EXPECT_EQ(s.err.rfind("telvo2-engine: no arguments are taken, found '", 0), 0u) << s.err;
    }
    EXPECT_TRUE(Contents(casedir.path) == caseBefore);
    EXPECT_TRUE(Contents(elsewhere.path).empty());
  }
}

// Under a process limit (`ulimit -u`, a login node's) the threads of the
// run, or the threads of "F 206", cannot start: the engine says so, where a
// stop's reason goes (printed and as the last line of `boogie`), and exits
// 1, instead of printing the last line of the run before.  Run by root, the
// engine runs as a user of its own (root's processes know no such limit).
TEST(EngineStart, ThreadsThatCannotStartAreNamed) {
  const std::string reason = "cannot start the computing threads: Resource temporarily unavailable";
  struct Case {
    const char* name;
    int limit;
    const char* extra;
  };
  const Case cases[] = {{"the run's threads", 1, ""}, {"the threads of F 206", 3, "F 206 4\n"}};
  const bool root = geteuid() == 0;
  if (root && access("/usr/bin/setpriv", X_OK) != 0) GTEST_SKIP() << "no setpriv to run as another user";
  const std::string user = std::to_string(200000 + getpid() % 100000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d, aside;
    CopyChannel(d.path, "UYH", c.extra);
    const std::string before = "Cont: 9.99e-06, DefMax: 1.0e-03, U,V,W(503): 0.5 0.0 0.0\n";
    WriteFile(d.file("boogie"), "TELVO 2 2011 output file\n" + before);
    const auto files = Contents(d.path);
    if (root) {
      for (const auto& e : std::filesystem::directory_iterator(d.path))
        ASSERT_EQ(lchown(e.path().c_str(), std::stoi(user), std::stoi(user)), 0);
      ASSERT_EQ(lchown(d.path.c_str(), std::stoi(user), std::stoi(user)), 0);
    }
    const std::string as = root ? "/usr/bin/setpriv --reuid=" + user + " --regid=" + user + " --clear-groups " : "";
    // dash calls the process limit -p, bash -u.
    const std::string limit = std::to_string(c.limit);
    const ShellRun s = RunKeepingErrors(d.path, "{ ulimit -u " + limit + " 2>/dev/null || ulimit -p " + limit + "; } && exec " + as +
                                         QuotedEnginePath(),
                            aside.file("err"));
    EXPECT_EQ(s.status, 1) << s.out << s.err;
    EXPECT_EQ(LastLine(s.out), reason) << s.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_EQ(LastLine(log), reason);
    EXPECT_EQ(ReadFile(d.file("unstruc")), files.at("unstruc"));
    EXPECT_TRUE(TemporariesIn(d.path).empty());
  }
}
