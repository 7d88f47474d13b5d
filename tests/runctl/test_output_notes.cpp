// What a run's outputs leave out of what was asked for is said at the start
// of the run, in `boogie` and on standard error, and the outputs stay as
// they were: monitor items of `timei` that the `timeo` rows do not write,
// "G 24" entries that the files of "F 48" have no field for, "F 48" and
// "F 212" values that choose nothing, `interpol` points past a write's
// limits.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/timei.h"
#include "model/boogie.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"
#include "support/shell_run.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// The kinds of lines these notes begin with.
const char* const kNoteStarts[] = {"Warning: timei line ", "Warning: G 24 on line ", "Warning: F 48 on line ",
                                   "Warning: F 212 on line ", "Warning: interpol line "};

int NoteLines(const std::string& text) {
  int n = 0;
  for (const char* start : kNoteStarts) n += Count("\n" + text, std::string("\n") + start);
  return n;
}

// `want` once on standard error and once in `boogie`, as whole lines, and no
// other note.
void ExpectNotes(const ShellRun& r, const std::string& log, const std::vector<std::string>& want) {
  for (const std::string& line : want) {
    EXPECT_EQ(Count(r.err, line + "\n"), 1) << line << "\n" << r.err;
    EXPECT_EQ(Count(log, "\n" + line + "\n"), 1) << line;
  }
  EXPECT_EQ(NoteLines(r.err), (int)want.size()) << r.err;
  EXPECT_EQ(NoteLines(log), (int)want.size()) << log;
}

// The channel's control: its run letters, "K 1" `k1` iterations, then
// `extra` from line 21 on.
std::string Control(const std::string& letters, int k1, const std::string& extra) {
  const std::string control = ChannelControl(letters);
  EXPECT_EQ(LineOf(control, 15), "K 1 5000 50000");
  EXPECT_EQ(LineCount(control), 20);
  return ReplaceLine(control, 15, "K 1 " + std::to_string(k1) + " 50000") + extra;
}

// A copy of the channel with `files` (name, text) beside it, the engine
// started there as a shell starts it.
struct CaseRun {
  ShellRun r;
  std::string log;
};
CaseRun RunCase(const TempDir& d, const std::string& control,
            const std::vector<std::pair<std::string, std::string>>& files) {
  CopyChannel(d.path, "UYHWM");
  WriteFile(d.file("control"), control);
  for (const auto& [name, text] : files) WriteFile(d.file(name), text);
  TempDir aside;
  CaseRun run;
  run.r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
  run.log = ReadFile(d.file("boogie"));
  return run;
}

std::string Points(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "M " + std::to_string(1 + 0.08 * i) + " 5.0\n";
  return s;
}

}  // namespace

// The case: the trench (examples/trench), its flow stage and then
// its sediment stage as its `run` script runs them, with a monitor set of
// `timei` that asks for a concentration and k beside the levels.  The rows
// stay `time h z`; the start of the sediment stage says what they leave out.
TEST(OutputNotes, TheTrenchsSedimentStageSaysWhatItsRowsLeaveOut) {
  const std::string trench = std::string(TELVO2_SOURCE_DIR) + "/examples/trench/";
  TempDir d;
  for (const char* f : {"unstruc", "koordina", "cyclic"}) WriteFile(d.file(f), ReadFile(trench + f));
  const std::string flow = ReadFile(trench + "control.flow"), sediment = ReadFile(trench + "control.sediment");
  ASSERT_EQ(LineOf(flow, 4), "K 1 5000 50000");
  ASSERT_EQ(LineOf(sediment, 6), "K 1 900 50000");
  WriteFile(d.file("control"), ReplaceLine(flow, 4, "K 1 30 50000"));
  TempDir aside;
  const ShellRun first = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(NoteLines(first.err), 0) << first.err;
  WriteFile(d.file("control"), ReplaceLine(sediment, 6, "K 1 3 50000"));
  WriteFile(d.file("timei"), "O 0.0 4 c 500 1 k 500 h 10 3 z 10 3\n");
  const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), aside.file("err"));
  EXPECT_EQ(r.status, 0) << r.err;
  ExpectNotes(r, ReadFile(d.file("boogie")),
              {"Warning: timei line 1: the timeo rows of a sediment run write h, z and f only; monitor set 1 leaves "
               "out item 1 (c 500 1) and item 2 (k 500): its rows hold time, h 10 3 and z 10 3"});
  // The rows as before: the time, the water level 0.39 m, the bed.
  const std::vector<std::string> rows = Lines(ReadFile(d.file("timeo")));
  // Three steps, a row at the start of each and one of the bed they end with.
  ASSERT_EQ(rows.size(), 4u);
  for (const std::string& row : rows) {
    double t, h, z;
    char more[8];
    EXPECT_EQ(std::sscanf(row.c_str(), "%lf %lf %lf %7s", &t, &h, &z, more), 3) << row;
    EXPECT_NEAR(h, 0.39, 1e-9) << row;
  }
}

