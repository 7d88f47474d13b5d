// Every F row of 137 to 273, row by row: where each value goes, that a value
// short is refused with the row's own message (line ends as they are), the
// edges of every range, and which numbers have no reader.  Read in child
// processes up to the checks after reading.
#include <gtest/gtest.h>
#include <omp.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/kread.h"
#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"
#include "support/reader_host.h"
#include "support/table_parts.h"

using namespace telvo::test;

// Everything of this file stays local: the control tests share one program.
namespace {

// FirstPass cuts these lines off only when the log starts with exactly this text. If they change,
// the log stays whole and the comparisons in ExpectRefused fail with the head in view, so this
// constant has to follow the header the reader writes.
const std::string kHead = "TELVO 2 2011 output file\nIn kread \n\n";

// The numbers of the range that have no reader: skipped, values and all.
const std::set<int> kNoReader = {142, 145, 146, 151, 155, 158, 161, 167, 173, 189, 190,
                                 194, 195, 196, 197, 199, 207, 211, 220, 228, 240, 243};

// The row's message for a value that fails.  The line ends are irregular:
// F 137 to F 198 have one; F 200 to F 233 none except F 208 and F 212 to
// F 217; F 234 on have one except F 270.
std::string RowMessage(int n) {
  // F 159 and F 246 are taken out before the general rule because both fall into ranges that would
  // give them the plain message with one line end. F 159 adds a second line with its defaults, F
  // 246 a remark on the number of parameters.
  if (n == 159) return "Error for F 159 in control\nDefault F 159: 1 0 0 1 0\n";
  if (n == 246) return "Error for F 246 in control, not correct number of parameters\n";
  // For example 198 passes by the first term, 208 by the second and 215 by the third, while 200,
  // 218 and 270 pass none and get no line end. The brackets around the last two terms keep the
  // exclusion of 270 with its own range.
  const bool lineEnd = n <= 198 || n == 208 || (n >= 212 && n <= 217) || (n >= 234 && n != 270);
  return "Error for F " + std::to_string(n) + " in control" + (lineEnd ? "\n" : "");
}

// The rows whose first value is a real, not an integer.
const std::set<int> kRealFirst = {138, 139, 141, 148, 149, 162, 175, 191, 192, 193,
                                  204, 209, 224, 225, 244, 247, 252, 254, 256, 265};

// The row's message when its first value cannot be read.
std::string MissingMessage(int n) {
  // F 139 names the parameter that failed, so this covers its first value only. The text for the
  // second value is written out where it is needed, in AValueShortIsRefused and in the edge list.
  if (n == 139) return "Error for F 139 in control, 1st. parameter\n";
  // This second line belongs to a value that cannot be read. A value that is read but out of range
  // gets other text: for F 256 the plain row message, for F 242 a line that quotes the number, as
  // the edge lists show.
  if (n == 242 || n == 256)
    return "Error for F " + std::to_string(n) + " in control\nHave not read any integer\n";
  // All other rows use one message for both cases, a value that cannot be read and a value out of
  // range.
  return RowMessage(n);
}

// The number of words in `values` is also the number of values the row is expected to demand,
// since AValueShortIsRefused derives its "values expected" text from it. Leaving out a value here
// changes that expectation as well.
struct DataSetRow {
  int n;
  std::string values;  // all accepted, none at its start value
};

// One data set per row with a reader, each value told apart from the others.
const std::vector<DataSetRow>& Rows() {
  // Built on the first call and then shared by the tests. The order counts:
  // EveryRowStoresItsValues reads the rows in this order, so F 245 has to follow F 235 for
  // CornerMode to end at 16 and not 13. F 206 asks for a single thread because a larger count
  // could exceed the runtime's maximum and be stored as that maximum instead.
  static const std::vector<DataSetRow> rows = {
      {137, "3"}, {138, "2e-5"}, {139, "0.25 0.75"}, {140, "4"}, {141, "55.5"}, {143, "2"},
      {144, "5 0.125"}, {147, "7 1 -3 0.35 0.45 0.55"}, {148, "0.3"}, {149, "0.6 0.7"},
      {150, "8 9"}, {152, "3"}, {153, "6"}, {154, "1 0.15"}, {156, "12"}, {157, "4"},
      {159, "2 3 4 5 6"}, {160, "7"}, {162, "-1.5"}, {163, "-2"}, {164, "31"}, {165, "5"},
      {166, "6"}, {168, "1"}, {169, "4 0.65"}, {170, "2"}, {171, "5"}, {172, "3 1.75 2.5"},
      {174, "2"}, {175, "0.35"}, {176, "1 0.05"}, {177, "-7"}, {178, "1"}, {179, "3 4"},
      {180, "9"}, {181, "2"}, {182, "5"}, {183, "11"}, {184, "1"}, {185, "1 0.41"}, {186, "3"},
      {187, "1"}, {188, "2"}, {191, "2e-4"}, {192, "2.5"}, {193, "3e-9"}, {198, "1"},
      {200, "2 0.02 0.03 0.04 0.05"}, {201, "3 6 2"}, {202, "2 0.07"}, {203, "4"},
      {204, "0.8"}, {205, "2"}, {206, "1"}, {208, "1"}, {209, "12.5"}, {210, "-4"},
      {212, "12"}, {213, "2 -0.5"}, {214, "2 10.5 0.1 0.2 0.3"}, {215, "1 0.25"},
      {216, "2 15.5"}, {217, "1 0.45 22.5"}, {218, "3 4"}, {219, "6"}, {221, "1"}, {222, "3"},
      {223, "1"}, {224, "55.5"}, {225, "2.5 -3.5"}, {226, "1"}, {227, "2"}, {229, "1"},
      {230, "1"}, {231, "1"}, {232, "0 1 0.75"}, {233, "6"}, {234, "3"}, {235, "13"},
      {236, "3 0.02 0.3 0.4"}, {237, "5 2.5"}, {238, "1 -100.5"}, {239, "20 30"}, {241, "1"},
      {242, "7"}, {244, "0.3 0.9"}, {245, "16 1 -2"}, {246, "2 3 4 0.2"}, {247, "1e8 0.25"},
      {248, "1"}, {249, "2"}, {250, "7"}, {251, "3"}, {252, "0.8"}, {253, "1"}, {254, "0.3"},
      {255, "3"}, {256, "0.2"}, {257, "1"}, {258, "100"}, {259, "2"}, {260, "4"},
      {261, "12 0.3"}, {262, "2 0.02"}, {263, "6 2"}, {264, "-1"}, {265, "0.84"},
      {266, "1 0.7 0.2"}, {267, "1"}, {268, "2"}, {269, "3"}, {270, "200 5.5 32.5"},
      {271, "2"}, {272, "3"}, {273, "4"},
  };
  return rows;
}

// With empty `values` the result has no trailing blank, for example "F 137" and a line end. The
// short-row tests use that form to leave out everything after the number.
std::string DataSet(int n, const std::string& values) {
  return "F " + std::to_string(n) + (values.empty() ? "" : " " + values) + "\n";
}

// Words are split at white space, so the F 147 entry "7 1 -3 0.35 0.45 0.55" counts as 6 and an
// empty string as 0.
int ValueCount(const std::string& values) {
  std::istringstream in(values);
  int n = 0;
  for (std::string word; in >> word;) ++n;
  return n;
}

// The row's values without the last one.
std::string AllButLast(const std::string& values) {
  // The cut is made at the last blank, so the entries in Rows() need single blanks between values
  // and none at the end; a trailing blank would remove no value at all. "5 0.125" becomes "5", and
  // a lone "3" has no blank and becomes empty.
  const size_t cut = values.rfind(' ');
  return cut == std::string::npos ? "" : values.substr(0, cut);
}

// What the parent keeps of one child run. The checks below take status 0 for a control that was
// accepted and 1 for one that was refused.
struct RowsRead {
  int status;
  std::string log;  // `boogie` after its two header lines
};

// The first pass over `control` in a child; the data set after the row starts
// with a letter, so a value the row still wants is not there.
RowsRead FirstPass(const std::string& control) {
  // Each call gets its own directory, so the log read back below can only come from this run. It
  // is copied into a string while the directory object is still in scope.
  TempDir d;
  const ChildResult r = ReadFresh(d.path, control, false);
  // A failure in the child is reported but does not end the function, as the ASSERT forms of gtest
  // need a function returning void. The caller therefore still compares status and log, and one
  // broken child can show up as several failures.
  EXPECT_TRUE(r.ok()) << r.failures;
  std::string log = ReadFile(d.file("boogie"));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix test
  // and a later copy of the head would not be cut.
  if (log.rfind(kHead, 0) == 0) log = log.substr(kHead.size());
  return {r.status, log};
}

// `message` is the whole text expected after the head, not a part of it. The comparison is for
// equality, so a second message or any extra output in the log fails the check too.
void ExpectRefused(const std::string& control, const std::string& message) {
  RowsRead r = FirstPass(control);
  EXPECT_EQ(r.status, 1) << control;
  // The log ends with a line end, also after a message quoted without one.
  EXPECT_EQ(r.log, EndsWith(message, "\n") ? message : message + "\n") << control;
}

// Looser than ExpectRefused on purpose of the check itself: the log may hold other output, as long
// as the status is 0 and the word "Error" appears nowhere in it.
void ExpectAccepted(const std::string& control) {
  RowsRead r = FirstPass(control);
  EXPECT_EQ(r.status, 0) << control << "\n" << r.log;
  EXPECT_EQ(r.log.find("Error"), std::string::npos) << control << "\n" << r.log;
}


}  // namespace

