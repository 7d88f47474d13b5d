// Notes after the values of a data set, numbers left over after them, data
// sets on a line that another language would take for a comment, data sets
// given again, and run letters taken from a note on the F 2 line.
// Stored control files hold notes after the values ("K 1 60 iter2", "W 1 30
// (strickler)"): the values read are kept and the data set ends at the note,
// with a warning that names the values that keep their defaults (or what an
// earlier line gave them).  What the reader takes or drops without a word (a
// number after the last value, a line "commented out" with '#', a data set
// written after the new one as its old value, "F 2 UYHWM Flow") gets a
// warning too; what runs stays as the file says.  A data set whose first
// value is not a number, a number that begins right but is not one, and a
// data set that needs all its values stay refused.
#include <gtest/gtest.h>
#include <omp.h>

#include <functional>
#include <string>
#include <vector>

#include "control/run_options.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/shell_run.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// Runs the engine on `control` (which ends with "F 2 X": the run ends once
// the file is read) and expects a clean end whose standard error holds the
// warnings, in order, each also a line of `boogie`.
void ExpectEngineWarns(const std::string& control, const std::vector<std::string>& warnings) {
  SCOPED_TRACE(control);
  TempDir d;
  WriteFile(d.file("control"), control);
  // The engine started as a shell starts it.
  const ShellRun r = RunKeepingErrors(d.path, QuotedEnginePath(), d.file("engine-errors"));
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  std::string lines;
  for (const std::string& w : warnings) lines += w + "\n";
  EXPECT_EQ(r.err, lines);
  const std::string log = FileExists(d.file("boogie")) ? ReadFile(d.file("boogie")) : "";
  for (const std::string& w : warnings) EXPECT_EQ(Count(log, "\n" + w + "\n"), 1) << w << "\n" << log;
}

struct NoteCase {
  std::string control;
  std::function<void()> check;  // the values read, in the child
  std::string warning;          // the line in `boogie`; "" none
};

// `control` read with the whole kread in a child, which checks the values:
// the `boogie` it leaves ("" when none).
std::string LogOfRead(const std::string& control, const std::function<void()>& check) {
  return ExpectReadInChild(control, check);
}

// Each row read with the whole kread in a child: the values, and the one
// warning line in `boogie` (or none).  Only the rows of part `part` of
// `parts` (support/table_parts.h).
void ExpectReadWithWarning(const std::vector<NoteCase>& cases, int part = 0, int parts = 1) {
  size_t row = 0;
  for (const NoteCase& c : cases) {
    if (!InPart(row++, part, parts)) continue;
    SCOPED_TRACE(c.control);
    const std::string log = LogOfRead(c.control, c.check);
    if (c.warning.empty())
      EXPECT_EQ(Count(log, "Warning: "), 0) << log;
    else
      EXPECT_EQ(Count(log, "\n" + c.warning + "\n"), 1) << log;
  }
}

// Each row read with the whole kread in a child: the values, and every
// warning line of `boogie`, in order; only the rows of a part as above.
struct WarningsCase {
  std::string control;
  std::function<void()> check;
  std::vector<std::string> warnings;
};

std::vector<std::string> NoteWarningLines(const std::string& log) {
  std::vector<std::string> lines;
  for (size_t at = 0; (at = log.find("Warning: ", at)) != std::string::npos; at = log.find('\n', at))
    if (at == 0 || log[at - 1] == '\n') lines.push_back(log.substr(at, log.find('\n', at) - at));
  return lines;
}

void ExpectReadWarnings(const std::vector<WarningsCase>& cases, int part = 0, int parts = 1) {
  size_t row = 0;
  for (const WarningsCase& c : cases) {
    if (!InPart(row++, part, parts)) continue;
    SCOPED_TRACE(c.control);
    EXPECT_EQ(NoteWarningLines(LogOfRead(c.control, c.check)), c.warnings);
  }
}

const auto K1 = [](int iterations, int interval) {
  return [=] { CHILD_EXPECT(telvo::iterGlobalMax == iterations && telvo::IterLimit2 == interval); };
};
const auto W1 = [](double strickler, double second, double level) {
  return [=] {
    CHILD_EXPECT(telvo::Strickler == strickler && telvo::W1Second == second && telvo::InitialLevel == level);
  };
};
// The run letters as stored, up to the first byte that is not printable.
const auto Letters = [](const std::string& text) {
  return [=] { CHILD_EXPECT_TEXT(std::string(telvo::RunChoice, text.size()), text); };
};

}  // namespace

// The notes of stored files: before, each of these was refused (exit 1),
// though the engine before that read every value right.
TEST(ControlNotes, NotesAfterTheValuesEndTheDataSetWithAWarning) {
  ExpectEngineWarns(
      "T notes after the values\n"
      "K 1 60 iter2\n"
      "W 1 30 (strickler)\n"
      "F 47 0.1 run2\n"
      "F 2 X\n",
      {"Warning: K 1 on line 2 ends at 'iter2': value 2 keeps its default 50000",
       "Warning: W 1 on line 3 ends at '(strickler)': values 2 and 3 keep their defaults 1 and 1",
       "Warning: F 47 on line 4 ends at 'run2': value 2 keeps its default 1e10"});
}

// What was dropped without a word: a number after the last value (a
// thousands blank, a value too many), and a data set on a line that begins
// with another language's comment marker, which is read.
TEST(ControlNotes, LeftOverNumbersAndCommentMarkersAreWarned) {
  ExpectEngineWarns(
      "K 1 60 50000\n"
      "K 1 5 000 50000\n"
      "W 1 30 1.0 1.0 7\n"
      "# K 1 5000 50000\n"
      "F 2 X\n",
      {"Warning: K 1 on line 2 takes 2 values (5 000); '50000' after them is not read",
       "Warning: K 1 on line 2 replaces K 1 of line 1: 5 for 60, 000 for 50000",
       "Warning: W 1 on line 3 takes 3 values (30 1.0 1.0); '7' after them is not read",
       "Warning: K 1 on line 4 is read, though its line begins with '#': control has no comment marker",
       "Warning: K 1 on line 4 replaces K 1 of line 2: 5000 for 5, 50000 for 000"});
}