// Every other place on the channel, case by case: the flow's rows, a set
// that a later one replaces, an m item, cells the grid does not hold, a
// flow letter without a driver; the "G 24" entries each file of "F 48" has
// no field for; "F 48" and "F 212" values that choose nothing; `interpol`
// past 1,000 points.  Sound files say nothing.
// An engine run a case: the table in parts that ctest runs side by side.
class OutputNotesEveryPlace : public testing::TestWithParam<int> {};
TEST_P(OutputNotesEveryPlace, LeavingOutWhatWasAskedForSaysIt) {
  const std::string transient = "F 33 1.0 5\n";
  struct Case {
    const char* name;
    std::string control;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> notes;
  };
  const std::vector<Case> cases = {
      {"a flow run: c, f and t",
       Control("UYHWM", 3, transient),
       {{"timei", "O 0.0 4\nu 1250 c 1250 1\nf 1 t 3\n"}},
       {"Warning: timei line 1: the timeo rows of a flow run write d, e, h, k, m, p, q, u, v, w and z only; "
        "monitor set 1 leaves out item 2 (c 1250 1, line 2), item 3 (f 1, line 3) and item 4 (t 3, line 3): its rows "
        "hold time and u 1250"}},
      {"a set that a later one of the same time replaces; an m item; cells the grid does not hold",
       Control("UYHWM", 3, transient),
       {{"timei", "O 0.0 1 u 5\nO 0.0 3 m 0 u 2600 k 2500\n"}},
       {"Warning: timei line 1: monitor set 1 is never written: set 2 (line 2) starts at the same time, 0 s, and its "
        "items are written from then on",
        "Warning: timei line 2: monitor set 2, item 1 (m 0) ends its two numbers without a blank: the value of item "
        "2 (u 2600) follows its mean directly, in the same column",
        "Warning: timei line 2: monitor set 2, item 1 (m 0) names no constituent (F 50 gives none): its mean holds 0",
        "Warning: timei line 2: monitor set 2, item 2 (u 2600) names no cell of the grid (cells 1 to 2500): its "
        "column holds 0"}},
      {"a flow letter that runs no driver (F 68 2)",
       Control("UYHWM", 3, transient + "F 68 2\n"),
       {{"timei", "O 0.0 2 u 5 h 3 3\n"}},
       {"Warning: timei line 1: a flow run with F 68 2 (no flow driver) writes no timeo row: no item of monitor set "
        "1 is written"}},
      {"every item written: nothing said", Control("UYHWM", 3, transient),
       {{"timei", "O 0.0 3 u 5 h 3 3 z 3 3\nO 2.0 1 k 40\n"}}, {}},
      {"a steady run does not read timei",
       Control("UYHWM", 1, ""),
       {{"timei", "M 0 1\n\nO 0.0 2 c 5 1 t 3\n"}},
       {"Warning: timei line 3: a steady run (no time step) reads no timei, so no timeo row writes its monitor sets"}},
      {"a steady run and a timei without monitor sets: nothing said", Control("UYHWM", 1, ""),
       {{"timei", "M 0 1\nM 10 1\n"}}, {}},
      {"tecplot2.dat (F 48 7)",
       Control("UYM", 0, "F 48 7\nG 24 4 G 0 0 u 2 0 Z 0 0 g 1 0\n"),
       {},
       {"Warning: G 24 on line 22: tecplot2.dat of F 48 7 has no field for entry 3 'Z 0 0' (0 under the name "
        "'Error') and entry 4 'g 1 0' (0 under the name 'Error')"}},
      {"tecplfe.dat (F 48 9)",
       Control("UYM", 0, "F 48 9\nG 24 3 N 1 0 g 1 0 k 2 0\n"),
       {},
       {"Warning: G 24 on line 22: tecplfe.dat of F 48 9 has no field for entry 2 'g 1 0' (0 under the name "
        "'Error')"}},
      {"both Tecplot files (F 48 8)",
       Control("UYM", 0, "F 48 8\nG 24 3 T 0 0 Q 0 0 k 2 0\n"),
       {},
       {"Warning: G 24 on line 22: tecplot2.dat of F 48 8 has no field for entry 2 'Q 0 0' (0 under the name "
        "'Error')",
        "Warning: G 24 on line 22: tecplfe.dat of F 48 8 has no field for entry 2 'Q 0 0' (0 under the name "
        "'Error')"}},
      {"ParaViewU3.vtk (F 48 10)",
       Control("UYM", 0, "F 48 10\nG 24 3 J 0 0 C 0 0 Y 0 0\n"),
       {},
       {"Warning: G 24 on line 22: ParaViewU3.vtk of F 48 10 has no field for entry 3 'Y 0 0' (0 under the name "
        "'Error')"}},
      {"ParaView2.vtk (F 48 11)",
       Control("UYM", 0, "F 48 11\nG 24 3 C 0 0 S 0 0 u 1 0\n"),
       {},
       {"Warning: G 24 on line 22: ParaView2.vtk of F 48 11 has no field for entry 2 'S 0 0' (0 under the name "
        "'Error')"}},
      {"known letters only (F 48 10): nothing said", Control("UYM", 0, "F 48 10\nG 24 3 u 1 0 k 2 0 z 0 0\n"), {},
       {}},
      {"the section of F 48 12 writes no entry",
       Control("UYM", 0, "F 48 12\nG 24 2 u 1 0 k 2 0\n"),
       {},
       {"Warning: G 24 on line 22: the section file of F 48 12 (ParaView2.vtk, along the interpol points) writes "
        "none of its 2 entries"}},
      {"no file of F 48 13 writes entries",
       Control("UYM", 0, "F 48 13\nG 24 1 u 1 0\n"),
       {},
       {"Warning: G 24 on line 22: no file of F 48 13 writes its 1 entry (F 48 7 to 11 choose the Tecplot and VTK "
        "files that do)"}},
      {"F 48 and F 212 values that choose nothing",
       Control("UYM", 0, "F 48 6\nF 212 5\n"),
       {},
       {"Warning: F 48 on line 21: 6 chooses no output (1 to 5, 7 to 15 and 22 do)",
        "Warning: F 212 on line 22: 5 chooses no output (8 and 9 write boogie.spe, 12 cellvol)"}},
      {"interpol past 1,000 points (F 48 2)",
       Control("UYM", 0, "F 48 2\n"),
       {{"interpol", Points(1200)}},
       {"Warning: interpol line 1001: F 48 2 reads at most 1000 points and 30000 characters besides their numbers, "
        "so its writes take the first 1000 points and leave out the 200 from this line on"}},
      {"interpol within F 48 14's 10,000 points: nothing said", Control("UYM", 0, "F 48 14\n"),
       {{"interpol", Points(1200)}}, {}},
      {"no letter writes results: nothing said of them", Control("UYH", 0, "F 48 6\nG 24 1 Z 0 0\n"), {}, {}},
  };
  size_t row = 0;
  for (const Case& c : cases) {
    if (!InPart(row++, GetParam(), 4)) continue;
    SCOPED_TRACE(c.name);
    TempDir d;
    const CaseRun run = RunCase(d, c.control, c.files);
    EXPECT_EQ(run.r.status, 0) << run.r.err;
    ExpectNotes(run.r, run.log, c.notes);
  }
}
INSTANTIATE_TEST_SUITE_P(OutputNotes, OutputNotesEveryPlace, testing::Range(0, 4));

