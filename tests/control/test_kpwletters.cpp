// The K, P and W data sets and the single-letter data sets T, L, M, N, S, I,
// H: refusals through the engine, stored values after kread.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control/kread.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/table_parts.h"

using namespace telvo::test;

// Feeds control text to the reader and checks both outcomes, refusal and storage. The refusal
// tables pair each control text with exit status 1 and the message expected from the engine, and
// are run in numbered parts. The storage tests call ReadControl inside a child process and compare
// the globals of namespace telvo there, so one test's settings do not reach the next. Control must
// be read before a global is looked at, and CHILD_EXPECT belongs inside the child body. A last
// group runs whole accepted controls through the engine and expects status 0.
class KpwDataRefusals : public testing::TestWithParam<int> {};
TEST_P(KpwDataRefusals, Part) {
  ExpectEngineStops({
      // A count below 0 ran nothing and wrote the start values as a result.
      {"K 1 -5 50000\n", 1,
       "In kread \n\nInput error for K 1 in control, line 1: a number of iterations not below 0 expected, found -5\n"},
      {"the run\nK 1 5 -1\n",
       1, "\nInput error for K 1 in control, line 2: an interval not below 0 expected, found -1\n"},
      {"K 2 2 1\n", 1, "In kread \n\nInput error for K 2 in control, line 1: value 1 from 0 to 1 expected, found 2\n"},
      {"K 3 0.8 0.8 6 0.2 0.5 0.5\n",
       1, "\nInput error for K 3 in control, line 1: value 3 from 0 to 5 expected, found 6\n"},
      {"K 3 0.8 0.8 0.8 0.2 0.5\n",
       1, "\nInput error for K 3 in control, line 1: 6 values expected, found 5\n"},  // values counted
      {"K 4 1 1 1 201 1 1\n",
       1, "\nInput error for K 4 in control, line 1: value 4 from 0 to 200 expected, found 201\n"},
      {"K 5 0 0 21 0 0 0\n", 1, "\nInput error for K 5 in control, line 1: value 3 from 0 to 20 expected, found 21\n"},
      {"K 6 0 0 0 0 0 2\n", 1, "\nInput error for K 6 in control, line 1: value 6 from 0 to 1 expected, found 2\n"},
      {"P 3 0 2 2 1\n", 1, "\nInput error for P 3 in control, line 1: value 1 from 1 to 301 expected, found 0\n"},
      {"P 3 2 2 2 2\n",
       1, "\nInput error for P 3 in control, line 1: value 4 from 0 to 1 expected, found 2\n"},  // one size only
      {"P 6 2.0 1.0\n",
       1, "\nInput error for P 6 in control, line 1: value 2 not below value 1 (2) expected, found 1.0\n"},
      {"P 12 1 51\n", 1, "\nError 1 reading P 12 data set, line 1: value 2 not above 50 expected, found 51\n"},
      {"P 12 1 2 5 0\n", 1, "\nError 2 reading P 12 data set, line 1: value 4 from 1 to 10000 expected, found 0\n"},
      {"P 13 0 1 5\n", 1, "\nError 1 reading P 13 data set, line 1: value 1 above 0 expected, found 0\n"},
      {"P 13 1 2 5 10001\n",
       1, "\nError 2 reading P 13 data set, line 1: value 4 from 1 to 10000 expected, found 10001\n"},
      {"P 14 -1\n", 1, "\nError reading P 14 data set, line 1: a value not below 0 expected, found -1\n"},
      {"P 15 -1\n", 1, "\nError reading P 15 data set, line 1: a value not below 0 expected, found -1\n"},
      {"P 16 0 5 1 5\n", 1, "\nError reading P 16 data set, line 1: value 1 above 0 expected, found 0\n"},
      {"P 16 1 5 1\n", 1, "\nError reading P 16 data set, line 1: 4 values expected, found 3\n"},
      {"W 1 0.5 1 1\n", 1, "\nInput error for W 1 in control, line 1: value 1 from 1 to 180 expected, found 0.5\n"},
      {"W 1 50 1 10001\n",
       1, "\nInput error for W 1 in control, line 1: value 3 from -10000 to 10000 expected, found 10001\n"},
      {"W 1 50 0 1\n", 1, "\nInput error for W 1 in control, line 1: value 2 from 1e-10 to 1e15 expected, found 0\n"},
      {"W 2 3 5 4 7\n",
       1, "\nInput error for W 2 in control, line 1: value 3 not below value 2 (5) expected, found 4\n"},
      {"W 2 2 5 301\n", 1, "\nInput error for W 2 in control, line 1: value 3 from 1 to 300 expected, found 301\n"},
      // The list has room for 299 values.
      {"W 2 300\n",
       1, "In kread \n\nInput error for W 2 in control, line 1: value 1 from 0 to 299 expected, found 300\n"},
      {"W 2 -1\n", 1, "\nInput error for W 2 in control, line 1: value 1 from 0 to 299 expected, found -1\n"},
      {"W 4 4 0 3 2 5 1 4\n",
       1, "In kread \n\nInput error for W 4 in control, line 1: value 1 from 1 to 3 expected, found 4\nMWall(1).dir = "
          "4\n"},
      {"W 4 1 2 3 2 5 1 4\n",
       1, "\nInput error for W 4 in control, line 1: value 2 from -1 to 1 expected, found 2\nMWall(1).posneg = 2\n"},
      {"W 4 1 0 3 6 5 1 4\n",
       1, "\nInput error for W 4 in control, line 1: value 5 not below value 4 (6) expected, found 5\nA-MWall(1)\n"},
      {"W 4 1 0 3 2 5 5 4\n",
       1, "\nInput error for W 4 in control, line 1: value 7 not below value 6 (5) expected, found 4\nA-MWall(1)\n"},
      {"W 4 3 0 12 2 5 1 4\n",
       1, "\nInput error for W 4 in control, line 1: value 3 from 1 to 11 expected, found 12\nA-MWall(1).node = 12\n"},
      {"W 4 1 0 3 2 5 1 12\n",
       1, "\nInput error for W 4 in control, line 1: value 7 not above 11 expected, found 12\nB-MWall(1)\n"},
      {Repeat("W 4 1 0 3 2 5 1 4\n", 30), 1,
       "\nInput error for W 4 in control, line 30: at most 29 W 4 data sets expected, found 30\nMWallNo = 30, too "
       "large\n"},
      {"W 6 400 5\n",
       1, "In kread \n\nError for W 6 data set no. 1, line 1: value 1 from 0 to 300 expected, found 400\n"},
      {"W 6 1 1\nW 6 2 -1\n", 1, "\nError for W 6 data set no. 2, line 2: value 2 from 0 to 300 expected, found -1\n"},
      // One data set a turn, so that the 20000th is still read.
      {Repeat("W 6 1 1", 20000), 1,
       "\nError, too many W 6 data sets, line 1: at most 19999 W 6 data sets expected, found 20000\n"},
      {"W 7 4 1 1 0.5 0.5\n",
       1, "\nInteger error for W 7 data set no. 1, line 1: value 1 from 0 to 3 expected, found 4\n"},
      {Repeat("W 7 0 1 1 0.5 0.5\n", 200), 1,
       "\nError, too many W 7 data sets, line 200: at most 199 W 7 data sets expected, found 200\n"},
  }, GetParam(), 8);
}
// The range must end at the part count passed with the table, here 8; a shorter range would leave
// some rows unrun.
INSTANTIATE_TEST_SUITE_P(KpwData, KpwDataRefusals, testing::Range(0, 8));