class TheValuesReadAreKept : public testing::TestWithParam<int> {};
TEST_P(TheValuesReadAreKept, Part) {
  using namespace telvo;
  const auto k1 = [](int iterations, int interval) {
    return [=] { CHILD_EXPECT(iterGlobalMax == iterations && IterLimit2 == interval); };
  };
  const auto w1 = [](double strickler, double second, double level) {
    return [=] { CHILD_EXPECT(Strickler == strickler && W1Second == second && InitialLevel == level); };
  };
  const std::string marked = " is read, though its line begins with '";
  ExpectReadWithWarning({
      {"K 1 60 iter2\n", k1(60, 50000), "Warning: K 1 on line 1 ends at 'iter2': value 2 keeps its default 50000"},
      {"W 1 50.0 1.0 rev2\n", w1(50, 1, 1), "Warning: W 1 on line 1 ends at 'rev2': value 3 keeps its default 1"},
      {"F 47 0.1 run2\n", [] { CHILD_EXPECT(F47Value == 0.1 && F47Value2 == 1e10); },
       "Warning: F 47 on line 1 ends at 'run2': value 2 keeps its default 1e10"},
      {"T a case\nW 1 30 (strickler)\n", w1(30, 1, 1),
       "Warning: W 1 on line 2 ends at '(strickler)': values 2 and 3 keep their defaults 1 and 1"},
      {"K 1 40 # iterations\n", k1(40, 50000), "Warning: K 1 on line 1 ends at '#': value 2 keeps its default 50000"},
      {"K 1 40 - iterations\n", k1(40, 50000), "Warning: K 1 on line 1 ends at '-': value 2 keeps its default 50000"},
      {"K 1 60 = 50000\n", k1(60, 50000), "Warning: K 1 on line 1 ends at '=': value 2 keeps its default 50000"},
      {"W 1 30 x1.0 1.0\n", w1(30, 1, 1),
       "Warning: W 1 on line 1 ends at 'x1.0': values 2 and 3 keep their defaults 1 and 1"},
      {"W 1 30 (1.0) 1.0\n", w1(30, 1, 1),
       "Warning: W 1 on line 1 ends at '(1.0)': values 2 and 3 keep their defaults 1 and 1"},
      {"W 1 30 strickler only\n", w1(30, 1, 1),
       "Warning: W 1 on line 1 ends at 'strickler': values 2 and 3 keep their defaults 1 and 1"},
      // Numbers left over.
      {"K 1 5 000 50000\n", k1(5, 0), "Warning: K 1 on line 1 takes 2 values (5 000); '50000' after them is not read"},
      {"W 1 30 1.0 1.0 7 8\n", w1(30, 1, 1),
       "Warning: W 1 on line 1 takes 3 values (30 1.0 1.0); '7 8' after them is not read"},
      {"F 47 0.1 2 3 run2\n", [] { CHILD_EXPECT(F47Value == 0.1 && F47Value2 == 2); },
       "Warning: F 47 on line 1 takes 2 values (0.1 2); '3' after them is not read"},
      // A data set on a line that begins with a comment marker is read.
      {"K 1 60 50000\n# K 1 5000 50000\n", k1(5000, 50000), "Warning: K 1 on line 2" + marked + "#': control has no comment marker"},
      {"// K 1 5000 50000\n", k1(5000, 50000), "Warning: K 1 on line 1" + marked + "//': control has no comment marker"},
      {"  ! K 1 5000 50000\n", k1(5000, 50000), "Warning: K 1 on line 1" + marked + "!': control has no comment marker"},
      {"%K 1 5000 50000\n", k1(5000, 50000), "Warning: K 1 on line 1" + marked + "%': control has no comment marker"},
      {"; K 1 5000 50000\n", k1(5000, 50000), "Warning: K 1 on line 1" + marked + ";': control has no comment marker"},
      // No warning: a note after the last value, values on the next line,
      // the next data set, a comment line without a data set, a marker
      // after the line's start.
      {"K 1 60 50000 iterations\n", k1(60, 50000), ""},
      {"K 1 60\n50000\n", k1(60, 50000), ""},
      {"K 1 60\n# the roughness\nW 1 30\n", [] { CHILD_EXPECT(iterGlobalMax == 60 && Strickler == 30); }, ""},
      {"F 3 1e-5F 8 0.2\n", [] { CHILD_EXPECT(F3Value == 1e-5 && F8Value == 0.2); }, ""},
      {"W 1 30 K 1 60\n", [] { CHILD_EXPECT(Strickler == 30 && iterGlobalMax == 60); }, ""},
      {"K 1 60 50000 # the first run\n", k1(60, 50000), ""},
  }, GetParam(), 5);
}
INSTANTIATE_TEST_SUITE_P(ControlNotes, TheValuesReadAreKept, testing::Range(0, 5));

// A data set whose first value cannot be read, a number that begins right
// but is not one, a number typed with a character that is not ASCII, and a
// data set that needs all its values stay refused.
TEST(ControlNotes, RefusalsThatStay) {
  const std::string kW1 = "Input error for W 1 in control", number = "a number expected, found ";
  ExpectReadStops({
      {"K 1 = 60\n", 1, Refused("Input error for K 1 in control", 1, "an integer expected, found '='")},
      {"W 1 30 5o.0 1.0\n", 1, Refused(kW1, 1, number + "'5o.0'")},
      {"W 1 30 62,5 1.0\n", 1, Refused(kW1, 1, number + "'62,5'")},
      {"W 1 30 1.0 \xe2\x88\x92" "1\n", 1, Refused(kW1, 1, number + "'\xe2\x88\x92" "1' (U+2212 is not ASCII)")},
      {"F 52 1 0.5 (wind)\n", 1, Refused("Error for F 52 in control", 1, "3 values expected, found 2, then '(wind)'")},
  });
}

// A data set written after a comment marker anywhere on its line is read (the
// later one wins, as always) and warned as one at the line's start is; so is
// one on a line that another language's marker begins.  A data set inside a
// text that its own data set takes (the title) is not read, and not warned.
class DataSetsAfterACommentMarkerAreWarned : public testing::TestWithParam<int> {};
TEST_P(DataSetsAfterACommentMarkerAreWarned, Part) {
  const auto follows = [](const char* name, int line, const char* marker) {
    return std::string("Warning: ") + name + " on line " + std::to_string(line) + " is read, though it follows '" +
           marker + "' on its line: control has no comment marker";
  };
  const auto begins = [](const char* name, int line, const char* marker) {
    return std::string("Warning: ") + name + " on line " + std::to_string(line) +
           " is read, though its line begins with '" + marker + "': control has no comment marker";
  };
  ExpectReadWarnings({
      {"K 1 60 50000 # was K 1 5000 50000\n", K1(5000, 50000),
       {follows("K 1", 1, "#"), "Warning: K 1 on line 1 replaces K 1 of line 1: 5000 for 60"}},
      {"W 1 30 1.0 1.0 # old: W 1 50 1.0 1.0\n", W1(50, 1, 1),
       {follows("W 1", 1, "#"), "Warning: W 1 on line 1 replaces W 1 of line 1: 50 for 30"}},
      {"K 1 60 50000 # W 1 30\n", [] { CHILD_EXPECT(telvo::iterGlobalMax == 60 && telvo::Strickler == 30); },
       {follows("W 1", 1, "#")}},
      {"K 1 60 50000 // K 1 70\n", K1(70, 50000),
       {follows("K 1", 1, "//"), "Warning: K 1 on line 1 replaces K 1 of line 1: 70 for 60"}},
      {"K 1 40 -- iterations, W 1 30\n", [] { CHILD_EXPECT(telvo::Strickler == 30); },
       {"Warning: K 1 on line 1 ends at '--': value 2 keeps its default 50000", follows("W 1", 1, "--")}},
      {"-- W 1 50 1.0 1.0\n", W1(50, 1, 1), {begins("W 1", 1, "--")}},
      {"* W 1 50 1.0 1.0\n", W1(50, 1, 1), {begins("W 1", 1, "*")}},
      {"c W 1 50 1.0 1.0\n", W1(50, 1, 1), {begins("W 1", 1, "c")}},
      {"rem W 1 50 1.0 1.0\n", W1(50, 1, 1), {begins("W 1", 1, "rem")}},
      // Not a data set taken from a note: the title takes its line, and a
      // note that ends a line ends there.
      {"T run #2: K 1 60 for the flow\nK 1 70\n", K1(70, 50000), {}},
      {"K 1 60 50000 # the first run\nW 1 30 1.0 1.0 # strickler\n", W1(30, 1, 1), {}},
  }, GetParam(), 2);
}
INSTANTIATE_TEST_SUITE_P(ControlNotes, DataSetsAfterACommentMarkerAreWarned, testing::Range(0, 2));