// Each value of each row lands in its own setting.
TEST(FDataSets137To273Rows, EveryRowStoresItsValues) {
  // All rows go into one control, so the test also shows that no row disturbs the setting of
  // another, apart from CornerMode, which two rows share. A row that took too many or too few
  // values would upset the data sets after it.
  std::string control;
  for (const DataSetRow& r : Rows()) control += DataSet(r.n, r.values);
  // Reading changes the program's global settings, so it happens in a child and leaves the other
  // tests of the shared program alone. The checks have to run inside the same lambda, because the
  // parent does not see the child's memory.
  ExpectCleanChild([&] {
    using namespace telvo;
    // The read has to come before the two tables: PauseFlag.load(), for one, is evaluated while
    // its table is being built and would otherwise give the value from before the read.
    ReadControlUpToChecks(control);
    // The values of one row may be split over both tables by type. F 144 with "5 0.125" shows up
    // as BedViscCoef 0.125 here and as BedViscMode 5 among the integers. For F 237 with "5 2.5"
    // the first value is the index, so 2.5 is looked for in GroupDischarge[5].
    const NamedValue<double> doubles[] = {
        {"MinK", MinK, 2e-5}, {"UplusMin1", UplusMin1, 0.25}, {"UplusMin", UplusMin, 0.75},
        {"F141Value", F141Value, 55.5}, {"BedViscCoef", BedViscCoef, 0.125},
        {"RegridLimit", RegridLimit, 0.35}, {"RegridFactor1", RegridFactor1, 0.45},
        {"RegridFactor2", RegridFactor2, 0.55}, {"SurfaceF148", SurfaceF148, 0.3},
        {"VertViscFactor", VertViscFactor, 0.6}, {"ViscFactor", ViscFactor, 0.7},
        {"SurfaceSmoothFactor", SurfaceSmoothFactor, 0.15}, {"Rule13Value", Rule13Value, -1.5},
        {"HidingExponent", HidingExponent, 0.65}, {"F172Max", F172Max, 1.75},
        {"F172Exponent", F172Exponent, 2.5}, {"TfsLevelFactor", TfsLevelFactor, 0.35},
        {"FaceFrictionFactor", FaceFrictionFactor, 0.05}, {"F185Value", F185Value, 0.41},
        {"MatchTolerance", MatchTolerance, 2e-4}, {"DepthScale", DepthScale, 2.5},
        {"MetricEps", MetricEps, 3e-9}, {"KScale", KScale, 0.02}, {"EpsScale", EpsScale, 0.03},
        {"G63Value1", G63Value1, 0.04}, {"G63Value2", G63Value2, 0.05},
        {"LogInflowRoughness", LogInflowRoughness, 0.07}, {"SlopeAverageLength", SlopeAverageLength, 0.8},
        {"GivenMaxDepth", GivenMaxDepth, 12.5}, {"F213Second", F213Second, -0.5},
        {"F214Angle", F214Angle, 10.5}, {"F214Coef1", F214Coef1, 0.1}, {"F214Coef2", F214Coef2, 0.2},
        {"F214Coef3", F214Coef3, 0.3}, {"F215Coef", F215Coef, 0.25}, {"F216Angle", F216Angle, 15.5},
        {"F217Coef", F217Coef, 0.45}, {"F217Angle", F217Angle, 22.5},
        {"UpdateResidualLimit", UpdateResidualLimit, 55.5}, {"GeodataScale", GeodataScale, 2.5},
        {"GeodataShift", GeodataShift, -3.5}, {"Rule9Value", Rule9Value, 0.75},
        {"CellActivityValue", CellActivityValue, 0.02}, {"CellActivityScale1", CellActivityScale1, 0.3},
        {"CellActivityScale2", CellActivityScale2, 0.4}, {"GroupDischarge[5]", GroupDischarge[5], 2.5},
        {"Rule8Value", Rule8Value, -100.5}, {"F244First", F244First, 0.3},
        {"CornerRelaxation", CornerRelaxation, 0.9}, {"SurfaceMaxChange", SurfaceMaxChange, 0.2},
        {"YoungModulus", YoungModulus, 1e8}, {"PoissonRatio", PoissonRatio, 0.25},
        {"OutflowWeight", OutflowWeight, 0.8}, {"TfsRelaxation", TfsRelaxation, 0.3},
        {"MaxBedConc", MaxBedConc, 0.2}, {"NestRelaxation", NestRelaxation, 0.3},
        {"WlinitCoupling", WlinitCoupling, 0.02}, {"SieveFraction", SieveFraction, 0.84},
        {"SlideFactor1", SlideFactor1, 0.7}, {"SlideFactor2", SlideFactor2, 0.2},
        {"SlideValue", SlideValue, 5.5}, {"SlideAngle", SlideAngle, 32.5},
    };
    // Integer settings and flags are compared as long. PauseFlag needs load() to get its plain
    // value. F 263 with "6 2" works like F 237: 6 selects the entry and 2 is what it must hold.
    const NamedValue<long> ints[] = {
        {"VerticalGridVariant", VerticalGridVariant, 3}, {"F140Value", F140Value, 4},
        {"SurfTrendMode", SurfTrendMode, 2}, {"BedViscMode", BedViscMode, 5},
        {"RegridValue1", RegridValue1, 7}, {"RegridMode", RegridMode, 1}, {"RegridValue3", RegridValue3, -3},
        {"F150First", F150First, 8}, {"F150Mode", F150Mode, 9}, {"NoGridLevels", NoGridLevels, 3},
        {"KeepResiduals", KeepResiduals, 6}, {"SurfaceSmoothFlag", SurfaceSmoothFlag, 1},
        {"PauseFlag", PauseFlag.load(), 12}, {"F157Mode", F157Mode, 4}, {"AdaptOption1", AdaptOption1, 2},
        {"AdaptOption2", AdaptOption2, 3}, {"AdaptOption3", AdaptOption3, 4}, {"AdaptOption4", AdaptOption4, 5},
        {"AdaptiveGridMode", AdaptiveGridMode, 6}, {"F160Option", F160Option, 7},
        {"F163Option", F163Option, -2}, {"SolverVariant", SolverVariant, 31}, {"F165Flag", F165Flag, 5},
        {"F166Mode", F166Mode, 6}, {"SurfaceMultigrid", SurfaceMultigrid, 1}, {"HidingMode", HidingMode, 4},
        {"FastSolver", FastSolver, 2}, {"CoupledSolveMode", CoupledSolveMode, 5},
        {"ShearCorrection", ShearCorrection, 3}, {"CyclicInflow", CyclicInflow, 2},
        {"FaceFrictionFlag", FaceFrictionFlag, 1}, {"F177Value", F177Value, -7}, {"F178Flag", F178Flag, 1},
        {"F179First", F179First, 3}, {"F179Second", F179Second, 4}, {"F180Mode", F180Mode, 9},
        {"WBedCondition", WBedCondition, 2}, {"SlopeMethod", SlopeMethod, 5},
        {"DebugNeighbourDump", DebugNeighbourDump, 11}, {"F184Flag", F184Flag, 1}, {"F185Flag", F185Flag, 1},
        {"F186Option", F186Option, 3}, {"SurfaceF187", SurfaceF187, 1}, {"KeepActiveRange", KeepActiveRange, 2},
        {"SlideAlways", SlideAlways, 1}, {"KEpsScaleFlag", KEpsScaleFlag, 2}, {"NoVegParam", NoVegParam, 3},
        {"NoVegLevels", NoVegLevels, 6}, {"NoVegSets", NoVegSets, 2}, {"LogInflowMode", LogInflowMode, 2},
        {"ThinFaceFluxLimit", ThinFaceFluxLimit, 4}, {"F205Option", F205Option, 2}, {"NoThreads", NoThreads, 1},
        {"KeepOldVelocities", KeepOldVelocities, 1}, {"F210Value", F210Value, -4},
        {"SpecialOutput", SpecialOutput, 12}, {"F213First", F213First, 2}, {"F214Switch", F214Switch, 2},
        {"F215Switch", F215Switch, 1}, {"F216Switch", F216Switch, 2}, {"F217Switch", F217Switch, 1},
        {"F218First", F218First, 3}, {"F218Second", F218Second, 4}, {"F219Count", F219Count, 6},
        {"F221Flag", F221Flag, 1}, {"BedCorrection", BedCorrection, 3}, {"DebugCoefFill", DebugCoefFill, 1},
        {"TopSurfaceFlux", TopSurfaceFlux, 1}, {"SurfaceF227", SurfaceF227, 2},
        {"SurfacePostStep", SurfacePostStep, 1}, {"MetricOption", MetricOption, 1}, {"F231Flag", F231Flag, 1},
        {"Rule9Option1", Rule9Option1, 0}, {"Rule9Option2", Rule9Option2, 1}, {"SurfaceF233", SurfaceF233, 6},
        {"F234Mode", F234Mode, 3}, {"CellActivityMode", CellActivityMode, 3},
        {"GroupZeroGradient[6]", GroupZeroGradient[6], 2}, {"Rule8Option", Rule8Option, 1},
        {"SurfSweeps1", SurfSweeps1, 20}, {"SurfSweeps2", SurfSweeps2, 30},
        {"NestTopSurfaces", NestTopSurfaces, 1}, {"F242Count", F242Count, 7},
        // F 245 stands after F 235 and sets the same setting.
        {"CornerMode", CornerMode, 16}, {"F245Flag", F245Flag, 1}, {"F245Third", F245Third, -2},
        {"SurfaceF246a", SurfaceF246a, 2}, {"SurfaceF246b", SurfaceF246b, 3}, {"SurfaceF246c", SurfaceF246c, 4},
        {"StressFlag", StressFlag, 1}, {"F249Option", F249Option, 2}, {"RefDischargeGroup2", RefDischargeGroup2, 7},
        {"F251Option", F251Option, 3}, {"F253Option", F253Option, 1}, {"BedChangeVariant", BedChangeVariant, 3},
        {"DivergenceDump", DivergenceDump, 1}, {"SolverSelect", SolverSelect, 100},
        {"StressBoundaryType", StressBoundaryType, 2}, {"F260Value", F260Value, 4},
        {"NestFeedback", NestFeedback, 12}, {"WlinitReload", WlinitReload, 2}, {"F264Option", F264Option, -1},
        {"SlideSwitch", SlideSwitch, 1}, {"ContourMode", ContourMode, 1}, {"NestedBlockView", NestedBlockView, 2},
        {"InterpolateBoundaryMode", InterpolateBoundaryMode, 3}, {"SandSlide", SandSlide, 200},
        {"WaterLevelEquation", WaterLevelEquation, 2}, {"F272Mode", F272Mode, 3},
        {"WallPressureGradMode", WallPressureGradMode, 4},
    };
    // These are the child's counterparts of the gtest checks; a mismatch is recorded in the child
    // and reaches the parent through ExpectCleanChild.
    ChildExpectNamed(doubles);
    ChildExpectNamed(ints);
    // Only the entries of the groups given are written.
    for (int g = 0; g < 20; ++g) {
      if (g != 5) CHILD_EXPECT(GroupDischarge[g] == -1.0);
      if (g != 6) CHILD_EXPECT(GroupZeroGradient[g] == -1);
    }
  });
}

