// control.new: kread, then WriteControlNew, in a child process in a fresh
// folder; the parent reads the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "control/control_new.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/reader_host.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// Reads `control`, runs `change` (a dialog's edit), writes control.new and
// returns its text.
std::string WriteBack(const std::string& control, const std::string& geodata = "",
                      const std::function<void()>& change = {}) {
  TempDir d;
  if (!geodata.empty()) WriteFile(d.file("geodata"), geodata);
  WriteFile(d.file("control"), control);
  // Without an edit, in a fresh child of the reading helper.
  const ChildResult r = change ? RunInChild(d.path, [&control, &change] {
    ReadControl(control);
    change();
    CHILD_EXPECT(telvo::WriteControlNew());
  })
                               : Readings().Read(d.path, {true, false, false, true});
  EXPECT_EQ(r.status, 0) << ReadFile(d.file("boogie"));
  EXPECT_TRUE(r.ok()) << r.failures;
  return ReadFile(d.file("control.new"));
}

const char* kKLines =
    "K 1 40000 50000\n"
    "K 2 0 1\n"
    "K 3 0.800000 0.800000 0.800000 0.200000 0.500000 0.500000 \n"
    "K 4 1 1 1 5 1 1 \n"
    "K 5 0 0 0 0 0 0 \n"
    "K 6 0 0 0 0 0 0 \n";

}  // namespace

// A setting at its default needs no line: F 16 and G 3 are not written
// (the default levels, tenths made by multiplying, have no six-decimal
// form that reads back to them), F 4 and F 11 are, their reference values
// being other than the defaults.
TEST(ControlNew, FromDefaults) {
  const std::string expected = std::string("F 2 D\n") +
                               "F 4 0.500000 50 0.010000    morphology data\n"
                               "F 11 2.650000 -0.047000\n"
                               "G 1 300 300 11 1    grid and array sizes\n"
                               "P 2 1.000000 1.000000 1.000000 0.000000 0.000000\n"
                               "P 3 2 2 2 1 \n"
                               "W 2 0\n" +
                               kKLines;
  EXPECT_EQ(WriteBack("F 2 D\n"), expected);
}

TEST(ControlNew, TimeStepAddsF17AndF33AfterF16) {
  const std::string text = WriteBack("F 2 D\nF 16 0.05\nF 17 0.5\n");
  EXPECT_NE(text.find("F 16 0.050000   roughness in meters\nF 17 0.500000 time step in seconds\n"
                      "F 33 0.500000 1\nG 1 "),
            std::string::npos)
      << text;
}

// Without a W 1 the initial level and the levels come from the range of
// geodata: no W 1 and no G 3 are written, so that read back they follow
// geodata again (a W 1 would hold them at today's range); with a W 1 given
// they are written.
TEST(ControlNew, LevelRangeFromTerrain) {
  const std::string geodata = "E 0 0 100.0\nE 10 0 112.0\nE 5 5 106.0\n";
  const std::string text = WriteBack("F 2 D\n", geodata);
  EXPECT_EQ(text.find("\nW 1 "), std::string::npos) << text;
  EXPECT_EQ(text.find("\nG 3 "), std::string::npos) << text;
  const std::string given = WriteBack("F 2 D\nW 1 50 1 113\n", geodata);
  EXPECT_NE(given.find("\nW 1 50.000000 1.000000 113.000000\n"), std::string::npos) << given;
}