// A data set of one record given again replaces what the earlier line gave,
// as it always did; the warning names both lines and the values replaced.
// The data sets that take a row each time or one per group or index (W 6,
// N, G 13, F 237, ...) are not warned.
TEST(ControlNotes, DataSetsGivenAgainAreWarned) {
  ExpectReadWarnings({
      {"W 1 30 1.0 1.0\nW 1 50 1.0 1.0\n", W1(50, 1, 1),
       {"Warning: W 1 on line 2 replaces W 1 of line 1: 50 for 30"}},
      {"W 1 30 1.0 1.0\nold: W 1 50 1.0 1.0\n", W1(50, 1, 1),
       {"Warning: W 1 on line 2 replaces W 1 of line 1: 50 for 30"}},
      {"K 1 60 50000\nF 64 11\nK 1 70 40000\n", K1(70, 40000),
       {"Warning: K 1 on line 3 replaces K 1 of line 1: 70 for 60, 40000 for 50000"}},
      {"F 16 0.025\nF 16 0.0250\n", [] { CHILD_EXPECT(telvo::Roughness == 0.025); },
       {"Warning: F 16 on line 2 replaces F 16 of line 1: the same values"}},
      {"F 1 Q\nF 1 D\n", [] { CHILD_EXPECT(telvo::PrintLetter == 'D'); },
       {"Warning: F 1 on line 2 replaces F 1 of line 1: 'D' for 'Q'"}},
      {"F 2 UYHWM\nF 2 YX\n", Letters(" YX\n"), {"Warning: F 2 on line 2 replaces F 2 of line 1: 'YX' for 'UYHWM'"}},
      // Rows of tables.
      {"W 6 1 1\nW 6 1 1\nG 13 0 2 3 2 3 2 3\nG 13 0 2 3 2 3 2 3\nF 237 1 2.0\nF 237 2 2.0\n",
       [] { CHILD_EXPECT(telvo::NoMovePointCount == 2 && telvo::NoOutblocks == 2); }, {}},
  });
}

// A line whose note begins with "replaced below" says that a later line
// replaces it on purpose (control.new writes such pairs): that replacement
// is read as always and not warned, by the same data set or by another that
// gives the same setting.  The note on the later line, or elsewhere in the
// note, says nothing of the kind.
TEST(ControlNotes, ALineNotedReplacedBelowIsNotWarned) {
  using namespace telvo;
  const auto m = [] { CHILD_EXPECT(MValue[1][1] == 0.6 && MIndex[1][1] == 1 && NoM == 2); };
  const std::string warned =
      "Warning: M 1 1 on line 2 replaces M 1 1 of line 1: 0.6 for 0.5; the M and N rows of timei still hold a "
      "value for each M data set, line 1's too";
  ExpectReadWarnings({
      {"M 1 1 0.5   replaced below, its place in the rows of timei stays\nM 1 1 0.6\n", m, {}},
      {"F 7 B         replaced below, its letters stay in force\nF 7 E\n",
       [] { CHILD_EXPECT(SlopeMethod == 1 && AllOutflowCorr == 1); }, {}},
      {"F 41 2.5   replaced below\nF 42 3.5\n",
       [] { CHILD_EXPECT(InitLevelMode == 42 && InitLevelDepth == 2.5 && InitLevel == 3.5); }, {}},
      {"M 1 1 0.5\nM 1 1 0.6   replaced below\n", m, {warned}},
      {"M 1 1 0.5   not replaced below\nM 1 1 0.6\n", m, {warned}},
  });
}