class LetterDataRefusals : public testing::TestWithParam<int> {};
TEST_P(LetterDataRefusals, Part) {
  ExpectEngineStops({
      {"M 10 0 1.0\n",
       1, "In kread \n\nError for M 10 data set, line 1: a discharge group from 0 to 9 expected, found 10\nData points "
          "must not exceed 9\n"},
      {"M 1 5 1.0\n", 1,
       "\nError for M 1 5 data set, line 1: a size or constituent from 0 to 1 expected, found 5\nSecond integer less "
       "than zero, or larger than what is given on F 50 data set\n"},
      {"M 1 0\n", 1, "\nError for M 1 0 data set, line 1: 2 values expected, found 1\n"},
      {"N 1 1 0.5\n", 1,
       "\nInput error for N in control, line 1: the fraction set 0 expected, found 1\nIn TELVO 2, it is only possible "
       "to\nhave one set of N fractions. They have to start with index 0\n"},
      {"N 0 20 0.5\n",
       1, "\nInput error for N in control, line 1: a fraction set and a size from 0 to 19 expected, found 0 and 20\n"},
      {"N 0 1 20\n", 1, "\nInput error for N in control, line 1: a fraction from 0 to 19 expected, found 20\n"},
      // Place 1 holds 0.0 while S 1 is not read.
      {"S 2 0.001 0.1\n", 1,
       "\nInput error for S 2 in control file: The coarsest sediment sizes have to be given first, line 1: a diameter "
       "not above 0 (size 1) expected, found 0.001\n"},
      {"S 3 0.001 0.1\n",
       1, "\nInput error for S in control: incorrect first integer, line 1: a size from 1 to 2 expected, found 3\n"},
      {"S 1 0.001\n",
       1, "\nInput error for S in control in second or third float for i=1, line 1: 2 values expected, found 1\n"},
      {"S 1 0.001 -0.1\n",
       1, "\nInput error for S in control in second or third float for i=1, line 1: a fall velocity from 0 to 1e6 "
          "expected, found -0.1\n"},
      {"I 2 0.5\n", 1, "\nInput error for I in control, line 1: a size from 0 to 1 expected, found 2\n"},
      {"H 3 21\n",
       1, "In kread \n\nInput error for H 3 in control, line 1: value 1 not above 20 expected, found 21\nData points "
          "must not exceed 20\n"},
      {"H -1 0\n",
       1, "In kread \n\nInput error for H -1 in control, line 1: a table from 0 to 14 expected, found -1\n"},
      {"H 2 2 0.5 1 1 1.5 17 0\n",
       1, "\nInput error for H 2 in control, line 1: value 6 from 0 to 16 expected, found 17\n"},
      {"L 21 " + Repeat("1 ", 21) + "\n", 1,
       "In kread \n\nInput error for L in control, line 1: 0 to 20 contour values expected, found 21\n"},
      {"the map\nL -5\n",
       1, "In kread \n\nInput error for L in control, line 2: 0 to 20 contour values expected, found -5\n"},
  }, GetParam(), 4);
}
INSTANTIATE_TEST_SUITE_P(LetterData, LetterDataRefusals, testing::Range(0, 4));

