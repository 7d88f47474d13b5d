// The G data sets: grid sizes, vertical distribution, blocked areas,
// reference cells, initial values, extra output variables, block selections
// and stored tables.  Checks use the sizes as read so far.
#include "control/gdata.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/kread.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// The levels the last G 3 or G 30 gave and the line it began on (0: none
// read), and the line of the last G 1, for the check after the file.
int LevelsGiven = 0, LevelsLine = 0;
const char* LevelsName = "G 3";
// The line of each G 41 profile set.
int ProfileSetLines[MaxProfileSets] = {};

void GDefaults() {
  LevelsGiven = LevelsLine = 0;
  for (int& l : ProfileSetLines) l = 0;
  std::memset(G2Area, 0, sizeof G2Area);
  G45 = G45Values{};
  RefCell = RefCell2 = 0;
  RefDischargeGroup = RefDischargeGroup2 = 0;
  SurfaceRelaxation = 1.0;
  SurfaceUpdateResidual = 0.01;
  NoG7Records = 0;
  G9Value = 0;
  NoG10Records = 0;
  NoG12Records = 0;
  NoG14Records = 0;
  NoExtraVars = 0;
  NoG25Blocks = 0;
  NoG26Blocks = 0;
  BlockSurfaceFlags[0] = 0;
  for (int b = 1; b <= 98; ++b) BlockSurfaceFlags[b] = 1;
  BlockSurfaceFlags[99] = 0;
  NoWqProfile = 0;
  NoG42Pairs = 0;
  std::memset(ParallelRegionSwitch, 0, sizeof ParallelRegionSwitch);
}

// Sizes in places of the per-size values of G 4, G 5 and G 12.
int SizesStored() { return NoSizes < 10 ? NoSizes : 10; }

// The grid lines are bounded so that every later index sum (ni + 4 in the
// checks, ni + 2 points per line in the arrays) stays an int; the memory a
// grid needs is checked when its arrays are made.
constexpr int MaxGridLines = 100000;

void ReadG1(int) {
  ScanControl("%d%d%d%d", &NoGridLinesI, &NoGridLinesJ, &NoGridLinesK, &NoSizes);
  const char* e = "Input error for G 1 in control";
  CheckValue(e, 1, NoGridLinesI, Within(4, MaxGridLines));
  CheckValue(e, 2, NoGridLinesJ, Within(4, MaxGridLines));
  CheckValue(e, 3, NoGridLinesK, NotBelow(2));
  CheckValue(e, 4, NoSizes, Within(0, 10));
  // The vertical distribution has room for 1000 levels, nk + 2 of them used;
  // the sum is taken in 64 bits, as nk may be any int here.
  if (NoGridLinesK > 997)
    RefuseDataSet(Text("Error - increase zdistrib array, nz = %lld\n", NoGridLinesK + 2LL),
                  "value 3 not above 997 expected, found " + ValueText(3, NoGridLinesK), -2, ValueLine(3));
}

// A G 1 after the last G 3 whose nk is not the count of its levels would
// build other levels than the ones listed (more of them at 0, at the bed).
void CheckLevelCount() {
  const int g1Line = LastLineOf('G', 1);
  if (LevelsGiven > 0 && g1Line > LevelsLine && LevelsGiven != NoGridLinesK)
    RefuseDataSet("Input error for G 1 in control",
                  Text("nk %d (the levels of the %s of line %d) expected, found %d", LevelsGiven, LevelsName,
                       LevelsLine, NoGridLinesK),
                  1, g1Line);
}

void ReadG2(int) {
  ScanControl("%d%d%d%d", &G2Area[0], &G2Area[1], &G2Area[2], &G2Area[3]);
  const int i1 = G2Area[0], i2 = G2Area[1], j1 = G2Area[2], j2 = G2Area[3];
  const char* e = "Input error for G 2 in control";
  CheckValue(e, 1, i1, NotBelow(2));
  CheckValue(e, 2, i2, NotAbove(NoGridLinesI));
  CheckOrder(e, 1, i1, 2, i2);
  CheckValue(e, 3, j1, NotBelow(2));
  CheckValue(e, 4, j2, NotAbove(NoGridLinesJ));
  CheckOrder(e, 3, j1, 4, j2);
}