// Lines that appear only away from the reference values, and those that
// never appear.
class ConditionalLines : public testing::TestWithParam<int> {};
TEST_P(ConditionalLines, Part) {
  struct Case {
    std::string control;
    std::vector<std::string> present;  // whole lines
    std::vector<std::string> absent;   // line starts
  };
  const std::vector<Case> cases = {
      {"",
       {},
       {"T", "F 1 ", "F 2", "F 6 ", "F 7", "F 8 ", "F 16 ", "F 17 ", "F 25 ", "F 30 ", "F 33 ", "F 70 ", "F 98 ",
        "G 3 ", "G 6 ", "G 62 ", "S ", "I "}},
      // The switches of the water-flow parameters dialog.
      {"F 70 3\nF 98 2\n", {"F 70 3   wall laws on the sides", "F 98 2   block-correction method 2"}, {}},
      // F 36 1 gives the bottom condition 1 itself: no F 181.
      {"F 1 D\nF 10 M\nF 36 1\nF 37 1\nF 64 11\n",
       {"F 1 D", "F 10 M   sediment formula", "F 36 1", "F 37 1", "F 64 11"},
       {"F 181 "}},
      // Every print letter and flag other than the default reads back.
      {"F 1 E\nF 30 1 2 3 4 5 0\n", {"F 1 E", "F 30 1 2 3 4 5 0"}, {}},
      // Values in the reference bands that are not the defaults.
      {"F 30 1 2 3 4 5 6\nF 4 0.5 500 0.01\nF 11 2.65 0.047\n",
       {"F 30 1 2 3 4 5 6", "F 4 0.500000 500 0.010000    morphology data", "F 11 2.650000 0.047000"},
       {}},
      {"F 6 0.02 1.5 0.3\nF 8 0.5\nF 21 0.5\nF 23 0.2 0.1\nF 26 0.6\nF 27 1\n",
       {"F 6 0.020000 1.500000 0.300000", "F 8 0.500000", "F 21 0.500000 rhiechow relaxation",
        "F 23 0.200000 0.100000 accellerated deposition", "F 26 0.600000", "F 27 1"},
       {}},
      // Digits past the sixth decimal are kept.
      {"F 16 0.0123456\n", {"F 16 0.0123456   roughness in meters"}, {}},
      // F 7 P brings F 25 along; G takes it back.
      {"F 7 P\n", {"F 7 P", "F 25 0.350000 2.000000 0.500000 0.800000 5"}, {}},
      {"F 7 PG\n", {"F 7 PG"}, {"F 25 "}},
      // Letters of an earlier F 7 in force stand on a line before the last
      // one's text, which is kept as it was; the line says so.
      {"F 7 B\nF 7 E\n", {"F 7 B         replaced below, its letters stay in force", "F 7 E"}, {"F 182 "}},
      {"F 7 P\nF 7 B\n",
       {"F 7 P         replaced below, its letters stay in force", "F 7 B",
        "F 25 0.350000 2.000000 0.500000 0.800000 5"},
       {}},
      {"F 7 G\nF 7 P\n", {"F 7 P"}, {"F 7 G"}},
      // F 182 after F 7 B gives the bed-slope variant: B is no longer in
      // force, and the last text written as it was is followed by F 182.
      {"F 7 B\nF 182 0\nF 7 E\n", {"F 7 E"}, {"F 7 B", "F 182 "}},
      {"F 7 EB\nF 182 0\n", {"F 7 EB", "F 182 0"}, {}},
      // A G 62 setting without a second group is written in the G 6 form.
      {"G 62 100 20 2 0 0.5 0.02\n", {"G 6 100 20 2 0.500000 0.020000"}, {"G 62 "}},
      {"G 6 100 20 2 0.5 0.02\n", {"G 6 100 20 2 0.500000 0.020000"}, {}},
      // With a second group the G 62 form keeps it.
      {"G 62 100 20 2 3 0.5 0.02\n", {"G 62 100 20 2 3 0.500000 0.020000"}, {"G 6 "}},
      // A steady run keeps its inner iterations; the small step is written
      // with an exponent.
      {"F 33 1e-20 5\n", {"F 33 1.000000e-20 5"}, {"F 17 "}},
      // A size without a diameter gets neither an S nor an I line.
      {"G 1 300 300 11 3\nN 0 1 0.5\nN 0 3 0.5\nS 1 0.002 0.1\nS 3 0 0\nI 1 0.25\n",
       {"S 1 0.002000 0.100000", "I 1 0.250000"},
       {"S 2", "S 3", "I 2", "I 3"}},
      // The tables outside the fixed selection, after it.
      {"F 50 2\nM 1 1 0.5\nL 1 2.0\nH 2 1 0.5 1 1\nQ 1 0 0.5\n",
       {"F 50 2", "M 1 1 0.500000", "L 1 2.000000", "H 2 1 0.500000 1 1", "Q 1 0 0.500000"},
       {}},
      {"W 2 2 3 4\nW 6 5 6\nW 7 1 2 3 0.5 0.0001\nG 13 1 2 5 3 6 2 4\nG 12 2 0.5\nG 18 1 0 0 0 0.001 0.0005\n",
       {"W 2 2 3 4", "W 6 5 6", "W 7 1 2 3 0.500000 1.000000e-04", "G 13 1 2 5 3 6 2 4", "G 12 2 0.500000",
        "G 18 1.000000 0.000000 0.000000 0.000000 0.001000 5.000000e-04"},
       {}},
  };
  size_t row = 0;
  for (const auto& c : cases) {
    if (!InPart(row++, GetParam(), 3)) continue;
    const std::string text = '\n' + WriteBack(c.control);
    for (const auto& line : c.present)
      EXPECT_NE(text.find("\n" + line + "\n"), std::string::npos) << c.control << "--- missing " << line << "\n" << text;
    for (const auto& start : c.absent)
      EXPECT_EQ(text.find("\n" + start), std::string::npos) << c.control << "--- has " << start << "\n" << text;
  }
}
INSTANTIATE_TEST_SUITE_P(ControlNew, ConditionalLines, testing::Range(0, 3));