// A row that cannot read its first value, or its last one, is refused with
// its own message: the first where the next data set stands, the last by the
// count of the row's values; only F 218's second value may be missing.
class AValueShortIsRefused : public testing::TestWithParam<int> {};

// The parameter selects one of eight shares of the rows, which spreads the many child runs over
// separate tests. The 8 passed to InPart and the range in the instantiation below have to agree,
// or some rows would not be tested.
TEST_P(AValueShortIsRefused, Part) {
  size_t row = 0;
  for (const DataSetRow& r : Rows()) {
    // The index goes up inside the condition, so skipped rows are counted too and every part sees
    // the same numbering.
    if (!InPart(row++, GetParam(), 8)) continue;
    const std::string first = kRealFirst.count(r.n) ? "a number" : "an integer";
    const std::string noFirst = Refused(MissingMessage(r.n), 2, first + " expected, found 'F'");
    ExpectRefused(DataSet(r.n, "") + "F 2 X\n", noFirst);
    const std::string shortRow = DataSet(r.n, AllButLast(r.values)) + "F 2 X\n";
    const int values = ValueCount(r.values);
    const std::string count = std::to_string(values) + " values expected, found " + std::to_string(values - 1);
    // F 218 must come first, as by its count of two it would otherwise land in the last branch and
    // be expected to fail. F 139 is set apart because its first value was read, so the message
    // names the second parameter.
    if (r.n == 218)
      ExpectAccepted(shortRow);
    else if (values == 1)
      ExpectRefused(shortRow, noFirst);
    else if (r.n == 139)
      ExpectRefused(shortRow, Refused("Error for F 139 in control, 2nd. parameter\n", 1, count));
    else
      ExpectRefused(shortRow, Refused(MissingMessage(r.n), 1, count));
  }
}
// Range excludes its upper end, so this gives the parts 0 to 7 that match the 8 in the test body.
INSTANTIATE_TEST_SUITE_P(FDataSets137To273Rows, AValueShortIsRefused, testing::Range(0, 8));