// What level k should have been: "level 3 above level 2 (0.2)".
std::string LevelExpected(int k, const char* how, double below) {
  return Text("level %d %s level %d (%s)", k, how, k - 1, NumberText(below).c_str());
}

// G 3 and G 30: nk levels, none below the one before, the first not below
// 0, within the range of the other levels of the file (W 1, F 42).  A list
// longer or shorter than the nk of G 1 would build another grid than the one
// meant: a number left on the line of the last level, or a list that ends
// before nk, is refused with both counts.  Equal levels are refused after
// the file, where the cell rule takes them (CheckEqualLevels).
void ReadLevels(const char* message, const char* name) {
  const int nk = NoGridLinesK;
  for (int k = 1; k <= nk && k < 1000; ++k) {
    double z = 0.0;
    if (ScanControl("%lf", &z) != 1) DataSetFailAt(message, "%d levels expected (nk of G 1), found %d", nk, k - 1);
    VerticalDistribution[k] = z;
    const std::string level = Text("level %d", k);
    if (k == 1) CheckValue(message, k, z, Within(0, 10000), level.c_str());
    const double below = VerticalDistribution[k - 1];
    if (k > 1 && !(z >= below)) RefuseValue(message, k, z, LevelExpected(k, "not below", below));
    CheckValue(message, k, z, NotAbove(10000), level.c_str());
  }
  if (const int more = NumbersLeftOnLine(); more > 0)
    DataSetFailAt(message, "%d levels expected (nk of G 1), found %d", nk, nk + more);
  LevelsGiven = nk;
  LevelsLine = DataSetLine();
  LevelsName = name;
}
void ReadG3(int) { ReadLevels("Input error for G 3 in control", "G 3"); }

// Two equal levels that the cell rule takes make a layer of cells of no
// volume, which had ended the run in the geometry, naming koordina and
// unstruc: refused once the file (and its F 64) is read, with the line of
// the G 3.  Levels that geodata gave are not G 3's.
void CheckEqualLevels() {
  const int first = FirstLevelUsed();
  if (LevelsGiven == 0 || first == 0 || LevelsFromGeodata) return;
  for (int k = first + 1; k <= NoGridLinesK && k < 1000; ++k) {
    const double z = VerticalDistribution[k], below = VerticalDistribution[k - 1];
    if (!(z > below))
      RefuseDataSet(Text("Input error for %s in control", LevelsName),
                    LevelExpected(k, "above", below) + " expected, found " + NumberText(z), 1, LevelsLine);
  }
}
void ReadG30(int) { ReadLevels("Input error for G 30 in control", "G 30"); }

void ReadSizeValues() {
  for (int s = 1; s <= SizesStored(); ++s) ScanControl("%lf", &G45.Value[s]);
}

void ReadG4(int) {
  ScanControl("%d%d%d", &G45.i1, &G45.j1, &G45.k1);
  const char* e = "Input error for G 4 in control";
  CheckValue(e, 1, G45.i1, Within(0, NoGridLinesI + 4));
  CheckValue(e, 2, G45.j1, Within(0, NoGridLinesJ + 4));
  CheckValue(e, 3, G45.k1, Within(0, NoGridLinesK + 4));
  ReadSizeValues();
}

void ReadG5(int) {
  G45Values& g = G45;
  ScanControl("%d%d%d%d%d%d", &g.i1, &g.i2, &g.j1, &g.j2, &g.k1, &g.k2);
  const int ni = NoGridLinesI + 4, nj = NoGridLinesJ + 4, nk = NoGridLinesK + 4;
  const char* first = "Input error for G 5 in control\nWrong first indexes";
  CheckValue(first, 1, g.i1, Within(0, ni));
  CheckValue(first, 3, g.j1, Within(0, nj));
  CheckValue(first, 5, g.k1, Within(0, nk));
  const char* second = "Input error for G 5 in control\nWrong second indexes";
  CheckValue(second, 2, g.i2, Within(0, ni));
  CheckValue(second, 4, g.j2, Within(0, nj));
  CheckValue(second, 6, g.k2, Within(0, nk));
  const char* match = "Input error for G 5 in control\nWrong match beween indexes";
  CheckOrder(match, 1, g.i1, 2, g.i2);
  CheckOrder(match, 3, g.j1, 4, g.j2);
  CheckOrder(match, 5, g.k1, 6, g.k2);
  ReadSizeValues();
}

