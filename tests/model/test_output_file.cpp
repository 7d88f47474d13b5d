// The one way the engine writes a file: whole or not at all for a file that
// replaces another, checked writes for a file that grows, and a failure that
// ends the process (or returns, on a thread that asks for it) with the
// file's name in the status text and in `boogie`.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "model/boogie.h"
#include "model/input_files.h"
#include "model/output_file.h"
#include "model/output_names.h"
#include "model/runstate.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Inside a child: the disk takes no file beyond `bytes`, as when it is full.
void LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit r{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &r);
}

// More than the limit of these tests, and more than one stream buffer.
const std::string kLong(20000, 'x');

std::vector<std::string> FolderNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// The same full disk for a replaced file and a grown one: in the engine the
// process ends with -3; where write failures return, the writer gets false.
// Either way the file that was there stays as it was, no temporary is left,
// and the status text and `boogie` name the file.
TEST(OutputFile, FullDiskLeavesTheOldFileAndNamesIt) {
  struct Case {
    bool append;
    bool returns;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.append ? "appended" : "replaced") + (c.returns ? ", returns" : ", stops"));
    TempDir d;
    const std::string old = "the old contents\n";
    WriteFile(d.file("result"), old);
    WriteFile(d.file("boogie"), "first line\n");
    const ChildResult r = RunInChild(d.path, [c] {
      LimitFileSize(4096);
      ReturnOnWriteFailure* keep = c.returns ? new ReturnOnWriteFailure : nullptr;
      OutputFile out;
      CHILD_EXPECT((c.append ? OpenAppended(out, "result") : OpenOutput(out, "result")) != nullptr);
      std::fputs(kLong.c_str(), out.f);
      CHILD_EXPECT(!CloseOutput(out));
      CHILD_EXPECT_TEXT(GetMessageText(), "cannot write file 'result': File too large");
      delete keep;
    });
    EXPECT_EQ(r.status, c.returns ? 0 : 253);
    EXPECT_TRUE(r.ok()) << r.failures;
    EXPECT_EQ(LastLine(ReadFile(d.file("boogie"))), "cannot write file 'result': File too large");
    // A file that grows keeps what it had and what fitted.
    if (c.append)
      EXPECT_EQ(ReadFile(d.file("result")).substr(0, old.size()), old);
    else
      EXPECT_EQ(ReadFile(d.file("result")), old);
    EXPECT_EQ(FolderNames(d.path), (std::vector<std::string>{"boogie", "result"}));
  }
}