// Exactly the numbers without a reader skip their values as plain text.
TEST(FDataSets137To273Rows, NumbersWithoutAReader) {
  std::set<int> withReader;
  for (const DataSetRow& r : Rows()) withReader.insert(r.n);
  // Both ends of the range are included, so a number added to neither list is found here.
  for (int n = 137; n <= 273; ++n) {
    // Each count is 0 or 1, so being unequal means that exactly one list holds the number. For 137
    // it is 1 against 0, for 142 it is 0 against 1; a number in both lists or in neither fails.
    EXPECT_NE(withReader.count(n), kNoReader.count(n)) << "F " << n;
    // Negative values are a useful probe, since many rows with a reader refuse them, F 137 for
    // instance. Acceptance shows that no range check was applied to the skipped text.
    if (kNoReader.count(n)) ExpectAccepted(DataSet(n, "-1 -2 -3") + "F 2 X\n");
  }
}

namespace {
// One control text and its expected outcome. The text is given without its final line end, which
// ExpectEdges adds. For an accepted edge `what` and `message` stay empty and are not looked at.
struct Edge {
  std::string control;
  bool accepted;
  std::string what;     // when refused: what was expected and found
  std::string message;  // when refused; empty: the row's own
};

// Takes the number after the last "F " in the text, so with several data sets the last one
// supplies the message. "F 247 5.01e8 0.3" gives 247. The text must contain "F " at least once,
// since the search result is used as an offset unchecked.
int LastNumber(const std::string& control) {
  int n = 0;
  std::sscanf(control.c_str() + control.rfind("F "), "F %d", &n);
  return n;
}

// Runs the edges that belong to `part` out of `parts`. Each edge is read in a child of its own, so
// one refusal cannot hide the next. The failure is expected on the last line of the control, which
// is why the line count of the text is passed on.
void ExpectEdges(const std::vector<Edge>& edges, int part, int parts) {
  size_t row = 0;
  for (const Edge& e : edges) {
    if (!InPart(row++, part, parts)) continue;
    const std::string control = e.control + "\n";
    if (e.accepted)
      ExpectAccepted(control);
    else
      ExpectRefused(control, Refused(e.message.empty() ? RowMessage(LastNumber(e.control)) : e.message,
                                     LineCount(e.control), e.what));
  }
}

// An accepted edge needs no texts, so they are left empty.
Edge ok(const std::string& c) { return {c, true, "", ""}; }
// `message` is given only where the refusal does not use the row's usual text: F 139 with its
// parameter number, F 237 with its group and F 242 with the number quoted.
Edge no(const std::string& c, const std::string& what, const std::string& message = "") {
  return {c, false, what, message};
}
}  // namespace