// Reference cells must lie inside the cell arrays and the discharge groups
// are 0 to 9.  G 6 and G 62 fill the same reference cells, group and surface
// settings; G 62 has the second group as its fourth value.
void CheckReference(const char* message, bool g62) {
  CheckValue(message, 1, RefCell, FromBelow(0, MaxCeller));
  CheckValue(message, 2, RefCell2, FromBelow(0, MaxCeller));
  CheckValue(message, 3, RefDischargeGroup, Within(0, 9));
  if (g62) CheckValue(message, 4, RefDischargeGroup2, Within(0, 9));
  const int r = g62 ? 5 : 4;
  CheckValue(message, r, SurfaceRelaxation, Within(1e-5, 10));
  CheckValue(message, r + 1, SurfaceUpdateResidual, Within(1e-10, 10));
}

void ReadG6(int) {
  ScanControl("%d %d %d %lf %lf\n", &RefCell, &RefCell2, &RefDischargeGroup, &SurfaceRelaxation,
              &SurfaceUpdateResidual);
  CheckReference("Input error for G 6 in control\n", false);
}

void ReadG62(int) {
  ScanCounted(6, "Input error for G 62 in control. Have you provided 6 parameters?\n", "%d %d %d %d %lf %lf\n",
              &RefCell, &RefCell2, &RefDischargeGroup, &RefDischargeGroup2, &SurfaceRelaxation, &SurfaceUpdateResidual);
  CheckReference("Input error for one of the values on the G 62 data set in the in control file\n", true);
}

// The reference cells against the final cell capacity of F 65.
void CheckRefCells() {
  const int refLine = std::max(LastLineOf('G', 6), LastLineOf('G', 62));
  const char* e = "Input error for G 6 in control\n";
  if (RefCell >= MaxCeller)
    RefuseDataSet(e, Text("value 1 below %d (the cells of F 65) expected, found %d", MaxCeller, RefCell), 1, refLine);
  if (RefCell2 >= MaxCeller)
    RefuseDataSet(e, Text("value 2 below %d (the cells of F 65) expected, found %d", MaxCeller, RefCell2), 1, refLine);
}

void ReadG7(int) {
  if (NoG7Records >= MaxG7Records)
    RefuseTableFull("Input error for G 7 in control\nData sets must not exceed 19\n", "G 7 data sets", MaxG7Records);
  G7Record& rec = G7Records[NoG7Records + 1];
  for (int& a : rec.a) ScanControl("%d ", &a);
  ScanControl(" %lf %lf %lf %lf", &rec.d[0], &rec.d[1], &rec.d[2], &rec.d[3]);
  ++NoG7Records;
}

void ReadG9(int) {
  ScanControl("%d", &G9Value);
  CheckValue("Error for G 9 in control", 0, G9Value, Within(1, NoGridLinesI));
}

// An area of cells i1..i2, j1..j2, k1..k2 (values `first` to `first` + 5 of
// its data set): the first cell 2 at least, the last within the grid lines.
void CheckCellArea(const char* message, int first, const int (&a)[6]) {
  const int last[3] = {NoGridLinesI + 1, NoGridLinesJ + 1, NoGridLinesK + 1};
  for (int d = 0; d < 3; ++d) CheckValue(message, first + 2 * d + 1, a[2 * d + 1], NotAbove(last[d]));
  for (int d = 0; d < 3; ++d) CheckValue(message, first + 2 * d, a[2 * d], NotBelow(2));
}