TEST(KpwData, StartValues) {
  ExpectCleanChild([] {
    // The text holds no data set, so everything compared below is a start value.
    ReadControl("no values given\n");
    using namespace telvo;
    CHILD_EXPECT(iterGlobalMax == 40000 && IterLimit2 == 50000);
    CHILD_EXPECT(K2First == 0 && SurfaceAfterConvergence == 1);
    // Place 0 only fills the array so that the index equals the place of the value in K 3; the
    // loop starts at 1 and does not compare it.
    const double relax[7] = {0, 0.8, 0.8, 0.8, 0.2, 0.5, 0.5};
    for (int e = 1; e <= 6; ++e) CHILD_EXPECT(Relax[e] == relax[e]);
    // All 50 places are compared, though K 4 gives only six values, for places 1 to 6. Place 4
    // alone starts at 5 instead of 1.
    for (int e = 0; e < 50; ++e) CHILD_EXPECT(SolverIterations[e] == (e == 4 ? 5 : 1));
    for (int e = 0; e < 50; ++e) CHILD_EXPECT(SolverMode[e] == 0 && SOUFlag[e] == 0);
    CHILD_EXPECT(P2Values[0] == 1.0 && P2Values[2] == 1.0 && P2Values[3] == 0.0 && P2Values[4] == 0.0);
    CHILD_EXPECT(ProfileCell == 2 && ProfileDirection == 2 && ViewLevel == 2 && ViewSedimentSize == 1);
    CHILD_EXPECT(ViewVariable == 'g');
    CHILD_EXPECT(Strickler == 50.0 && W1Second == 1.0 && InitialLevel == 1.0);
    CHILD_EXPECT(MWallNo == 0 && NoMovePointCount == 0 && NoAttractions == 0);
    CHILD_EXPECT(TitleText[0] == ' ');
    // Zeros up to the end of the array mean that the start title, read as a C string, is a single
    // blank.
    for (int p = 1; p < TitleTextSize; ++p) CHILD_EXPECT(TitleText[p] == 0);
    // Table 14 starts with 7 rows while table 3 starts empty. The two checks below look at its
    // first and last rows, places 0 and 6, where X runs from -1 to 100.
    CHILD_EXPECT(HTables[3].Count == 0 && HTables[14].Count == 7);
    CHILD_EXPECT(HTables[14].X[0] == -1.0 && HTables[14].A[0] == 3 && HTables[14].B[0] == 2);
    CHILD_EXPECT(HTables[14].X[6] == 100.0 && HTables[14].A[6] == 7 && HTables[14].B[6] == 2);
  });
}