// Each range check at its edges: the last accepted value and the first refused.
class RangeEdgesRows137To205 : public testing::TestWithParam<int> {};
// Split into three parts in the same way as the short rows above; the 3 after the list has to
// match the range of the instantiation.
TEST_P(RangeEdgesRows137To205, Part) {
  // Real values use -1e-30 as the first refused value, which shows that the comparison with 0 has
  // no tolerance. In F 200 the first value decides how many follow: 1 and 3 take two more, 2 takes
  // four. Entries with only accepted negative values, such as F 162 and F 203, record that the row
  // sets no lower limit at 0.
  ExpectEdges({
      ok("F 137 0"), no("F 137 -1", "a value not below 0 expected, found -1"),
      ok("F 138 0"), no("F 138 -1e-30", "a value not below 0 expected, found -1e-30"),
      ok("F 139 0 0"),
      no("F 139 -1e-30 0", "a value not below 0 expected, found -1e-30",
         "Error for F 139 in control, 1st. parameter\n"),
      no("F 139 0 -1e-30", "value 2 not below 0 expected, found -1e-30",
         "Error for F 139 in control, 2nd. parameter\n"),
      ok("F 140 0"), no("F 140 -1", "a value not below 0 expected, found -1"),
      ok("F 141 0"), no("F 141 -1e-30", "a value not below 0 expected, found -1e-30"),
      ok("F 143 0"), no("F 143 -1", "a value not below 0 expected, found -1"),
      ok("F 144 0 -5"), no("F 144 -1 0", "value 1 not below 0 expected, found -1"),
      ok("F 147 0 0 -3 0 0 0"), ok("F 147 0 2 0 0 0 0"),
      no("F 147 -1 2 1 0.2 1 1", "value 1 not below 0 expected, found -1"),
      no("F 147 20 -1 1 0.2 1 1", "value 2 from 0 to 2 expected, found -1"),
      no("F 147 20 3 1 0.2 1 1", "value 2 from 0 to 2 expected, found 3"),
      no("F 147 20 2 1 -1e-30 1 1", "value 4 not below 0 expected, found -1e-30"),
      no("F 147 20 2 1 0.2 -1e-30 1", "value 5 not below 0 expected, found -1e-30"),
      no("F 147 20 2 1 0.2 1 -1e-30", "value 6 not below 0 expected, found -1e-30"),
      ok("F 148 0"), no("F 148 -1e-30", "a value not below 0 expected, found -1e-30"),
      ok("F 149 0 0"), no("F 149 -1e-30 0", "value 1 not below 0 expected, found -1e-30"),
      no("F 149 0 -1e-30", "value 2 not below 0 expected, found -1e-30"),
      ok("F 150 0 0"), no("F 150 -1 0", "value 1 not below 0 expected, found -1"),
      no("F 150 0 -1", "value 2 not below 0 expected, found -1"),
      ok("F 152 0"), ok("F 152 10"), no("F 152 -1", "a value from 0 to 10 expected, found -1"),
      no("F 152 11", "a value from 0 to 10 expected, found 11"),
      ok("F 153 0"), ok("F 153 10"), no("F 153 -1", "a value from 0 to 10 expected, found -1"),
      no("F 153 11", "a value from 0 to 10 expected, found 11"),
      ok("F 154 0 -1"), no("F 154 -1 0", "value 1 not below 0 expected, found -1"),
      ok("F 156 0"), no("F 156 -1", "a value not below 0 expected, found -1"),
      ok("F 157 0"), no("F 157 -1", "a value not below 0 expected, found -1"),
      ok("F 159 0 0 0 0 0"), no("F 159 -1 0 0 1 0", "value 1 not below 0 expected, found -1"),
      no("F 159 1 -1 0 1 0", "value 2 not below 0 expected, found -1"),
      no("F 159 1 0 -1 1 0", "value 3 not below 0 expected, found -1"),
      no("F 159 1 0 0 -1 0", "value 4 not below 0 expected, found -1"),
      no("F 159 1 0 0 1 -1", "value 5 not below 0 expected, found -1"),
      ok("F 160 0"), no("F 160 -1", "a value not below 0 expected, found -1"),
      ok("F 162 -1e30"), ok("F 169 -1 -1"), ok("F 176 -1 -1"), ok("F 179 -1 -1"), ok("F 185 -1 -1"),
      ok("F 172 0 -1 -1"), no("F 172 -1 2 2", "value 1 not below 0 expected, found -1"),
      ok("F 200 1 0 0"), ok("F 200 2 0 0 0 0"), ok("F 200 3 0 0"),
      no("F 200 0 0 0", "value 1 not below 1 expected, found 0"),
      no("F 200 1 -1e-30 0", "value 2 not below 0 expected, found -1e-30"),
      no("F 200 1 0 -1e-30", "value 3 not below 0 expected, found -1e-30"),
      no("F 200 2 0 0 -1e-30 0", "value 4 not below 0 expected, found -1e-30"),
      no("F 200 2 0 0 0 -1e-30", "value 5 not below 0 expected, found -1e-30"),
      ok("F 201 1 1 1"), ok("F 201 5 1 1"), no("F 201 0 1 1", "value 1 from 1 to 5 expected, found 0"),
      no("F 201 6 1 1", "value 1 from 1 to 5 expected, found 6"),
      no("F 201 1 0 1", "value 2 from 1 to 1000 expected, found 0"),
      no("F 201 1 1 0", "value 3 from 1 to 100000 expected, found 0"),
      ok("F 202 0 0"), no("F 202 -1 0", "value 1 not below 0 expected, found -1"),
      no("F 202 0 -1e-30", "value 2 not below 0 expected, found -1e-30"),
      ok("F 203 -1"), ok("F 204 -1"), ok("F 205 -1"),
  }, GetParam(), 3);
}
// Gives the parts 0, 1 and 2; a larger split needs both this range and the 3 in the test body
// changed.
INSTANTIATE_TEST_SUITE_P(FDataSets137To273Rows, RangeEdgesRows137To205, testing::Range(0, 3));