// A data set that fills the record of its group, size, table or constituent
// (its key: "F 237 1", "M 1 1", "S 2") replaces that record when the key is
// given again, as it always did: warned as a data set of one record is, with
// the key in its name.  Another key fills another record, and a data set that
// adds a row each time replaces nothing: both silent.  F 7 given again keeps
// the letters of the earlier line that act, and says which are in force.
class KeyedDataSetsGivenAgainAreWarned : public testing::TestWithParam<int> {};
TEST_P(KeyedDataSetsGivenAgainAreWarned, Part) {
  using namespace telvo;
  const auto again = [](const std::string& record, int line, int before, const std::string& values) {
    return "Warning: " + record + " on line " + std::to_string(line) + " replaces " + record + " of line " +
           std::to_string(before) + ": " + values;
  };
  ExpectReadWarnings({
      // The same key again.
      {"F 237 1 4.0\nF 237 1 5.0\n", [] { CHILD_EXPECT(GroupDischarge[1] == 5.0); },
       {again("F 237 1", 2, 1, "5.0 for 4.0")}},
      {"F 263 2 0\nF 237 1 4.0\nF 263 2 1\n", [] { CHILD_EXPECT(GroupZeroGradient[2] == 1); },
       {again("F 263 2", 3, 1, "1 for 0")}},
      {"F 131 1 0.2\nF 131 1 0.3\n", [] { CHILD_EXPECT(SizeCohesion[1] == 0.3); },
       {again("F 131 1", 2, 1, "0.3 for 0.2")}},
      {"M 1 1 6.496381e-04\nM 2 1 2.210267e-04\nM 1 1 6.496381e-03\n",
       [] { CHILD_EXPECT(MValue[1][1] == 6.496381e-03 && MIndex[1][1] == 2 && NoM == 3); },
       {again("M 1 1", 3, 1,
              "6.496381e-03 for 6.496381e-04; the M and N rows of timei still hold a value for each M data "
              "set, line 1's too")}},
      {"G 1 300 300 11 2\nN 0 1 0.4\nN 0 2 0.5\nN 0 1 0.5\n",
       [] { CHILD_EXPECT(Nfractions[0][1] == 0.5 && NoNDataSets == 3); }, {again("N 0 1", 4, 2, "0.5 for 0.4")}},
      {"G 1 300 300 11 2\nS 1 0.001 0.1\nS 1 0.002 0.1\n",
       [] { CHILD_EXPECT(Diameter[1] == 0.002 && FallVelocity[1] == 0.1); },
       {again("S 1", 3, 2, "0.002 for 0.001")}},
      {"I 1 0.5\nI 1 0.6\n", [] { CHILD_EXPECT(SizeInflowConc[1] == 0.6); }, {again("I 1", 2, 1, "0.6 for 0.5")}},
      {"H 3 1 1.0 1 1\nH 3 1 2.0 1 1\n", [] { CHILD_EXPECT(HTables[3].Count == 1 && HTables[3].X[0] == 2.0); },
       {again("H 3", 2, 1, "2.0 for 1.0")}},
      {"F 50 2\nQ 0 1 oxygen\nQ 0 1 nitrate\n", [] { CHILD_EXPECT_TEXT(std::string(WqNames[1]), "nitrate"); },
       {again("Q 0 1", 3, 2, "'nitrate' for 'oxygen'")}},
      {"F 50 2\nG 41 1 1 0.0 5.0\nG 41 1 1 0.0 6.0\n",
       [] { CHILD_EXPECT(NoProfileSets == 2 && G41Table[1][0].Value == 6.0); },
       {again("G 41 1", 3, 2, "6.0 for 5.0")}},
      // The flow starts from the last G 18 row.
      {"G 18 0.1 0 0 0 0.001 0.001\nG 18 0.2 0 0 0 0.001 0.001\n",
       [] { CHILD_EXPECT(NoInitValues == 2 && InitValues[2].U == 0.2); }, {again("G 18", 2, 1, "0.2 for 0.1")}},
      // L's number is its count of values, not a key.
      {"L 2 1.0 2.0\nL 3 1.0 2.5 3.0\n", [] { CHILD_EXPECT(NoContours == 3 && ContourValues[1] == 2.5); },
       {again("L", 2, 1, "3 for 2, 2.5 for 2.0")}},
      {"T the first title\nT the second\n",
       [] { CHILD_EXPECT_TEXT(std::string(TitleText + 1, 12), " the second "); },
       {again("T", 2, 1, "'the second' for 'the first title'")}},
      // F 7: the letters of every line act.
      {"F 7 B\nF 7 E\n", [] { CHILD_EXPECT(SlopeMethod == 1 && AllOutflowCorr == 1 && RunOptions[2] == 'E'); },
       {again("F 7", 2, 1, "'E' for 'B'; option letters add up, in force: B and E")}},
      {"F 7 P\nF 7 G\n", [] { CHILD_EXPECT(F7OptionP == 2); },
       {again("F 7", 2, 1, "'G' for 'P'; option letters add up, in force: G")}},
      {"F 7 A\nF 7 A\n", [] { CHILD_EXPECT(AllOutflowCorr == 0); },
       {again("F 7", 2, 1, "the same values; option letters add up, in force: none")}},
      // Another key: another record.
      {"F 237 1 2.0\nF 237 2 2.0\nF 263 1 0\nF 263 2 0\nF 131 1 0.2\nF 131 2 0.2\nI 0 0.5\nI 1 0.5\n"
       "M 1 1 1e-4\nM 2 1 1e-4\nH 3 1 1.0 1 1\nH 4 1 1.0 1 1\n",
       [] { CHILD_EXPECT(GroupDischarge[1] == 2.0 && GroupDischarge[2] == 2.0 && NoM == 2); }, {}},
      {"G 1 300 300 11 2\nS 1 0.002 0.1\nS 2 0.001 0.05\nN 0 1 0.5\nN 0 2 0.5\n",
       [] { CHILD_EXPECT(Diameter[2] == 0.001 && Nfractions[0][2] == 0.5); }, {}},
      {"F 50 2\nQ 0 0 oxygen\nQ 0 1 nitrate\nG 41 0 1 0.0 5.0\nG 41 1 1 0.0 5.0\n",
       [] { CHILD_EXPECT(NoProfileSets == 2); }, {}},
      // Rows: each adds to what the others give.
      {"F 50 1\nQ 1 0 0.5\nQ 1 0 0.5\nW 7 0 2 2 1.0 0.5\nW 7 0 2 2 1.0 0.5\nG 7 1 1 1 1 1 1 1 1 0 0 0 0\n"
       "G 7 1 1 1 1 1 1 1 1 0 0 0 0\nB 1 2 3 2 3\nB 1 2 3 2 3\n",
       [] { CHILD_EXPECT(NoQ == 2 && NoAttractions == 2 && NoG7Records == 2 && NoBlockAreas == 2); }, {}},
  }, GetParam(), 5);
}
INSTANTIATE_TEST_SUITE_P(ControlNotes, KeyedDataSetsGivenAgainAreWarned, testing::Range(0, 5));