TEST(KpwData, AcceptedInputKeepsItsValues) {
  ExpectCleanChild([] {
    // The closing 2 of G 1 is the number of sizes, and it lets P 3 name size 2 further down; with
    // one size that value is refused. Most values differ from their start values, so a data set
    // that was skipped would show.
    ReadControl(
        "G 1 10 12 8 2\n"
        "K 1 300 400\nK 2 1 0\nK 3 1 1 1 0.3 0.6 0.7\nK 4 2 2 2 10 3 3\nK 5 1 2 3 4 5 6\nK 6 1 0 1 0 1 0\n"
        "P 2 1.5 2.5 3.5 4.5 5.5\nP 3 3 0 4 2\nP 4\nu\nP 5 7\nP 6 1.0 1.0\nP 7 z\nP 8 1\nP 9 2\nP 10 300\n"
        "P 11 1\nP 12 3 2 10 20\nP 13 1 0\nP 14 2.5\nP 15 9\nP 16 2 9 3 11\n"
        "W 1 30 2 5.5\nW 2 3 5 5 7\nW 4 1 0 3 2 5 1 4\nW 6 3 4\nW 6 10 12\nW 7 2 5 6 0.5 0.25\n");
    using namespace telvo;
    CHILD_EXPECT(iterGlobalMax == 300 && IterLimit2 == 400);
    // Both are the reverse of the start values 0 and 1.
    CHILD_EXPECT(K2First == 1 && SurfaceAfterConvergence == 0);
    CHILD_EXPECT(Relax[1] == 1.0 && Relax[4] == 0.3 && Relax[6] == 0.7);
    CHILD_EXPECT(SolverIterations[4] == 10 && SolverIterations[6] == 3);
    // K 5 gives 1 to 6 in order, so a value stored one place off would fail here.
    for (int e = 1; e <= 6; ++e) CHILD_EXPECT(SolverMode[e] == e);
    CHILD_EXPECT(SOUFlag[1] == 1 && SOUFlag[2] == 0 && SOUFlag[5] == 1);
    CHILD_EXPECT(P2Values[0] == 1.5 && P2Values[4] == 5.5);
    CHILD_EXPECT(ProfileCell == 3 && ProfileDirection == 0 && ViewLevel == 4 && ViewSedimentSize == 2);
    // The number's format skipped the line end.
    CHILD_EXPECT(ViewVariable == 'u');
    // P 6 has two equal values: the second is refused only when it is below the first, so 1.0 and
    // 1.0 pass.
    CHILD_EXPECT(P5Value == 7 && P6Flag == 1 && P6Values[0] == 1.0 && P7Letter == 'z');
    CHILD_EXPECT(LevelFromTop == 1 && NumberedConcFiles == 2 && NumberedResults == 300 && WqAmountReport == 1);
    // The second value of P 12 is the length of the list that follows, and the list is stored from
    // place 1: the text 3 2 10 20 gives a = 3, n = 2, v[1] = 10 and v[2] = 20.
    CHILD_EXPECT(P12List.a == 3 && P12List.n == 2 && P12List.v[1] == 10 && P12List.v[2] == 20);
    // An empty list is accepted; only the first value of P 13 has to be above 0.
    CHILD_EXPECT(P13List.a == 1 && P13List.n == 0);
    CHILD_EXPECT(P14Value == 2.5 && DebugDumpIter == 9);
    CHILD_EXPECT(PlotIfirst == 2 && PlotIlast == 9 && PlotJfirst == 3 && PlotJlast == 11);
    CHILD_EXPECT(Strickler == 30 && W1Second == 2 && InitialLevel == 5.5 && W1DataSetRead == 1);
    // The first value of W 2 is the count and the list starts at place 1. The repeated 5 passes
    // because only a value below the one before it is refused, as with 5 then 4 in the refusal
    // table.
    CHILD_EXPECT(NoW2List == 3 && W2List[1] == 5 && W2List[2] == 5 && W2List[3] == 7);
    CHILD_EXPECT(MWallNo == 1);
    // Walls are numbered from 1, the same number that the refusal messages show as MWall(1).
    const MWall& w = MWalls[1];
    CHILD_EXPECT(w.Dir == 1 && w.PosNeg == 0 && w.Node == 3 && w.A1 == 2 && w.A2 == 5 && w.B1 == 1 && w.B2 == 4);
    // One index is taken from the first W 6 line and the other from the second, so the second
    // point must not have overwritten the first.
    CHILD_EXPECT(NoMovePointCount == 2 && NoMovePointI[1] == 3 && NoMovePointJ[2] == 12);
    CHILD_EXPECT(NoAttractions == 1);
    const Attraction& a = Attractions[1];
    CHILD_EXPECT(a.type == 2 && a.i == 5 && a.j == 6 && a.coef1 == 0.5 && a.coef2 == 0.25);
  });
}