// The notes come before the first letter that writes a file (here H, which
// rewrites `unstruc`), read ahead from `timei`; the flow's own read at W
// says nothing twice.
TEST(OutputNotes, TheyComeBeforeTheFirstLetterThatWrites) {
  TempDir d;
  WriteFile(d.file("timei"), "O 0.0 2 u 5 t 3\n");
  ExpectCleanChild(d.path, [] {
    using namespace telvo;
    CHILD_EXPECT(LoadChannel("F 33 1.0 5\nK 1 0 50000\n"));
    NoteGridMade();
    std::memset(RunChoice, ' ', sizeof RunChoice);
    std::memcpy(RunChoice, "HW", 2);
    static std::string logAtH;
    LetterTable[(int)'H'].action = [] {
      logAtH = ReadFile("boogie");
      return 0;
    };
    LetterTable[(int)'W'].action = [] { return 0; };
    CHILD_EXPECT(RunLetters());
    const std::string note =
        "Warning: timei line 1: the timeo rows of a flow run write d, e, h, k, m, p, q, u, v, w and z only; monitor "
        "set 1 leaves out item 2 (t 3): its rows hold time and u 5\n";
    CHILD_EXPECT(Count(logAtH, note) == 1);
    CHILD_EXPECT(Count(ReadFile("boogie"), note) == 1);
  });
}