// Two data sets that give one setting (F 17 and F 33, G 1 and F 79, G 6 and
// G 62 ...): the later wins, as it always did, and where it replaces a value
// that another data set gave on an earlier line, the warning names both, the
// setting and the values.  Equal values are silent (control.new writes F 17
// and F 33 with one time step).  A value a data set writes beside its own
// (F 36 the bottom condition of F 181, F 7 B the bed-slope variant of F 182)
// is warned where it replaces one a line gave, and a data set that overrides
// such a value, the documented way, is silent.
class DataSetsGivingOneSettingAreWarned : public testing::TestWithParam<int> {};
TEST_P(DataSetsGivingOneSettingAreWarned, Part) {
  using namespace telvo;
  const auto replaces = [](const std::string& later, int line, const std::string& setting,
                           const std::string& earlier, int before, const std::string& values) {
    return "Warning: " + later + " on line " + std::to_string(line) + " replaces " + setting + " " + earlier +
           " of line " + std::to_string(before) + " gave: " + values;
  };
  const std::string g62 = "G 62 6 0 1 2 0.5 0.01\n";
  const std::string f58 = "F 58 1 0 0 0 0.02 2 2 0 1 0\n";
  ExpectReadWarnings({
      // Both give the value.
      {"F 17 0.5\nF 33 1.0 5\n", [] { CHILD_EXPECT(TimeStep == 1.0); },
       {replaces("F 33", 2, "the time step", "F 17", 1, "1.0 for 0.5")}},
      {"F 33 1.0 5\nF 17 0.5\n", [] { CHILD_EXPECT(TimeStep == 0.5 && InnerIterMax == 5); },
       {replaces("F 17", 2, "the time step", "F 33", 1, "0.5 for 1.0; F 33 of line 1 still gives value 2 (5)")}},
      {"F 22 0.4 2.5\nF 25 0.3 2.5 0.5 0.8 5\n", [] { CHILD_EXPECT(F25Values[0] == 0.3); },
       {replaces("F 25", 2, "the values a and b", "F 22", 1, "0.3 for 0.4")}},
      {"F 25 0.3 2.5 0.5 0.8 5\nF 22 0.4 3.0\n", [] { CHILD_EXPECT(F25Values[0] == 0.4 && F25Values[1] == 3); },
       {replaces("F 22", 2, "the values a and b", "F 25", 1,
                 "0.4 for 0.3, 3.0 for 2.5; F 25 of line 1 still gives values 3, 4 and 5 (0.5, 0.8 and 5)")}},
      {"G 1 52 7 11 2\nF 79 0 3\n", [] { CHILD_EXPECT(NoSizes == 3); },
       {replaces("F 79", 2, "the number of sediment sizes", "G 1", 1,
                 "3 for 2; G 1 of line 1 still gives values 1, 2 and 3 (52, 7 and 11)")}},
      {"F 79 0 3\nG 1 52 7 11 1\n", [] { CHILD_EXPECT(NoSizes == 1); },
       {replaces("G 1", 2, "the number of sediment sizes", "F 79", 1, "1 for 3; F 79 of line 1 still gives value 1 (0)")}},
      {"G 1 52 7 3 1\nG 3 0.0 0.5 1.0\nG 30 0.0 0.4 1.0\n", [] { CHILD_EXPECT(VerticalDistribution[2] == 0.4); },
       {replaces("G 30", 3, "the levels of the grid lines", "G 3", 2, "0.4 for 0.5")}},
      {"G 1 52 7 3 1\nG 30 0.0 0.4 1.0\nG 3 0.1 0.5 0.9\n", [] { CHILD_EXPECT(VerticalDistribution[2] == 0.5); },
       {replaces("G 3", 3, "the levels of the grid lines", "G 30", 2, "0.1 for 0.0, 0.5 for 0.4, 0.9 for 1.0")}},
      {"G 4 2 3 4 0.5\nG 5 2 3 4 4 4 5 0.6\n", [] { CHILD_EXPECT(G45.j1 == 4 && G45.Value[1] == 0.6); },
       {replaces("G 5", 2, "the cell and the values per size", "G 4", 1, "4 for 3, 0.6 for 0.5")}},
      {"G 6 5 0 1 1.0 0.01\n" + g62, [] { CHILD_EXPECT(RefCell == 6 && SurfaceRelaxation == 0.5); },
       {replaces("G 62", 2, "the water-level reference", "G 6", 1, "6 for 5, 0.5 for 1.0")}},
      {g62 + "G 6 5 0 1 1.0 0.01\n", [] { CHILD_EXPECT(RefCell == 5 && RefDischargeGroup2 == 2); },
       {replaces("G 6", 2, "the water-level reference", "G 62", 1,
                 "5 for 6, 1.0 for 0.5; G 62 of line 1 still gives value 4 (2)")}},
      {g62 + "F 250 3\n", [] { CHILD_EXPECT(RefDischargeGroup2 == 3); },
       {replaces("F 250", 2, "the group of the second reference cell", "G 62", 1,
                 "3 for 2; G 62 of line 1 still gives values 1, 2, 3, 5 and 6 (6, 0, 1, 0.5 and 0.01)")}},
      {"F 250 3\n" + g62, [] { CHILD_EXPECT(RefDischargeGroup2 == 2); },
       {replaces("G 62", 2, "the group of the second reference cell", "F 250", 1, "2 for 3")}},
      {"F 235 9\nF 245 13 0 0\n", [] { CHILD_EXPECT(CornerMode == 13); },
       {replaces("F 245", 2, "the edge and corner treatment", "F 235", 1, "13 for 9")}},
      {"F 245 13 0 0\nF 235 9\n", [] { CHILD_EXPECT(CornerMode == 9); },
       {replaces("F 235", 2, "the edge and corner treatment", "F 245", 1,
                 "9 for 13; F 245 of line 1 still gives values 2 and 3 (0 and 0)")}},
      {"F 56 200 30\nF 270 0 1.0 35\n", [] { CHILD_EXPECT(SandSlide == 0 && SlideAngle == 35); },
       {replaces("F 270", 2, "the sand slide", "F 56", 1, "0 for 200, 35 for 30")}},
      {"F 270 200 1.0 35\nF 56 200 30\n", [] { CHILD_EXPECT(SandSlide == 200 && SlideAngle == 30); },
       {replaces("F 56", 2, "the sand slide", "F 270", 1, "30 for 35; F 270 of line 1 still gives value 2 (1.0)")}},
      {f58 + "F 227 2\n", [] { CHILD_EXPECT(SurfaceF227 == 2); },
       {replaces("F 227", 2, "the variant of surface method 50", "F 58", 1,
                 "2 for 0; F 58 of line 1 still gives values 1, 2, 3, 5, 6, 7, 8, 9 and 10 (1, 0, 0, 0.02, 2, 2, 0, 1 "
                 "and 0)")}},
      {"F 227 2\n" + f58, [] { CHILD_EXPECT(SurfaceF227 == 0); },
       {replaces("F 58", 2, "the variant of surface method 50", "F 227", 1, "0 for 2")}},
      {"F 51 1e-4\nF 80 1.2e-4 0.5\n", [] { CHILD_EXPECT(CoriolisParameter == 1.2e-4); },
       {replaces("F 80", 2, "the Coriolis parameter", "F 51", 1, "1.2e-4 for 1e-4")}},
      {"F 80 1.2e-4 0.5\nF 51 1e-4\n", [] { CHILD_EXPECT(CoriolisParameter == 1e-4); },
       {replaces("F 51", 2, "the Coriolis parameter", "F 80", 1,
                 "1e-4 for 1.2e-4; F 80 of line 1 still gives value 2 (0.5)")}},
      // Each of F 86 and F 94 gives one depth and sets the others: either
      // order replaces a depth the earlier line gave.
      {"F 86 0.4\nF 94 0.002 0.02\n", [] { CHILD_EXPECT(DepthLimit2 == 0.02 && MinDepth1 == 0.002); },
       {replaces("F 94", 2, "the depth limits", "F 86", 1, "0.02 for 0.4")}},
      {"F 94 0.002 0.02\nF 86 0.4\n", [] { CHILD_EXPECT(MinDepth1 == 0.1 && MinDepth2 == 0.4); },
       {replaces("F 86", 2, "the depth limits", "F 94", 1, "0.1 for 0.002, 0.4 for 0.02")}},
      // A depth below the bed and a level are never the same bed.
      {"F 41 1.0\nF 42 -2.0\n", [] { CHILD_EXPECT(InitLevelMode == 42); },
       {replaces("F 42", 2, "the non-erodible bed", "F 41", 1, "level -2.0 for depth 1.0")}},
      {"F 42 1.0\nF 41 1.0\n", [] { CHILD_EXPECT(InitLevelMode == 41); },
       {replaces("F 41", 2, "the non-erodible bed", "F 42", 1, "depth 1.0 for level 1.0")}},
      // Equal values: silent.
      {"F 17 60\nF 33 60.0 5\nG 1 52 7 11 2\nF 79 0 2\nF 235 9\nF 245 9 1 0\nF 86 0.04\nF 94 0.01 0.04\n",
       [] { CHILD_EXPECT(TimeStep == 60 && NoSizes == 2 && CornerMode == 9 && DepthLimit2 == 0.04); }, {}},
      // A value written beside a data set's own, over one a line gave.
      {"F 181 0\nF 36 11\n", [] { CHILD_EXPECT(WBedCondition == 1 && F157Mode == 30); },
       {replaces("F 36", 2, "the bottom condition", "F 181", 1, "1 for 0")}},
      {"F 157 3\nF 36 11\n", [] { CHILD_EXPECT(F157Mode == 30); },
       {replaces("F 36", 2, "the pressure-correction option", "F 157", 1, "30 for 3")}},
      {"F 182 3\nF 7 B\n", [] { CHILD_EXPECT(SlopeMethod == 1); },
       {replaces("F 7", 2, "the bed-slope variant", "F 182", 1, "1 for 3")}},
      {"F 202 1 0.05\nF 16 0.025\n", [] { CHILD_EXPECT(LogInflowRoughness == 0.025); },
       {replaces("F 16", 2, "the roughness of the inflow profile", "F 202", 1,
                 "0.025 for 0.05; F 202 of line 1 still gives value 1 (1)")}},
      {"F 92 0\nF 95 0.5 0.2\n", [] { CHILD_EXPECT(WallZeroFlag == 2); },
       {replaces("F 95", 2, "the wall variant", "F 92", 1, "2 for 0")}},
      {"F 50 0\nF 67 1\n", [] { CHILD_EXPECT(NoWq == 1); },
       {replaces("F 67", 2, "the number of constituents", "F 50", 1, "1 for 0")}},
      {"F 50 2\nQ 0 0 oxygen\nF 67 1\n", [] { CHILD_EXPECT_TEXT(std::string(WqNames[0], 11), "Temperature"); },
       {replaces("F 67", 3, "the name of constituent 0", "Q 0 0", 2, "'Temperature' for 'oxygen'")}},
      // ... silent where it writes nothing new, or nothing at all.
      {"F 181 1\nF 157 30\nF 36 11\nF 182 1\nF 7 B\nF 92 1\nF 95 0.5 0.2\nF 50 2\nQ 0 0 Temperature\nF 67 1\n",
       [] { CHILD_EXPECT(WBedCondition == 1 && SlopeMethod == 1 && WallZeroFlag == 1 && NoWq == 2); }, {}},
      {"F 181 0\nF 157 3\nF 36 2\nF 182 3\nF 7 E\n",
       [] { CHILD_EXPECT(WBedCondition == 0 && F157Mode == 3 && SlopeMethod == 3); }, {}},
      // A data set that overrides such a value: silent.
      {"F 36 11\nF 181 0\nF 157 3\nF 7 B\nF 182 3\nF 16 0.025\nF 202 1 0.05\nF 95 0.5 0.2\nF 92 0\nF 67 1\nF 50 2\n"
       "Q 0 0 oxygen\n",
       [] {
         CHILD_EXPECT(WBedCondition == 0 && F157Mode == 3 && SlopeMethod == 3 && LogInflowRoughness == 0.05 &&
                      WallZeroFlag == 0 && NoWq == 2);
         CHILD_EXPECT_TEXT(std::string(WqNames[0]), "oxygen");
       },
       {}},
  }, GetParam(), 8);
}
INSTANTIATE_TEST_SUITE_P(ControlNotes, DataSetsGivingOneSettingAreWarned, testing::Range(0, 8));