// The geodata levels run from 100 to 112. Without W 1 they set the initial level to 113 and spread
// the vertical distribution from 100 to 112, as CompanionFiles.GeodataRangeWithoutW1 checks; a W 1
// line must prevent both.
TEST(KpwData, W1KeepsTheTerrainRangeOut) {
  TempDir d;
  WriteFile(d.file("geodata"), "E 0 0 100.0\nE 10 0 112.0\n");
  ExpectCleanChild(d.path, [] {
    ReadControl("W 1 50 1 -3.5\n");
    CHILD_EXPECT(telvo::InitialLevel == -3.5);  // a negative level is accepted
    CHILD_EXPECT(telvo::VerticalDistribution[11] == 1.0);
  });
}

TEST(LetterData, TitleKeepsSixtyEightCharacters) {
  // 80 printable bytes after the letter: places 1..68 kept, 69 a blank, the
  // last 11 bytes read as top-level text (the K 2 among them is a data set).
  const std::string title = std::string(69, 'a').append("K 2 1 0 xyz");
  // Guards the byte counts the test rests on, 69 letters plus 11 bytes of text. With another
  // length the K 2 would no longer begin where the title stops.
  ASSERT_EQ(title.size(), 80u);
  ExpectCleanChild([title] {
    ReadControl("T" + title + "\n");
    using namespace telvo;
    CHILD_EXPECT(TitleText[0] == ' ');
    CHILD_EXPECT(std::string(TitleText + 1, 68) == std::string(68, 'a'));
    // The 69th letter is used up but not kept: a blank takes its place, and the zero after it ends
    // the string.
    CHILD_EXPECT(TitleText[69] == ' ' && TitleText[70] == 0);
    // K 2 has taken effect, since the start values are 0 and 1, so the reader goes on right after
    // the title bytes and does not skip to the next line.
    CHILD_EXPECT(K2First == 1 && SurfaceAfterConvergence == 0);
  });
  ExpectCleanChild([] {
    ReadControl("T My river\nK 1 7 8\n");
    using namespace telvo;
    // The first blank is the fixed one at place 0, the second is the one typed after the T, and a
    // further blank closes the text.
    CHILD_EXPECT(std::strcmp(TitleText, "  My river ") == 0);
    // A short title ends with its line, so the K 1 on the next line is still read as a data set.
    CHILD_EXPECT(iterGlobalMax == 7);
  });
}

TEST(LetterData, AcceptedInputKeepsItsValues) {
  std::string log = ExpectCleanChild([] {
    ReadControl(
        "G 1 10 10 11 2\n"
        "L 3 0.5 1.5 2.5\n"
        "M 2 1 0.5\nM 0 0 0.25\n"
        "N 0 1 0.6\nN 0 2 0.4\n"
        "S 1 0.002 0.1\nS 2 0.002 0.05\nS 3 0.001 0.01\n"
        "I 0 0.5\nI 2 0.75\n"
        "H 3 2 0.5 1 2 1.5 3 4\nH 15 0 21 2\n");
    using namespace telvo;
    CHILD_EXPECT(NoContours == 3 && ContourValues[0] == 0.5 && ContourValues[2] == 2.5);
    // MIndex keeps the order of reading, counted from 0: M 2 1 comes first and gets 0, M 0 0 comes
    // second and gets 1. A place that no M data set named stays at -1, as the next line checks.
    CHILD_EXPECT(MValue[2][1] == 0.5 && MIndex[2][1] == 0 && MValue[0][0] == 0.25 && MIndex[0][0] == 1);
    CHILD_EXPECT(NoM == 2 && MIndex[2][0] == -1);
    CHILD_EXPECT(Nfractions[0][1] == 0.6 && Nfractions[0][2] == 0.4 && NoNDataSets == 2);
    // One size beyond the number of sizes is accepted.
    CHILD_EXPECT(Diameter[1] == 0.002 && Diameter[2] == 0.002 && Diameter[3] == 0.001);
    CHILD_EXPECT(FallVelocity[1] == 0.1 && FallVelocity[3] == 0.01);
    CHILD_EXPECT(SizeInflowConc[0] == 0.5 && SizeInflowConc[2] == 0.75);
    // After the count 2 come the triples 0.5 1 2 and 1.5 3 4, each stored as X, A and B; the
    // second is at place 1.
    CHILD_EXPECT(HTables[3].Count == 2 && HTables[3].X[1] == 1.5 && HTables[3].A[1] == 3 && HTables[3].B[1] == 4);
  });
  const std::string warning = "Warning, the values on the I data set in the control file are not used in TELVO 2\n";
  const std::string unknown = "Unknown data set H 15 in control, line 13, ignored\n";
  EXPECT_NE(log.find("In kread \n\n" + warning + warning + unknown + "TurbulenceModel"), std::string::npos) << log;
}