// G 10 and G 11: one table, one count.
void ReadG10Record(bool twoValues, const char* fullMessage, const char* rangeMessage) {
  if (NoG10Records >= MaxG10Records) RefuseTableFull(fullMessage, "G 10 and G 11 data sets", MaxG10Records);
  G10Record& rec = G10Records[NoG10Records + 1];
  ScanControl("%d", &rec.i1);
  ScanControl("%d", &rec.i2);
  ScanControl("%d", &rec.j1);
  ScanControl("%d", &rec.j2);
  ScanControl("%d", &rec.k1);
  ScanControl("%d", &rec.k2);
  ScanControl("%lf", &rec.v1);
  if (twoValues)
    ScanControl("%lf", &rec.v2);
  else
    rec.v2 = 2.0;
  CheckCellArea(rangeMessage, 1, {rec.i1, rec.i2, rec.j1, rec.j2, rec.k1, rec.k2});
  ++NoG10Records;
}
void ReadG10(int) {
  ReadG10Record(false, "Input error for G 10 in control\nData sets must not exceed 19\n",
                "Input error for G 10 in control");
}
void ReadG11(int) {
  ReadG10Record(true, "Input error for G 11 in control\nData sets must not exceed 19\n",
                "Input error for G 11 in control");
}

void ReadG12(int) {
  if (NoG12Records >= MaxG12Records)
    RefuseTableFull("Input error for G 12 in control\nData sets must not exceed 19\n", "G 12 data sets", MaxG12Records);
  G12Record& rec = G12Records[NoG12Records + 1];
  ScanControl("%d", &rec.Group);
  CheckValue("Input error for G 12, first parameter, in control", 1, rec.Group, Within(1, 9));
  for (int s = 1; s <= SizesStored(); ++s) {
    ScanControl("%lf", &rec.Conc[s]);
    CheckValue("Input error for G 12, concentration, in control", s + 1, rec.Conc[s], Within(0, 1));
  }
  ++NoG12Records;
  if (NoSizes > 10)
    BoogiePrintf(
        "Warning, only the first 10 sediment sizes\nare read on G 12 data sets\n"
        "To avvoid this, recompiliation is necessary\n\n");
}

void ReadG13(int) {
  if (NoOutblocks >= MaxOutblocks)
    RefuseTableFull("Input error for G 13 in control\nData sets must not exceed 499\n", "G 13 data sets", MaxOutblocks);
  Outblock& o = Outblocks[NoOutblocks + 1];
  int* v[7] = {&o.kind, &o.i1, &o.i2, &o.j1, &o.j2, &o.k1, &o.k2};
  for (int* p : v) ScanControl("%d", p);
  const char* e = "Input error for G 13 in control";
  CheckValue(e, 1, o.kind, Within(0, 4));
  CheckCellArea(e, 2, {o.i1, o.i2, o.j1, o.j2, o.k1, o.k2});
  ++NoOutblocks;
}

void ReadG14(int) {
  if (NoG14Records >= MaxG14Records)
    RefuseTableFull("Input error for G 14 in control\nData sets must not exceed 29\n", "G 14 data sets", MaxG14Records);
  G14Record& r = G14Records[NoG14Records + 1];
  ScanControl("%d", &r.a);
  ScanControl("%d", &r.i);
  ScanControl("%d", &r.j);
  ScanControl("%d", &r.k);
  const char* e = "Input error for G 14 in control";
  CheckValue(e, 1, r.a, Within(1, 6));
  CheckValue(e, 2, r.i, Within(2, NoGridLinesI + 1));
  CheckValue(e, 3, r.j, Within(2, NoGridLinesJ + 1));
  CheckValue(e, 4, r.k, Within(2, NoGridLinesK + 1));
  ++NoG14Records;
}

void ReadG18(int) {
  if (NoInitValues >= MaxInitValues)
    RefuseTableFull("Increase array for G 18 and recompile\n", "G 18 data sets", MaxInitValues, -2);
  InitValueRow& r = InitValues[NoInitValues + 1];
  ScanControl("%lf %lf %lf %lf %lf %lf\n", &r.U, &r.V, &r.W, &r.P, &r.K, &r.Eps);
  ++NoInitValues;
}