// What a user running the engine sees: on standard error and in `boogie`.
TEST(ControlNotes, TheEngineSaysDataSetsGivingOneSetting) {
  ExpectEngineWarns("F 17 0.5\nF 33 1.0 5\nF 181 0\nF 36 11\nF 2 X\n",
                    {"Warning: F 33 on line 2 replaces the time step F 17 of line 1 gave: 1.0 for 0.5",
                     "Warning: F 36 on line 4 replaces the bottom condition F 181 of line 3 gave: 1 for 0"});
}

// Without a W 1 data set the level range of geodata spreads the levels of
// the grid lines, as it always did: the levels of a G 3 are replaced, and
// that is said.
TEST(ControlNotes, GeodataRangeOverTheLevelsOfG3IsWarned) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"G 1 52 7 3 1\nG 3 0.0 0.5 1.0\n",
       {"Warning: the level range of geodata (no W 1 data set) replaces the levels of the grid lines G 3 of line 2 "
        "gave: 100 for 0.0, 106 for 0.5, 112 for 1.0"}},
      {"G 1 52 7 3 1\n", {}},
      {"G 1 52 7 3 1\nG 3 0.0 0.5 1.0\nW 1 50 1.0 1.0\n", {}},
  };
  for (const auto& [control, warnings] : cases) {
    SCOPED_TRACE(control);
    TempDir d;
    WriteFile(d.file("geodata"), "E 0 0 100.0\nE 10 0 112.0\n");
    const bool w1 = control.find("W 1") != std::string::npos;
    const ChildResult r = RunInChild(d.path, [&] {
      ReadControl(control);
      CHILD_EXPECT(telvo::VerticalDistribution[2] == (w1 ? 0.5 : 106.0));
    });
    EXPECT_TRUE(r.ok()) << r.failures;
    EXPECT_EQ(NoteWarningLines(ReadFile(d.file("boogie"))), warnings);
  }
}

// A value a note leaves unread keeps what the last data set that gives it
// gave, and the warning names that data set where it is another.
TEST(ControlNotes, KeptValuesNameTheDataSetThatGaveThem) {
  ExpectReadWarnings({
      {"F 79 0 3\nG 1 52 7 11 (sizes)\n", [] { CHILD_EXPECT(telvo::NoSizes == 3); },
       {"Warning: G 1 on line 2 ends at '(sizes)': value 4 keeps 3, from F 79 of line 1"}},
      {"G 1 52 7 11 2\nF 79 0 3\nG 1 60 7 11 (sizes)\n", [] { CHILD_EXPECT(telvo::NoSizes == 3); },
       {"Warning: F 79 on line 2 replaces the number of sediment sizes G 1 of line 1 gave: 3 for 2; G 1 of line 1 "
        "still gives values 1, 2 and 3 (52, 7 and 11)",
        "Warning: G 1 on line 3 ends at '(sizes)': value 4 keeps 3, from F 79 of line 2",
        "Warning: G 1 on line 3 replaces G 1 of line 1: 60 for 52"}},
      {"F 25 0.3 2.5 0.5 0.8 5\nF 22 0.4 (a only)\n", [] { CHILD_EXPECT(telvo::F25Values[1] == 2.5); },
       {"Warning: F 22 on line 2 ends at '(a': value 2 keeps 2.5, from F 25 of line 1",
        "Warning: F 22 on line 2 replaces the values a and b F 25 of line 1 gave: 0.4 for 0.3; F 25 of line 1 "
        "still gives values 3, 4 and 5 (0.5, 0.8 and 5)"}},
  });
}

// A sign that begins a word of another language's comment is a marker; the
// same sign inside or at the end of a word is not ("20%", "run#2", a path).
TEST(ControlNotes, CommentMarkersBeginAWord) {
  const std::string follows = " is read, though it follows '";
  ExpectReadWarnings({
      {"roughness 20% lower; W 1 40 1.0 1.0\n", W1(40, 1, 1), {}},
      {"case run#2, wow! W 1 40 1.0 1.0\n", W1(40, 1, 1), {}},
      {"from data//old and 2011--03: W 1 40 1.0 1.0\n", W1(40, 1, 1), {}},
      {"roughness % W 1 40 1.0 1.0\n", W1(40, 1, 1),
       {"Warning: W 1 on line 1" + follows + "%' on its line: control has no comment marker"}},
      {"roughness ;W 1 40 1.0 1.0\n", W1(40, 1, 1),
       {"Warning: W 1 on line 1" + follows + ";' on its line: control has no comment marker"}},
      {"roughness 20% lower -- W 1 40 1.0 1.0\n", W1(40, 1, 1),
       {"Warning: W 1 on line 1" + follows + "--' on its line: control has no comment marker"}},
  });
}

