// Notes after the values of a data set, numbers left over after them, and
// data sets on a line that another language would take for a comment.
// Stored control files hold notes after the values ("K 1 60 iter2", "W 1 30
// (strickler)"): the values read are kept and the data set ends at the note,
// with a warning that names the values that keep their defaults.  What the
// reader drops without a word (a number after the last value, a line
// "commented out" with '#') gets a warning too.  A data set whose first value
// is not a number, a number that begins right but is not one, and a data set
// that needs all its values stay refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/shell_run.h"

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
  const ShellRun r = RunKeepingErrors(d.path, "'" + EnginePath() + "'", d.file("engine-errors"));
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

// Each row read with the whole kread in a child: the values, and the one
// warning line in `boogie` (or none).
void ExpectReadWithWarning(const std::vector<NoteCase>& cases) {
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.control);
    TempDir d;
    const ChildResult r = RunInChild(d.path, [&] {
      ReadControl(c.control);
      c.check();
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.ok()) << r.failures;
    const std::string log = FileExists(d.file("boogie")) ? ReadFile(d.file("boogie")) : "";
    if (c.warning.empty())
      EXPECT_EQ(Count(log, "Warning: "), 0) << log;
    else
      EXPECT_EQ(Count(log, "\n" + c.warning + "\n"), 1) << log;
  }
}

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
       "Warning: W 1 on line 3 takes 3 values (30 1.0 1.0); '7' after them is not read",
       "Warning: K 1 on line 4 is read, though its line begins with '#': control has no comment marker"});
}

TEST(ControlNotes, TheValuesReadAreKept) {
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
  });
}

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