void ReadG24(int) {
  const int n = ScanIntIn(NotBelow(0), "The G 24 data set has to include a positive integer first\n");
  CheckValue("Too many points in G 24 data set\n", 0, n, NotAbove(MaxExtraVars));
  NoExtraVars = n;
  for (int m = 0; m < n; ++m) {
    ExtraVar& x = ExtraVars[m];
    // Only blanks are skipped: a line end becomes the letter.
    int c = ' ';
    for (int b = 0; b < 10; ++b) {
      c = ControlGetc();
      if (c != ' ') break;
    }
    x.Letter = (char)c;
    // The letter is scanned as a value of its own, so that a G 24 given
    // again compares its letters as it compares its numbers.
    if (c != EOF) {
      std::ungetc(c, ControlFile());
      ScanControl("%c", &x.Letter);
    }
    const std::string e = Text("Error in G 24 data set, variable no. %d\n", m);
    // A line end taken for the letter: the entries stand on the next line.
    if (const int got = ScanControl("%d %d", &x.Level, &x.Size); got < 2)
      RefuseDataSet(e, IsPrintable((unsigned char)x.Letter)
                           ? CountText(2, got)
                           : "a letter, a level and a size on the line of the count expected, found the line end");
    CheckValue(e, ValuesRead() - 1, x.Level, Within(0, NoGridLinesK), "a level");
    CheckValue(e, ValuesRead(), x.Size, Within(0, NoSizes), "a size");
    if (x.Letter == 'N' && SedimentMode != 3)
      BoogiePrintf("Error in G 24 data set. The N variable can not be used when the F 37 data set is not 3\n");
  }
}

void ReadG25(int) {
  ScanControl("%d", &NoG25Blocks);
  const int n = NoG25Blocks;
  CheckValue("Error first integer on G 25 data set\n", 1, n, Within(1, 99));
  for (int m = 1; m <= n; ++m) {
    ScanControl("%d", &G25BlockFlags[m]);
    CheckValue(Text("Error for integer no. %d on G 25 data set\n", m + 1), m + 1, G25BlockFlags[m], Within(0, 20));
  }
}

void ReadG26(int) {
  int n = NoG26Blocks;
  ScanControl("%d", &n);
  CheckValue("Error first integer on G 26 data set\n", 1, n, Within(1, 90));
  NoG26Blocks = n;
  for (int m = 1; m <= n; ++m) {
    int f = 0;
    const std::string e = Text("Error after reading %d integer in the G 26 data set\n", m + 1);
    if (ScanControl("%d", &f) < 1) RefuseDataSet(e, CountText(n + 1, m));
    CheckValue(e, m + 1, f, Within(0, 10));
    BlockSurfaceFlags[m] = f;
  }
}

void ReadG40(int) {
  ScanControl("%d", &NoWqProfile);
  const int n = NoWqProfile;
  CheckValue("Input error for G 40 in control", 1, n, Within(1, MaxWqProfile));
  for (int p = 1; p <= n; ++p) ScanControl(" %lf %lf", &WqProfile[p].Level, &WqProfile[p].Value);
}

void ReadG41(int) {
  if (NoProfileSets >= MaxProfileSets)
    RefuseTableFull("Input error for G 41 in control - too many data sets", "G 41 data sets", MaxProfileSets);
  const int s = NoProfileSets;
  ScanControl("%d %d", &ProfileSetKey[s], &ProfileSetCount[s]);
  const int key = ProfileSetKey[s], n = ProfileSetCount[s];
  CheckValue("Input error for G 41 in control", 2, n, Within(1, 49));
  CheckValue("Input error for G 41 in control", 1, key, NotBelow(0));
  for (int p = 0; p < n; ++p) ScanControl(" %lf %lf", &G41Table[s][p].Level, &G41Table[s][p].Value);
  ProfileSetLines[s] = DataSetLine();
  ++NoProfileSets;
}

void ReadG42(int) {
  if (NoG42Pairs >= MaxG42Pairs) RefuseTableFull("Too many G 42 data sets\n", "G 42 data sets", MaxG42Pairs);
  ScanControl("%d %d", &G42Pairs[NoG42Pairs][0], &G42Pairs[NoG42Pairs][1]);
  ++NoG42Pairs;
}