// Values a data set ending at a note keeps are named with what gives them:
// the default, or the earlier line of the same data set.
TEST(ControlNotes, KeptValuesNameTheirOrigin) {
  ExpectReadWarnings({
      {"F 33 1e-20 3\nF 33 1e-20 (steady)\n", [] { CHILD_EXPECT(telvo::InnerIterMax == 3); },
       {"Warning: F 33 on line 2 ends at '(steady)': value 2 keeps 3, from line 1",
        "Warning: F 33 on line 2 replaces F 33 of line 1: the same values"}},
      {"W 1 30 2.0 1.5\nK 1 60\nW 1 40 rev2\n", W1(40, 2, 1.5),
       {"Warning: W 1 on line 3 ends at 'rev2': values 2 and 3 keep 2 and 1.5, from line 1",
        "Warning: W 1 on line 3 replaces W 1 of line 1: 40 for 30"}},
      {"W 1 30 2.0 (a)\nW 1 40 (b)\n", W1(40, 2, 1),
       {"Warning: W 1 on line 1 ends at '(a)': value 3 keeps its default 1",
        "Warning: W 1 on line 2 ends at '(b)': value 2 keeps 2, from line 1; value 3 keeps its default 1",
        "Warning: W 1 on line 2 replaces W 1 of line 1: 40 for 30"}},
  });
}

// A run letter that a word of a note gives (a capital followed by lower case,
// or inside brackets) runs, as the ten places after the number always have,
// with a warning naming the word.  Letters between blanks stay letters, and a
// note beyond the tenth place runs nothing.
class RunLettersTakenFromANoteAreWarned : public testing::TestWithParam<int> {};
TEST_P(RunLettersTakenFromANoteAreWarned, Part) {
  ExpectReadWarnings({
      {"T a case\nF 2 UYHWM Flow\n", Letters(" UYHWM Flow\n"),
       {"Warning: F 2 on line 2 runs 'F', taken from 'Flow'"}},
      {"F 2 UYHWM (Sed.)\n", Letters(" UYHWM (Sed.)\n"), {"Warning: F 2 on line 1 runs 'S', taken from '(Sed.)'"}},
      {"F 2 WM (run S)\n", Letters(" WM (run S)\n"), {"Warning: F 2 on line 1 runs 'S', taken from '(run S)'"}},
      {"F 2 UYWMFlow\n", Letters(" UYWMFlow\n"), {"Warning: F 2 on line 1 runs 'F', taken from 'UYWMFlow'"}},
      {"F 2 YMWater Flow\n", Letters(" YMWater Flow\n"),
       {"Warning: F 2 on line 1 runs 'W', taken from 'YMWater'",
        "Warning: F 2 on line 1 runs 'F', taken from 'Flow'"}},
      {"F 2 U Y H W M\n", Letters(" U Y H W M\n"), {}},
      // D does nothing, wherever it comes from.
      {"F 2 WM (Dry)\n", Letters(" WM (Dry)\n"), {}},
      {"F 2 UYHWM flow\n", Letters(" UYHWM flow\n"), {}},
      {"F 2 UYHWM    Flow\n", Letters(" UYHWM    Flow\n"), {}},
      // Letters after an X never run: a note there gives none.  One that
      // gives the X itself ends the run, and is said.
      {"F 2 XM Flow\n", Letters(" XM Flow\n"), {}},
      {"F 2 UYHWMX-FIN\n", Letters(" UYHWMX-FIN\n"), {}},
      {"F 2 UYHWM FIX\n", Letters(" UYHWM FIX\n"), {"Warning: F 2 on line 1 runs 'F', 'I', 'X', taken from 'FIX'"}},
  }, GetParam(), 3);
}
INSTANTIATE_TEST_SUITE_P(ControlNotes, RunLettersTakenFromANoteAreWarned, testing::Range(0, 3));

// The lines of the report, as a user's engine run gives them: on standard
// error and in `boogie`, the run going on as the file says.
TEST(ControlNotes, TheEngineSaysDataSetsTakenFromNotes) {
  ExpectEngineWarns(
      "K 1 60 50000 # was K 1 5000 50000\n"
      "W 1 30 1.0 1.0\n"
      "-- W 1 50 1.0 1.0\n"
      "F 33 1e-20 3\n"
      "F 33 1e-20 (steady)\n"
      "F 2 XM Flow\n",
      {"Warning: K 1 on line 1 is read, though it follows '#' on its line: control has no comment marker",
       "Warning: K 1 on line 1 replaces K 1 of line 1: 5000 for 60",
       "Warning: W 1 on line 3 is read, though its line begins with '--': control has no comment marker",
       "Warning: W 1 on line 3 replaces W 1 of line 2: 50 for 30",
       "Warning: F 33 on line 5 ends at '(steady)': value 2 keeps 3, from line 4",
       "Warning: F 33 on line 5 replaces F 33 of line 4: the same values"});
}