// A complete write replaces the file under its own name: the old file's
// permissions stay, a link stays a link and its file is replaced, and a new
// file in a new name is made.
TEST(OutputFile, CompleteWriteReplacesTheFileBehindTheName) {
  TempDir d;
  WriteFile(d.file("geodata"), "old\n");
  chmod(d.file("geodata").c_str(), 0640);
  std::filesystem::create_directory(d.file("cases"));
  WriteFile(d.file("cases/real"), "old\n");
  std::filesystem::create_symlink("cases/real", d.file("porosity"));
  ExpectCleanChild(d.path, [] {
    for (const char* name : {"geodata", "porosity", "result"}) {
      OutputFile out;
      CHILD_EXPECT(OpenOutput(out, name) != nullptr);
      std::fprintf(out.f, "new %s\n", name);
      CHILD_EXPECT(CloseOutput(out));
      CHILD_EXPECT(out.f == nullptr);
    }
    // A writer that gives up leaves the old file.
    OutputFile out;
    CHILD_EXPECT(OpenOutput(out, "geodata") != nullptr);
    std::fputs("half", out.f);
    DiscardOutput(out);
  });
  EXPECT_EQ(ReadFile(d.file("geodata")), "new geodata\n");
  struct stat st;
  ASSERT_EQ(stat(d.file("geodata").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(std::filesystem::is_symlink(d.file("porosity")));
  EXPECT_EQ(ReadFile(d.file("cases/real")), "new porosity\n");
  EXPECT_EQ(ReadFile(d.file("result")), "new result\n");
  EXPECT_EQ(FolderNames(d.path), (std::vector<std::string>{"cases", "geodata", "porosity", "result"}));
}

// Names that cannot be written: nothing is made, the caller reports.
TEST(OutputFile, NameThatCannotBeWrittenIsNotOpened) {
  TempDir d;
  std::filesystem::create_directory(d.file("result"));
  WriteFile(d.file("plain"), "a file\n");
  std::filesystem::create_symlink("missing/geodata", d.file("porosity"));
  ExpectCleanChild(d.path, [] {
    for (const char* name : {"result", "plain/timeo", "missing/habitat", "porosity"}) {
      OutputFile out;
      CHILD_EXPECT(OpenOutput(out, name) == nullptr);
      CHILD_EXPECT(out.f == nullptr);
    }
  });
  EXPECT_EQ(FolderNames(d.path), (std::vector<std::string>{"plain", "porosity", "result"}));
  EXPECT_EQ(ReadFile(d.file("plain")), "a file\n");
}

// A stop while a file is being written (another thread's fatal stop, or
// this one's) leaves no temporary beside the old file.
TEST(OutputFile, StopWhileWritingRemovesTheTemporary) {
  TempDir d;
  WriteFile(d.file("result"), "old\n");
  const ChildResult r = RunInChild(d.path, [] {
    static OutputFile out;
    OpenOutput(out, "result");
    std::fputs("half", out.f);
    FatalStop(-1, "stopped\n");
  });
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(ReadFile(d.file("result")), "old\n");
  EXPECT_EQ(FolderNames(d.path), (std::vector<std::string>{"boogie", "result"}));
}

// /dev/null, an output thrown away, is written where it is; any other
// device, a FIFO (which would hang the writer until a reader came) or a
// socket is refused at once, for a replaced file and a grown one alike,
// with what it is as the reason.
TEST(OutputFile, OnlyTheNullDeviceTakesAnOutput) {
  TempDir d;
  std::filesystem::create_symlink("/dev/null", d.file("result"));
  std::filesystem::create_symlink("/dev/full", d.file("geodata"));
  ASSERT_EQ(mkfifo(d.file("timeo").c_str(), 0644), 0);
  ExpectCleanChild(d.path, [] {
    {
      OutputFile out;
      CHILD_EXPECT(OpenOutput(out, "result") != nullptr);
      std::fputs(kLong.c_str(), out.f);
      CHILD_EXPECT(CloseOutput(out));
    }
    struct Case {
      const char* name;
      const char* reason;
    };
    for (const Case c : {Case{"geodata", "a device, not a regular file"}, Case{"timeo", "a FIFO, not a regular file"}}) {
      OutputFile out;
      CHILD_EXPECT(OpenOutput(out, c.name) == nullptr);
      CHILD_EXPECT_TEXT(OutputOpenFailure(), c.reason);
      CHILD_EXPECT(OpenAppended(out, c.name) == nullptr);
      CHILD_EXPECT_TEXT(OutputOpenFailure(), c.reason);
    }
  });
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null") && std::filesystem::is_character_file("/dev/full"));
  EXPECT_EQ(FolderNames(d.path), (std::vector<std::string>{"geodata", "result", "timeo"}));
}

// A temporary's name that is taken (a killed run's leftover of this very
// process id, as in a fresh process-id namespace) is no failure: the next
// number is taken, and the file that had the name stays.  A target name too
// long for the temporary's ending still gets a temporary, beside it.
TEST(OutputFile, TakenOrTooLongTemporaryNameIsNoFailure) {
  TempDir d;
  // A name of a numbered series, as long as a folder entry may nearly be.
  const std::string longName = "result." + std::string(243, '7');
  ExpectCleanChild(d.path, [longName] {
    const std::string pid = std::to_string(getpid());
    for (unsigned n = 0; n < 3; ++n) WriteFile(TemporaryName("result", getpid(), n), "taken\n");
    for (const std::string& name : {std::string("result"), longName}) {
      OutputFile out;
      CHILD_EXPECT(OpenOutput(out, name.c_str()) != nullptr);
      CHILD_EXPECT(out.temp.size() <= 255 && out.temp.find(".tmp-" + pid + "-") != std::string::npos);
      std::fputs("new\n", out.f);
      CHILD_EXPECT(CloseOutput(out));
      CHILD_EXPECT_TEXT(ReadFile(name), "new\n");
    }
    CHILD_EXPECT(TemporariesIn(".").size() == 3);
    for (unsigned n = 0; n < 3; ++n) CHILD_EXPECT_TEXT(ReadFile(TemporaryName("result", getpid(), n)), "taken\n");
  });
}

// The sweep of leftover temporaries takes a name for an output only when the
// programs write it: the fixed names and the numbered series, never the
// case's own inputs or a user's file that merely looks alike.
TEST(OutputFile, OutputNamesAreThoseTheProgramsWrite) {
  struct Case {
    const char* name;
    bool swept;
  };
  const Case cases[] = {
      {"result", true},        {"result.007", true},      {"result.1000", true},   {"unstruc", true},
      {"unstruc.12", true},    {"tec2_00012.dat", true},  {"koordina.t", true},    {"geodata", true},
      {"control", false},      {"koordina", false},       {"survey", false},       {"notes", false},
      {"result.07", false},    {"result.00x", false},     {"unstruc.", false},     {"tec2_00012.vtk", false},
      {"resultat", false},     {"Result", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSweptOutputName(c.name), c.swept) << c.name;
  EXPECT_TRUE(IsOutputName("control"));
}

#ifdef TELVO_INDEX_CHECKS
// A writer that opens a name missing from the table stops in a checked
// build, before anything is made: the table cannot fall behind the writers.
TEST(OutputFile, NameMissingFromTheTableStopsACheckedBuild) {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    OutputFile out;
    OpenOutput(out, "survey.txt");
  });
  EXPECT_EQ(r.status, -1);
  EXPECT_TRUE(FolderNames(d.path).empty());
}
#endif

// An output whose write would change what an input of another kind holds
// (a link to the input, both names linked to a third file, a file grown in
// place that has the input's file) is refused before anything is made,
// naming the output, the file and the input; the input stays as it was.
// The same name read and written again is the user's own choice, and so is
// a file nobody read, a hard link of the input replaced by a rename (the
// input's name keeps its file), and a chain of one kind (`bedres` a link to
// `bedres.t`).  The case's other inputs are kept the same way, read by the
// run or not (yet), and so is another case's input reached through a link.
// Before, `result` linked to `unstruc` replaced the grid.
TEST(OutputFile, AnOutputThatIsAnInputOfTheRunIsRefused) {
  struct Case {
    const char* what;
    void (*make)();  // in the case folder, beside `unstruc`
    const char* output;
    bool append;
    std::string refusal;  // "" when the output is written
  };
  const std::string asUnstruc = "'result' shares the file 'unstruc' with 'unstruc', an input of this run";
  const Case cases[] = {
      {"a link to the input", [] { symlink("unstruc", "result"); }, "result", false, asUnstruc},
      {"a second hard link, replaced by a rename", [] { link("unstruc", "result"); }, "result", false, ""},
      {"a second hard link, grown in place",
       [] { link("unstruc", "timeo"); },
       "timeo",
       true,
       "'timeo' shares the file 'unstruc' with 'unstruc', an input of this run"},
      {"both linked to a third name",
       [] {
         rename("unstruc", "grid.v1");
         symlink("grid.v1", "unstruc");
         symlink("grid.v1", "result");
       },
       "result", false, "'result' shares the file 'grid.v1' with 'unstruc', an input of this run"},
      {"a grown file linked to the input",
       [] { symlink("unstruc", "timeo"); },
       "timeo",
       true,
       "'timeo' shares the file 'unstruc' with 'unstruc', an input of this run"},
      // Inputs of the case the run has not read (yet): a side log made
      // afresh before its reader reads `geodata`, a result over the grid
      // points of a run from `unstruc`.
      {"a side log linked to an input not yet read",
       [] {
         WriteFile("geodata", "E 0 0 1\n");
         symlink("geodata", "boogie.bed");
       },
       "boogie.bed", true, "'boogie.bed' shares the file 'geodata' with 'geodata', an input of this case"},
      {"a link to an input of the case",
       [] {
         WriteFile("koordina", "the grid points\n");
         symlink("koordina", "result");
       },
       "result", false, "'result' shares the file 'koordina' with 'koordina', an input of this case"},
      {"another case's input reached through a link",
       [] {
         mkdir("other", 0777);
         WriteFile("other/koordina", "the grid points\n");
         symlink("other/koordina", "koordina.t");
       },
       "koordina.t", false, "'koordina.t' shares the file 'other/koordina' with 'koordina', an input of another case"},
      {"a chain: the input a link to the output that continues it",
       [] {
         WriteFile("bedres.t", "the bed\n");
         symlink("bedres.t", "bedres");
       },
       "bedres.t", false, ""},
      {"the input's own name", [] {}, "unstruc", false, ""},
      {"a file of its own", [] { WriteFile("result", "the old result\n"); }, "result", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    WriteFile(d.file("unstruc"), "the grid\n");
    ExpectCleanChild(d.path, [&c] {
      c.make();
      NoteInputFile("unstruc");
      OutputFile out;
      FILE* f = c.append ? OpenAppended(out, c.output) : OpenOutput(out, c.output);
      if (!c.refusal.empty()) {
        CHILD_EXPECT(f == nullptr);
        CHILD_EXPECT_TEXT(OutputOpenFailure(), c.refusal);
        return;
      }
      CHILD_EXPECT(f != nullptr);
      if (f) std::fputs("written\n", f);
      CHILD_EXPECT(CloseOutput(out));
    });
    const std::string grid = ReadFile(d.file("unstruc"));
    EXPECT_EQ(grid, c.refusal.empty() && std::string(c.output) == "unstruc" ? "written\n" : "the grid\n");
    if (std::filesystem::exists(d.file("geodata"))) {
      EXPECT_EQ(ReadFile(d.file("geodata")), "E 0 0 1\n");
    }
    for (const char* points : {"koordina", "other/koordina"}) {
      if (std::filesystem::exists(d.file(points))) {
        EXPECT_EQ(ReadFile(d.file(points)), "the grid points\n");
      }
    }
    EXPECT_TRUE(TemporariesIn(d.path).empty());
  }
  // An input replaced by a writer since it was read is its name's file all
  // the same.
  TempDir d;
  WriteFile(d.file("unstruc"), "the grid\n");
  ExpectCleanChild(d.path, [] {
    NoteInputFile("unstruc");
    OutputFile out;
    CHILD_EXPECT(OpenOutput(out, "unstruc") != nullptr);
    std::fputs("the new grid\n", out.f);
    CHILD_EXPECT(CloseOutput(out));
    symlink("unstruc", "result");
    CHILD_EXPECT(OpenOutput(out, "result") == nullptr);
  });
  EXPECT_EQ(ReadFile(d.file("unstruc")), "the new grid\n");
}