// G 50 only warns, and keeps a value outside 0 to 2 as read; text where a
// value stands is refused after the reader, without ten warnings before.
void ReadG50(int) {
  for (int p = 0; p < 10 && !BadValuePending(); ++p) {
    int v = ParallelRegionSwitch[p];
    int got = ScanControl("%d", &v);
    ParallelRegionSwitch[p] = v;
    if (got < 1 || v < 0 || v > 2) {
      BoogiePrintf("Error for G 50 data set in control file\n");
      BoogiePrintf("Integer no. %d = %d\n", p, v);
    }
  }
}

}  // namespace

int ProfileSetLine(int s) { return s >= 0 && s < MaxProfileSets ? ProfileSetLines[s] : 0; }

// Rules 0 and 30 take all the levels, rules 1 and 31 those above level 1
// (the bed is the grid's); a rule of F 137 replaces them.
int FirstLevelUsed() {
  if (VerticalGridVariant >= 1) return 0;
  const int g = GridAlgorithm;
  return g == 0 || g == 30 ? 1 : g == 1 || g == 31 ? 2 : 0;
}

TELVO_REGISTER(RegisterDefaults(GDefaults));
TELVO_REGISTER(RegisterAfterReadCheck('G', 1, CheckLevelCount));
TELVO_REGISTER(RegisterAfterReadCheck('G', 3, CheckEqualLevels));
TELVO_REGISTER(RegisterAfterReadCheck('G', 6, CheckRefCells));
TELVO_REGISTER(RegisterReader('G', 1, ReadG1));
TELVO_REGISTER(RegisterReader('G', 2, ReadG2));
TELVO_REGISTER(RegisterReader('G', 3, ReadG3));
TELVO_REGISTER(RegisterReader('G', 4, ReadG4));
TELVO_REGISTER(RegisterReader('G', 5, ReadG5));
TELVO_REGISTER(RegisterReader('G', 6, ReadG6));
TELVO_REGISTER(RegisterReader('G', 7, ReadG7));
TELVO_REGISTER(RegisterReader('G', 9, ReadG9));
TELVO_REGISTER(RegisterReader('G', 10, ReadG10));
TELVO_REGISTER(RegisterReader('G', 11, ReadG11));
TELVO_REGISTER(RegisterReader('G', 12, ReadG12));
TELVO_REGISTER(RegisterReader('G', 13, ReadG13));
TELVO_REGISTER(RegisterReader('G', 14, ReadG14));
TELVO_REGISTER(RegisterReader('G', 18, ReadG18));
TELVO_REGISTER(RegisterReader('G', 24, ReadG24));
TELVO_REGISTER(RegisterReader('G', 25, ReadG25));
TELVO_REGISTER(RegisterReader('G', 26, ReadG26));
TELVO_REGISTER(RegisterReader('G', 30, ReadG30));
TELVO_REGISTER(RegisterReader('G', 40, ReadG40));
TELVO_REGISTER(RegisterReader('G', 41, ReadG41));
TELVO_REGISTER(RegisterReader('G', 42, ReadG42));
TELVO_REGISTER(RegisterReader('G', 50, ReadG50));
TELVO_REGISTER(RegisterReader('G', 62, ReadG62));
// The G data sets that add a record each time: the blocked areas add up, and
// the kept tables are written back whole, with nothing that looks a record
// up.  G 18 adds a row too, but the flow starts from the last one alone: it
// is one record.  A G 41 profile replaces that of an earlier one for its
// constituent, the key.
TELVO_REGISTER(RegisterRows('G', 7));
TELVO_REGISTER(RegisterRows('G', 10));
TELVO_REGISTER(RegisterRows('G', 11));
TELVO_REGISTER(RegisterRows('G', 12));
TELVO_REGISTER(RegisterRows('G', 13));
TELVO_REGISTER(RegisterRows('G', 14));
TELVO_REGISTER(RegisterRows('G', 42));
TELVO_REGISTER(RegisterKeyValues('G', 41, 1));

}  // namespace telvo