// The words of a warning say what the computation takes.  The letters and
// texts of a data set given again are compared as its numbers are (G 24 read
// its letters aside and said "the same values"); the letters of F 7 in force
// leave out a B whose bed-slope variant a later F 182 gives; a roughness of
// the inflow profile not above 0, and a thread count above the machine's,
// name what is taken; a start profile of G 40 or G 41 that the computation
// does not use says so, and a G 41 0 before a G 40, which wins, too.
class WarningsSayWhatIsTaken : public testing::TestWithParam<int> {};
TEST_P(WarningsSayWhatIsTaken, Part) {
  using namespace telvo;
  const auto again = [](const std::string& record, int line, int before, const std::string& values) {
    return "Warning: " + record + " on line " + std::to_string(line) + " replaces " + record + " of line " +
           std::to_string(before) + ": " + values;
  };
  const auto nothing = [] {};
  const std::string profile = "the roughness of the inflow profile F 202 of line 1 gave: ";
  // F 202's first value, which F 16 does not give.
  const std::string value1 = "; F 202 of line 1 still gives value 1 (1)";
  const int threads = omp_get_max_threads();
  ExpectReadWarnings({
      // Every data set whose record holds letters or texts beside numbers.
      {"G 24 1 u 5 0\nG 24 1 k 5 0\n", [] { CHILD_EXPECT(ExtraVars[0].Letter == 'k'); },
       {again("G 24", 2, 1, "'k' for 'u'")}},
      {"G 24 2 u 5 0 d 3 0\nG 24 2 u 5 0 k 3 0\n", nothing, {again("G 24", 2, 1, "'k' for 'd'")}},
      {"F 1 Q\nF 1 D\n", nothing, {again("F 1", 2, 1, "'D' for 'Q'")}},
      {"F 2 UYHWM\nF 2 UYHWS\n", nothing, {again("F 2", 2, 1, "'UYHWS' for 'UYHWM'")}},
      {"F 7 B\nF 7 G\n", nothing, {again("F 7", 2, 1, "'G' for 'B'; option letters add up, in force: B and G")}},
      {"F 10 A\nF 10 M\n", nothing, {again("F 10", 2, 1, "'M' for 'A'")}},
      {"P 4 u\nP 4 k\n", nothing, {again("P 4", 2, 1, "'k' for 'u'")}},
      {"P 7 a\nP 7 b\n", nothing, {again("P 7", 2, 1, "'b' for 'a'")}},
      {"F 50 1\nQ 0 0 oxygen\nQ 0 0 salt\n", nothing, {again("Q 0 0", 3, 2, "'salt' for 'oxygen'")}},
      {"T one\nT two\n", nothing, {again("T", 2, 1, "'two' for 'one'")}},
      // F 182 takes the bed-slope variant from an earlier B.
      {"F 7 B\nF 182 0\nF 7 E\n", [] { CHILD_EXPECT(SlopeMethod == 0 && F7LettersInForce == "E"); },
       {again("F 7", 3, 1,
              "'E' for 'B'; option letters add up, in force: E (B is not: F 182 on line 2 gives the bed-slope "
              "variant)")}},
      {"F 7 B\nF 182 0\nF 7 EB\n", [] { CHILD_EXPECT(SlopeMethod == 1); },
       {again("F 7", 3, 1, "'EB' for 'B'; option letters add up, in force: E and B"),
        "Warning: F 7 on line 3 replaces the bed-slope variant F 182 of line 2 gave: 1 for 0"}},
      // A roughness not above 0 stands for another; said once the file is
      // read, with the Strickler coefficient of a W 1 after it.
      {"F 202 1 0.05\nF 16 -2\n", [] { CHILD_EXPECT(LogInflowRoughness == -2); },
       {"Warning: F 16 on line 2 replaces " + profile +
        "-2 (the profile takes 0.0198 m, the roughness of the Strickler coefficient 50 (W 1)) for 0.05" + value1}},
      {"F 202 1 0.05\nF 16 -2\nW 1 30 1 1\n", nothing,
       {"Warning: F 16 on line 2 replaces " + profile +
        "-2 (the profile takes 0.424 m, the roughness of the Strickler coefficient 30 (W 1)) for 0.05" + value1}},
      {"F 202 1 0.05\nF 16 0\nF 37 1\nF 64 11\n", nothing,
       {"Warning: F 16 on line 2 replaces " + profile +
        "0 (the profile takes 1e-05 m, the least it takes; the sediment inflow is spread evenly over the group) "
        "for 0.05" +
        value1}},
      {"F 202 1 0.05\nF 16 0.03\n", nothing, {"Warning: F 16 on line 2 replaces " + profile + "0.03 for 0.05" + value1}},
      // Given again, a value that stands for another says what it takes.
      {"F 16 0.03\nF 16 -2\n", nothing,
       {again("F 16", 2, 1,
              "-2 for 0.03; a negative roughness takes that of the Strickler coefficient M of W 1, (26/M)^6 m")}},
      {"F 106 0.05\nF 106 -1\n", nothing,
       {again("F 106", 2, 1, "-1 for 0.05; a negative thickness takes the largest grain diameter")}},
      {"F 202 1 0.05\nF 202 1 0\n", nothing,
       {again("F 202", 2, 1,
              "0 for 0.05; a roughness not above 0 takes that of F 16, or with F 16 negative that of the Strickler "
              "coefficient of W 1")}},
      {"F 209 5\nF 209 -1\n", nothing,
       {again("F 209", 2, 1, "-1 for 5; a depth not above 0 takes the largest depth of the grid")}},
      {"F 206 2\nF 206 0\n", nothing,
       {again("F 206", 2, 1, "0 for 2; 0 runs one thread, every step in its serial form")}},
      // The threads the machine runs, also for an F 206 after another.
      {"F 206 1\nF 206 100000\n", [threads] { CHILD_EXPECT(NoThreads == threads); },
       {again("F 206", 2, 1,
              "100000 for 1; " + std::to_string(threads) + " threads taken, the most this machine runs")}},
      // Start profiles not used, and a G 41 0 laid over G 40.
      {"G 40 2 0.0 10.0 1.0 12.0\n", nothing,
       {"Warning: G 40 on line 1 is not used: it gives the start profile of the water temperature, which only "
        "F 67 1 computes"}},
      {"F 67 1\nG 41 0 2 0.0 11.0 1.0 13.0\nG 40 2 0.0 10.0 1.0 12.0\n", nothing,
       {"Warning: G 40 on line 3 is not used: G 41 0 of line 2 gives the start profile of constituent 0 and is laid "
        "over G 40 whatever their order: 11 for 10, 13 for 12"}},
      {"F 67 1\nG 40 2 0.0 10.0 1.0 12.0\nG 41 0 2 0.0 11.0 1.0 13.0\n", nothing,
       {"Warning: G 41 0 on line 3 replaces the start profile of constituent 0 G 40 of line 2 gave: 11 for 10, 13 for "
        "12"}},
      {"F 67 1\nG 40 2 0.0 10.0 1.0 12.0\nG 41 0 2 0.0 10.0 1.0 12.0\n", nothing, {}},
      {"F 67 1\nG 40 1 0.0 10.0\nF 69 0 0 0 0 0 0 2\n", nothing,
       {"Warning: G 40 on line 2 is not used as the start of constituent 0: the seventh value of F 69 on line 3 (2) "
        "starts the water temperature"}},
      {"F 50 2\nG 41 2 1 0.0 5.0\n", nothing,
       {"Warning: G 41 2 on line 2 is not used: F 50 gives 2 constituents, 0 to 1"}},
  }, GetParam(), 7);
}
INSTANTIATE_TEST_SUITE_P(ControlNotes, WarningsSayWhatIsTaken, testing::Range(0, 7));

// The issue's case as a user meets it: the channel's control with the start
// profiles and the roughness, read by the engine started as a shell starts
// it.
TEST(ControlNotes, TheEngineSaysWhatIsTaken) {
  ExpectEngineWarns(
      "F 67 1\nF 50 1\nG 41 0 2 0.0 11.0 1.0 13.0\nG 40 2 0.0 10.0 1.0 12.0\nF 202 1 0.05\nF 16 -2\n"
      "G 24 1 u 5 0\nG 24 1 k 5 0\nF 2 X\n",
      {"Warning: G 24 on line 8 replaces G 24 of line 7: 'k' for 'u'",
       "Warning: F 16 on line 6 replaces the roughness of the inflow profile F 202 of line 5 gave: -2 (the profile "
       "takes 0.0198 m, the roughness of the Strickler coefficient 50 (W 1)) for 0.05; F 202 of line 5 still gives "
       "value 1 (1)",
       "Warning: G 40 on line 4 is not used: G 41 0 of line 3 gives the start profile of constituent 0 and is laid "
       "over G 40 whatever their order: 11 for 10, 13 for 12"});
}