// The accepted cases end normally in the engine (run letter X ends the run).
class LetterDataAcceptedByTheEngine : public testing::TestWithParam<int> {};
TEST_P(LetterDataAcceptedByTheEngine, Part) {
  // Each row is a control of its own, so it has to satisfy the checks after reading by itself; the
  // row with two sizes therefore brings N fractions that add up to 1. In the title row the 11
  // letters left over after the title are plain text and must do no harm.
  const std::vector<std::string> controls = {
      "G 50 0 1 2 3 0 0 0 0 0 0\n",
      "G 26 3 1 0 1\n",
      "I 0 0.5\n",
      "P 4\nu\n",
      "T" + std::string(80, 'a') + "\n",
      "G 1 10 10 11 2\nN 0 1 0.6\nN 0 2 0.4\nS 1 0.002 0.1\nS 2 0.001 0.05\nM 2 1 0.5\nL 2 1 2\nH 3 1 0.5 1 2\n",
      "W 1 30 2 5.5\nW 2 3 5 5 7\nW 4 1 0 3 2 5 1 4\nW 6 3 4\nW 7 2 5 6 0.5 0.25\n",
      "K 1 300 400\nK 2 1 0\nK 3 1 1 1 0.3 0.6 0.7\nK 4 2 2 2 10 3 3\nK 5 1 2 3 4 5 6\nK 6 1 0 1 0 1 0\n",
  };
  size_t row = 0;
  for (const auto& c : controls) {
    // The row number advances for skipped rows too, so every part numbers the rows alike and they
    // are divided among the parts without gaps.
    if (!InPart(row++, GetParam(), 4)) continue;
    TempDir d;
    // The F 2 line comes first and the case's own text follows, so a line number in a message is
    // one higher than in the row.
    WriteFile(d.file("control"), "F 2 X\n" + c);
    EngineRun r = RunEngine(d.path);
    // The log is attached to a failure because the reason for a refusal is written there.
    EXPECT_EQ(r.status, 0) << c << ReadFile(d.file("boogie"));
    EXPECT_EQ(r.out, "") << c;
  }
}
INSTANTIATE_TEST_SUITE_P(LetterData, LetterDataAcceptedByTheEngine, testing::Range(0, 4));

// The counts and numbers refused beyond the room of their tables are
// accepted up to its last place.
TEST(LetterData, LimitsAcceptTheLastPlace) {
  ExpectCleanChild([] {
    // The last value of each list differs from the others, 7 after 298 ones and 9.5 after nineteen
    // times 0.5, so the checks can tell that the last place was really filled.
    ReadControl("W 2 299 " + Repeat("1 ", 298) + "7\nL 20 " + Repeat("0.5 ", 19) + "9.5\nH 0 1 0.5 16 0\n");
    using namespace telvo;
    // W2List counts from 1 and ends at place 299, while ContourValues in the next check counts
    // from 0, so its 20th value is at place 19.
    CHILD_EXPECT(NoW2List == 299 && W2List[298] == 1 && W2List[299] == 7);
    CHILD_EXPECT(NoContours == 20 && ContourValues[19] == 9.5);
    CHILD_EXPECT(HTables[0].Count == 1 && HTables[0].X[0] == 0.5 && HTables[0].A[0] == 16 && HTables[0].B[0] == 0);
  });
  // A fraction is refused only above 19 (the sum is tested after the pass).
  ExpectCleanChild([] {
    // Reading has to stop before the checks here: a single fraction of 19 is within its own limit
    // but does not add up to 1, and the full ReadControl would end the child.
    ReadControlUpToChecks("N 0 19 19\n");
    CHILD_EXPECT(telvo::Nfractions[0][19] == 19.0 && telvo::NoNDataSets == 1);
  });
}