// The Compute commands say it at their start too: Waterflow with "F 68" 2,
// which runs no driver.
TEST(OutputNotes, TheComputeCommandsSayItAtTheirStart) {
  TempDir d;
  WriteFile(d.file("timei"), "O 0.0 1 u 5\n");
  const std::string log = ExpectCleanChild(d.path, [] {
    using namespace telvo;
    CHILD_EXPECT(LoadChannel("F 33 1.0 5\nK 1 0 50000\nF 68 2\n"));
    NoteGridMade();
    WaterFlowThread(nullptr);
  });
  EXPECT_EQ(Count(log,
                  "\nWarning: timei line 1: a flow run with F 68 2 (no flow driver) writes no timeo row: no item of "
                  "monitor set 1 is written\n"),
            1)
      << log;
}

namespace {

// A file's column of one entry: its name and whether every value is 0.
struct Column {
  std::string name;
  bool zero = true;
};

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> v;
  const char* p = line.c_str();
  char* end;
  for (double x = std::strtod(p, &end); end != p; x = std::strtod(p, &end)) v.push_back(x), p = end;
  return v;
}

// The Tecplot files: the quoted names after the fixed ones, then the point
// rows, from the line after the one that starts with `before` to the first
// line of another count (the cells of the finite-element file).
std::vector<Column> TecplotColumns(const std::string& text, size_t fixed, const std::string& before) {
  const std::vector<std::string> lines = Lines(text);
  std::vector<Column> columns;
  const std::string& names = lines.at(1);
  for (size_t at = names.find('"'); at != std::string::npos; at = names.find('"', names.find('"', at + 1) + 1)) {
    const size_t end = names.find('"', at + 1);
    columns.push_back({names.substr(at + 1, end - at - 1)});
  }
  columns.erase(columns.begin(), columns.begin() + fixed);
  size_t r = 0;
  while (r < lines.size() && lines[r].rfind(before, 0) != 0) ++r;
  int rows = 0;
  for (++r; r < lines.size(); ++r, ++rows) {
    const std::vector<double> v = Numbers(lines[r]);
    if (v.size() != fixed + columns.size()) break;
    for (size_t e = 0; e < columns.size(); ++e) columns[e].zero = columns[e].zero && v[fixed + e] == 0;
  }
  EXPECT_GT(rows, 20);
  return columns;
}