// A fixture type of its own gives this list its own suite, so it can be split and instantiated
// separately under the same prefix.
class RangeEdgesRows206To273 : public testing::TestWithParam<int> {};
TEST_P(RangeEdgesRows206To273, Part) {
  // F 237 checks its second value twice: -1e-30 fails the range and gets the row's message, while
  // 0 and 9e-21 pass that check but lie below 1e-20 and get the message with the group number. F
  // 247 includes the ends 1e7 and 5e8 of its first value but excludes 0 and 0.5 for the second, so
  // 0.001 and 0.499 stand for the accepted side.
  ExpectEdges({
      ok("F 206 0"), no("F 206 -1", "a value not below 0 expected, found -1"),
      ok("F 208 -1"), ok("F 209 -5"), ok("F 210 -1"),
      ok("F 212 0"), no("F 212 -1", "a value not below 0 expected, found -1"),
      ok("F 213 0 -1"), no("F 213 -1 0", "value 1 not below 0 expected, found -1"),
      ok("F 214 0 -1 -1 -1 -1"), no("F 214 -1 0 0 0 0", "value 1 not below 0 expected, found -1"),
      ok("F 215 0 -1"), no("F 215 -1 0", "value 1 not below 0 expected, found -1"),
      ok("F 216 0 -1"), no("F 216 -1 0", "value 1 not below 0 expected, found -1"),
      ok("F 217 0 -1 -1"), no("F 217 -1 0 0", "value 1 not below 0 expected, found -1"),
      ok("F 218 -5"), ok("F 218 -5 -6"),
      ok("F 237 1 1e-20"), ok("F 237 9 1"), no("F 237 0 1", "value 1 from 1 to 9 expected, found 0"),
      no("F 237 10 1", "value 1 from 1 to 9 expected, found 10"),
      no("F 237 1 -1e-30", "value 2 from 0 to 1e7 expected, found -1e-30"),
      no("F 237 1 0", "value 2 not below 1e-20 expected, found 0", "Error for F 237, group 1: discharge is too low\n"),
      no("F 237 9 9e-21", "value 2 not below 1e-20 expected, found 9e-21",
         "Error for F 237, group 9: discharge is too low\n"),
      ok("F 238 0 -20000"), no("F 238 -1 0", "value 1 not below 0 expected, found -1"),
      no("F 238 0 -20000.5", "value 2 not below -20000 expected, found -20000.5"),
      ok("F 239 0 0"), no("F 239 -1 0", "value 1 not below 0 expected, found -1"),
      no("F 239 0 -1", "value 2 not below 0 expected, found -1"),
      ok("F 241 0"), no("F 241 -1", "a value not below 0 expected, found -1"),
      ok("F 242 1"),
      no("F 242 0", "a value above 0 expected, found 0", "Error for F 242 in control\nInvalid number on data set: 0\n"),
      ok("F 244 0 0"), ok("F 244 1 1"), no("F 244 -1e-30 0.5", "value 1 from 0 to 1 expected, found -1e-30"),
      no("F 244 1.000001 0.5", "value 1 from 0 to 1 expected, found 1.000001"),
      no("F 244 0.5 -1e-30", "value 2 from 0 to 1 expected, found -1e-30"),
      no("F 244 0.5 1.000001", "value 2 from 0 to 1 expected, found 1.000001"),
      ok("F 245 -1 -1 -1"), ok("F 246 -1 -1 -1 -1"),
      ok("F 247 1e7 0.001"), ok("F 247 5e8 0.499"),
      no("F 247 9.99e6 0.3", "value 1 from 1e7 to 5e8 expected, found 9.99e6"),
      no("F 247 5.01e8 0.3", "value 1 from 1e7 to 5e8 expected, found 5.01e8"),
      no("F 247 6.5e7 0", "value 2 between 0 and 0.5, both excluded expected, found 0"),
      no("F 247 6.5e7 0.5", "value 2 between 0 and 0.5, both excluded expected, found 0.5"),
      no("F 247 6.5e7 -0.1", "value 2 between 0 and 0.5, both excluded expected, found -0.1"),
      ok("F 250 0"), ok("F 250 9"), no("F 250 -1", "a value from 0 to 9 expected, found -1"),
      no("F 250 10", "a value from 0 to 9 expected, found 10"),
      ok("F 251 0"), no("F 251 -1", "a value not below 0 expected, found -1"),
      ok("F 252 0"), no("F 252 -1e-30", "a value not below 0 expected, found -1e-30"),
      ok("F 253 0"), no("F 253 -1", "a value not below 0 expected, found -1"),
      ok("F 254 -1"),
      ok("F 255 0"), no("F 255 -1", "a value not below 0 expected, found -1"),
      ok("F 256 0"), no("F 256 -1e-30", "a value not below 0 expected, found -1e-30"),
      ok("F 257 0"), no("F 257 -1", "a value not below 0 expected, found -1"),
      ok("F 258 0"), no("F 258 -1", "a value not below 0 expected, found -1"),
      ok("F 259 0"), no("F 259 -1", "a value not below 0 expected, found -1"),
      ok("F 260 0"), no("F 260 -1", "a value not below 0 expected, found -1"),
      ok("F 261 0 0"), no("F 261 -1 0", "value 1 not below 0 expected, found -1"),
      no("F 261 0 -1e-30", "value 2 not below 0 expected, found -1e-30"),
      // The implicit modes 11 to 19 divide by 1 - r; the explicit ones mix.
      ok("F 261 2 1.0"), ok("F 261 12 0.99"), ok("F 261 10 1.0"), ok("F 261 20 1.5"),
      no("F 261 12 1.0", "value 2 below 1 with the mode 12 expected, found 1.0"),
      no("F 261 18 1.5", "value 2 below 1 with the mode 18 expected, found 1.5"),
      no("F 261 11 1.0", "value 2 below 1 with the mode 11 expected, found 1.0"),
      no("F 261 19 1.0", "value 2 below 1 with the mode 19 expected, found 1.0"),
      ok("F 262 0 0"), no("F 262 -1 0", "value 1 not below 0 expected, found -1"),
      no("F 262 0 -1e-30", "value 2 not below 0 expected, found -1e-30"),
      ok("F 263 1 0"), ok("F 263 9 0"), no("F 263 0 0", "value 1 from 1 to 9 expected, found 0"),
      no("F 263 10 0", "value 1 from 1 to 9 expected, found 10"),
      no("F 263 1 -1", "value 2 not below 0 expected, found -1"),
      ok("F 264 -5"),
      ok("F 265 0.001"), ok("F 265 0.999"), no("F 265 0.00099", "a value from 0.001 to 0.999 expected, found 0.00099"),
      no("F 265 0.99901", "a value from 0.001 to 0.999 expected, found 0.99901"),
      ok("F 266 0 0 0"), no("F 266 -1 0 0", "value 1 not below 0 expected, found -1"),
      no("F 266 0 -1e-30 0", "value 2 not below 0 expected, found -1e-30"),
      no("F 266 0 0 -1e-30", "value 3 not below 0 expected, found -1e-30"),
      ok("F 267 0"), no("F 267 -1", "a value not below 0 expected, found -1"),
      ok("F 268 0"), no("F 268 -1", "a value not below 0 expected, found -1"),
      ok("F 269 0"), no("F 269 -1", "a value not below 0 expected, found -1"),
      ok("F 270 0 0.01 0.01"), ok("F 270 0 70 70"), no("F 270 -1 1 1", "value 1 not below 0 expected, found -1"),
      no("F 270 0 0.0099 1", "value 2 from 0.01 to 70 expected, found 0.0099"),
      no("F 270 0 70.01 1", "value 2 from 0.01 to 70 expected, found 70.01"),
      no("F 270 0 1 0.0099", "value 3 from 0.01 to 70 expected, found 0.0099"),
      no("F 270 0 1 70.01", "value 3 from 0.01 to 70 expected, found 70.01"),
      ok("F 271 0"), no("F 271 -1", "a value not below 0 expected, found -1"),
      ok("F 272 0"), no("F 272 -1", "a value not below 0 expected, found -1"),
      ok("F 273 0"), no("F 273 -1", "a value not below 0 expected, found -1"),
  }, GetParam(), 3);
}
// Parts 0 to 2 again, matching the 3 passed to ExpectEdges above.
INSTANTIATE_TEST_SUITE_P(FDataSets137To273Rows, RangeEdgesRows206To273, testing::Range(0, 3));

// An accepted F 206 above the runtime's maximum stores the maximum.
TEST(FDataSets137To273Rows, ThreadCountAboveTheMaximumStoresTheMaximum) {
  TempDir d;
  // This form of ExpectCleanChild runs in the given directory and returns the log, so the setting
  // is checked in the child and the messages afterwards in the parent.
  std::string log = ExpectCleanChild(d.path, [] {
    // Fixes the runtime's maximum at 8 whatever the machine offers, so the numbers expected below
    // do not depend on the number of processors. It is set inside the child and before the read,
    // which compares F 206 with it.
    omp_set_num_threads(8);
    ReadControl("F 206 64\n");
    // 64 is above the maximum of 8, so 8 is stored and the run goes on; a count too large is not
    // treated as an error.
    CHILD_EXPECT(telvo::NoThreads == 8);
  });
  // The first line reports both the maximum and the value asked for, 8 and 64, and the second the
  // number actually used. The whole log goes into the failure text because a missing line cannot
  // be judged without it.
  EXPECT_NE(log.find("Max. number of threads: 8, value F 206: 64\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Number of threads: 8 (F 206)\n"), std::string::npos) << log;
}