// The dialog's "All outflow cell corr." box: F 7 gains the letter E in its
// first free place, or loses it, and keeps its other letters.
TEST(ControlNew, RunOptionsFollowTheOutflowCorrection) {
  struct Case {
    const char* control;
    int allOutflowCorr;
    const char* line;  // nullptr: no F 7 line
  };
  const Case cases[] = {
      {"", 1, "F 7 E         run options"},
      {"", 0, nullptr},
      {"F 7 B\n", 1, "F 7 BE"},
      {"F 7 PEB\n", 0, "F 7 P B"},
      {"F 7 PEB\n", 1, "F 7 PEB"},
  };
  for (const Case& c : cases) {
    const std::string text =
        '\n' + WriteBack(std::string("F 2 D\n") + c.control, "", [&c] { telvo::AllOutflowCorr = c.allOutflowCorr; });
    if (c.line)
      EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << c.control << text;
    else
      EXPECT_EQ(text.find("\nF 7"), std::string::npos) << c.control << text;
  }
}

// The title as stored, up to the blank that ends it: read back, it stores
// the same bytes.
TEST(ControlNew, TitleLineIsTheStoredTitle) {
  const std::string text = WriteBack("T My river\n");
  EXPECT_EQ(text.rfind("T My river\n", 0), 0u) << text;
}

TEST(ControlNew, RoundTripIsStable) {
  const std::string title = "River Rhine at Kilometre 640 with the Lorelei Rock Section X";
  ASSERT_EQ(title.size(), 60u);
  const std::string control = "T " + title +
                              "\n"
                              "F 2 WMWMWMWMWM\n"
                              "F 7 EP\n"
                              "F 33 1e-20 5\n"
                              "F 70 3\n"
                              "F 98 1\n"
                              "G 1 300 300 11 2\n"
                              "S 1 0.002 0.1\n"
                              "S 2 0.0000015 0.0000035\n"
                              "G 62 100 0 2 3 1.0 0.01\n"
                              "G 7 1 2 3 4 5 6 7 8 0.5 1.5 2.5 3.5\n"
                              "G 12 3 0.25 0.5\n"
                              "G 13 1 2 5 3 6 2 4\n"
                              "G 18 0.1 0.2 0.3 0.4 0.001 0.0001\n"
                              "W 4 1 0 3 2 5 1 4\n"
                              "W 6 7 8\n"
                              "W 7 2 5 6 0.5 0.25\n"
                              "K 3 0.7 0.7 0.7 0.3 0.4 0.4\n"
                              "K 4 2 2 2 10 3 3\n"
                              "K 5 1 1 1 2 0 0\n"
                              "K 6 1 1 0 0 0 0\n";
  const std::string a = WriteBack(control);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a.find('\0'), std::string::npos);

  TempDir d;
  ChildResult r = RunInChild(d.path, [&a, &title] {
    ReadControl(a);
    using namespace telvo;
    CHILD_EXPECT(std::string(RunChoice, 10) == " WMWMWMWMW");
    CHILD_EXPECT(std::string(TitleText) == "  " + title + " ");
    CHILD_EXPECT(RefDischargeGroup2 == 3 && RefCell == 100 && RefDischargeGroup == 2);
    CHILD_EXPECT(InnerIterMax == 5 && TimeStep == 1e-20);
    CHILD_EXPECT(std::fabs(Diameter[2] / 0.0000015 - 1) < 1e-6);
    CHILD_EXPECT(std::fabs(FallVelocity[2] / 0.0000035 - 1) < 1e-6);
    CHILD_EXPECT(AllOutflowCorr == 1 && F7OptionP == 1 && WallLawSides == 3 && BlockCorrection2 == 1);
    CHILD_EXPECT(NoG7Records == 1 && NoG12Records == 1 && NoOutblocks == 1 && NoInitValues == 1);
    CHILD_EXPECT(MWallNo == 1 && NoMovePointCount == 1 && NoAttractions == 1);
    CHILD_EXPECT(Relax[6] == 0.4 && SolverIterations[4] == 10 && SolverMode[4] == 2 && SOUFlag[2] == 1);
    CHILD_EXPECT(WriteControlNew());
  });
  EXPECT_EQ(r.status, 0) << ReadFile(d.file("boogie"));
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_EQ(ReadFile(d.file("control.new")), a);
}

TEST(ControlNew, CannotBeCreated) {
  TempDir d;
  ASSERT_EQ(mkdir(d.file("control.new").c_str(), 0755), 0);
  ChildResult r = RunInChild(d.path, [] {
    CHILD_EXPECT(!telvo::WriteControlNew());
    CHILD_EXPECT(telvo::GetMessageText() == "cannot open file 'control.new' (Is a directory)");
  });
  // The process goes on.
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
}