// The legacy VTK files: every SCALARS block, its name decoded ("%20" a
// blank), its values up to the next block.
std::vector<Column> VtkColumns(const std::string& text) {
  std::vector<Column> columns;
  bool in = false;
  for (const std::string& line : Lines(text)) {
    if (line.rfind("SCALARS ", 0) == 0) {
      std::string name = line.substr(8, line.rfind(" float") - 8);
      for (size_t at; (at = name.find("%20")) != std::string::npos;) name.replace(at, 3, " ");
      columns.push_back({name});
      in = true;
    } else if (line.rfind("VECTORS", 0) == 0) {
      in = false;
    } else if (in && line.rfind("LOOKUP_TABLE", 0) != 0) {
      for (double v : Numbers(line)) columns.back().zero = columns.back().zero && v == 0;
    }
  }
  return columns;
}

}  // namespace

// The notes against the files themselves: with an entry of every letter, a
// file's column that a note names holds what the note says (the values
// under the name "Error", or 0 under its name), and a column it does not
// name has a name of its own.
TEST(OutputNotes, TheG24NotesAreWhatTheFilesHold) {
  std::string entries;
  int n = 0;
  // Not B: the second pass over `control` reads every capital B as a B
  // data set, also on the line of G 24.
  for (char c = 'A'; c <= 'z'; ++c)
    if (std::isalpha((unsigned char)c) && c != 'B') entries += std::string(" ") + c + " 1 0", ++n;
  for (const int f48 : {8, 10, 11}) {
    SCOPED_TRACE("F 48 " + std::to_string(f48));
    TempDir d;
    const CaseRun run =
        RunCase(d, Control("UYM", 0, "F 48 " + std::to_string(f48) + "\nG 24 " + std::to_string(n) + entries + "\n"),
                {});
    ASSERT_EQ(run.r.status, 0) << run.r.err;
    std::vector<std::pair<std::string, std::vector<Column>>> files;
    if (f48 == 8) {
      files.emplace_back("tecplot2.dat", TecplotColumns(ReadFile(d.file("tecplot2.dat")), 5, "SOLUTIONTIME"));
      files.emplace_back("tecplfe.dat", TecplotColumns(ReadFile(d.file("tecplfe.dat")), 6, "ZONE"));
    } else {
      const std::string name = f48 == 10 ? "ParaViewU3.vtk" : "ParaView2.vtk";
      files.emplace_back(name, VtkColumns(ReadFile(d.file(name))));
    }
    for (const auto& [file, columns] : files) {
      SCOPED_TRACE(file);
      ASSERT_EQ((int)columns.size(), n);
      const std::string head = "Warning: G 24 on line 22: " + file + " of F 48 " + std::to_string(f48);
      std::string note;
      for (const std::string& line : Lines(run.r.err))
        if (line.rfind(head, 0) == 0) note = line;
      int named = 0;
      for (int e = 0; e < n; ++e) {
        const std::string entry = "entry " + std::to_string(e + 1) + " '" + entries.substr(1 + 6 * e, 5) + "' (";
        const size_t at = note.find(entry);
        const Column& c = columns[e];
        if (at == std::string::npos) {
          EXPECT_NE(c.name, "Error") << entry;
          continue;
        }
        ++named;
        const std::string said = note.substr(at + entry.size(), note.find(')', at + entry.size()) - at - entry.size());
        if (said == "its values under the name 'Error'") {
          EXPECT_EQ(c.name, "Error") << entry;
        } else {
          EXPECT_EQ(said, "0 under the name '" + c.name + "'") << entry;
          EXPECT_TRUE(c.zero) << entry << c.name;
        }
      }
      EXPECT_GT(named, 0) << run.r.err;
    }
  }
}
