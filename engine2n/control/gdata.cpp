// The G data sets: grid sizes, vertical distribution, blocked areas,
// reference cells, initial values, extra output variables, block selections
// and stored tables.  Checks use the sizes as read so far.
#include <cstring>

#include "control/control_scan.h"
#include "control/dataset_registry.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// The levels the last G 3 or G 30 gave and the line it began on (0: none
// read), and the line of the last G 1, for the check after the file.
int LevelsGiven = 0, LevelsLine = 0, G1Line = 0;
const char* LevelsName = "G 3";

void GDefaults() {
  LevelsGiven = LevelsLine = G1Line = 0;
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
  if (!(NoGridLinesI >= 4 && NoGridLinesI <= MaxGridLines && NoGridLinesJ >= 4 && NoGridLinesJ <= MaxGridLines &&
        NoGridLinesK >= 2 && NoSizes >= 0 && NoSizes <= 10))
    DataSetFail("Input error for G 1 in control");
  // The vertical distribution has room for 1000 levels, nk + 2 of them used;
  // the sum is taken in 64 bits, as nk may be any int here.
  if (NoGridLinesK > 997) DataSetFailf(-2, "Error - increase zdistrib array, nz = %lld\n", NoGridLinesK + 2LL);
  G1Line = DataSetLine();
}

// A G 1 after the last G 3 whose nk is not the count of its levels would
// build other levels than the ones listed (more of them at 0, at the bed).
void CheckLevelCount() {
  if (LevelsGiven > 0 && G1Line > LevelsLine && LevelsGiven != NoGridLinesK)
    FatalStop(1, "Input error for G 1 in control, line %d: nk %d, but the %s of line %d gives %d levels\n", G1Line,
              NoGridLinesK, LevelsName, LevelsLine, LevelsGiven);
}

void ReadG2(int) {
  ScanControl("%d%d%d%d", &G2Area[0], &G2Area[1], &G2Area[2], &G2Area[3]);
  const int i1 = G2Area[0], i2 = G2Area[1], j1 = G2Area[2], j2 = G2Area[3];
  if (!(i1 <= i2 && i1 >= 2 && i2 <= NoGridLinesI && j1 <= j2 && j1 >= 2 && j2 <= NoGridLinesJ))
    DataSetFail("Input error for G 2 in control");
}

// G 3 and G 30: nk rising levels, each compared with the one before, within
// the range of the other levels of the file (W 1, F 42).  A list longer or
// shorter than the nk of G 1 would build another grid than the one meant: a
// number left on the line of the last level, or a list that ends on its line
// before nk (the next line is no level), is refused with both counts.
void ReadLevels(const char* message, const char* name) {
  const int nk = NoGridLinesK;
  int lastLine = DataSetLine();
  for (int k = 1; k <= nk && k < 1000; ++k) {
    double z = 0.0;
    if (ScanControl("%lf", &z) != 1) {
      if (ControlLine() > lastLine)
        DataSetFailAt(message, "%d levels expected (nk of G 1), found %d", nk, k - 1);
      DataSetFail(message);
    }
    lastLine = ControlLine();
    VerticalDistribution[k] = z;
    if (!(z >= VerticalDistribution[k - 1] && z <= 10000)) DataSetFail(message);
  }
  if (const int more = NumbersLeftOnLine(); more > 0)
    DataSetFailAt(message, "%d levels expected (nk of G 1), found %d", nk, nk + more);
  LevelsGiven = nk;
  LevelsLine = DataSetLine();
  LevelsName = name;
}
void ReadG3(int) { ReadLevels("Input error for G 3 in control", "G 3"); }
void ReadG30(int) { ReadLevels("Input error for G 30 in control", "G 30"); }

void ReadSizeValues() {
  for (int s = 1; s <= SizesStored(); ++s) ScanControl("%lf", &G45.Value[s]);
}

void ReadG4(int) {
  ScanControl("%d%d%d", &G45.i1, &G45.j1, &G45.k1);
  const int i = G45.i1, j = G45.j1, k = G45.k1;
  if (!(i >= 0 && i <= NoGridLinesI + 4 && j >= 0 && j <= NoGridLinesJ + 4 && k >= 0 && k <= NoGridLinesK + 4))
    DataSetFail("Input error for G 4 in control");
  ReadSizeValues();
}

void ReadG5(int) {
  G45Values& g = G45;
  ScanControl("%d%d%d%d%d%d", &g.i1, &g.i2, &g.j1, &g.j2, &g.k1, &g.k2);
  const int ni = NoGridLinesI + 4, nj = NoGridLinesJ + 4, nk = NoGridLinesK + 4;
  if (!(g.i1 >= 0 && g.i1 <= ni && g.j1 >= 0 && g.j1 <= nj && g.k1 >= 0 && g.k1 <= nk))
    DataSetFail("Input error for G 5 in control\nWrong first indexes");
  if (!(g.i2 >= 0 && g.i2 <= ni && g.j2 >= 0 && g.j2 <= nj && g.k2 >= 0 && g.k2 <= nk))
    DataSetFail("Input error for G 5 in control\nWrong second indexes");
  if (!(g.i1 <= g.i2 && g.j1 <= g.j2 && g.k1 <= g.k2))
    DataSetFail("Input error for G 5 in control\nWrong match beween indexes");
  ReadSizeValues();
}

// Reference cells must lie inside the cell arrays and the discharge groups
// are 0 to 9.  G 6 and G 62 fill the same reference cells, group and surface
// settings.
bool ReferenceInRange() {
  return RefCell >= 0 && RefCell < MaxCeller && RefCell2 >= 0 && RefCell2 < MaxCeller && SurfaceRelaxation >= 1e-5 &&
         SurfaceRelaxation <= 10 && SurfaceUpdateResidual >= 1e-10 && SurfaceUpdateResidual <= 10 &&
         RefDischargeGroup >= 0 && RefDischargeGroup <= 9;
}

void ReadG6(int) {
  ScanControl("%d %d %d %lf %lf\n", &RefCell, &RefCell2, &RefDischargeGroup, &SurfaceRelaxation,
              &SurfaceUpdateResidual);
  if (!ReferenceInRange()) DataSetFail("Input error for G 6 in control\n");
}

void ReadG62(int) {
  if (ScanControl("%d %d %d %d %lf %lf\n", &RefCell, &RefCell2, &RefDischargeGroup, &RefDischargeGroup2,
                  &SurfaceRelaxation, &SurfaceUpdateResidual) < 6)
    DataSetFail("Input error for G 62 in control. Have you provided 6 parameters?\n");
  if (!(ReferenceInRange() && RefDischargeGroup2 >= 0 && RefDischargeGroup2 <= 9))
    DataSetFail("Input error for one of the values on the G 62 data set in the in control file\n");
}

void ReadG7(int) {
  if (NoG7Records >= MaxG7Records) DataSetFail("Input error for G 7 in control\nData sets must not exceed 19\n");
  G7Record& rec = G7Records[NoG7Records + 1];
  for (int& a : rec.a) ScanControl("%d ", &a);
  ScanControl(" %lf %lf %lf %lf", &rec.d[0], &rec.d[1], &rec.d[2], &rec.d[3]);
  ++NoG7Records;
}

void ReadG9(int) {
  ScanControl("%d", &G9Value);
  if (!(G9Value >= 1 && G9Value <= NoGridLinesI)) DataSetFail("Error for G 9 in control");
}

// G 10 and G 11: one table, one count.
void ReadG10Record(bool twoValues, const char* fullMessage, const char* rangeMessage) {
  if (NoG10Records >= MaxG10Records) DataSetFail(fullMessage);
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
  if (!(rec.i2 <= NoGridLinesI + 1 && rec.j2 <= NoGridLinesJ + 1 && rec.k2 <= NoGridLinesK + 1 && rec.i1 >= 2 &&
        rec.j1 >= 2 && rec.k1 >= 2))
    DataSetFail(rangeMessage);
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
  if (NoG12Records >= MaxG12Records) DataSetFail("Input error for G 12 in control\nData sets must not exceed 19\n");
  G12Record& rec = G12Records[NoG12Records + 1];
  ScanControl("%d", &rec.Group);
  if (!(rec.Group >= 1 && rec.Group <= 9)) DataSetFail("Input error for G 12, first parameter, in control");
  for (int s = 1; s <= SizesStored(); ++s) {
    ScanControl("%lf", &rec.Conc[s]);
    if (!(rec.Conc[s] >= 0 && rec.Conc[s] <= 1)) DataSetFail("Input error for G 12, concentration, in control");
  }
  ++NoG12Records;
  if (NoSizes > 10)
    BoogiePrintf(
        "Warning, only the first 10 sediment sizes\nare read on G 12 data sets\n"
        "To avvoid this, recompiliation is necessary\n\n");
}

void ReadG13(int) {
  if (NoOutblocks >= MaxOutblocks) DataSetFail("Input error for G 13 in control\nData sets must not exceed 499\n");
  Outblock& o = Outblocks[NoOutblocks + 1];
  int* v[7] = {&o.kind, &o.i1, &o.i2, &o.j1, &o.j2, &o.k1, &o.k2};
  for (int* p : v) ScanControl("%d", p);
  if (!(o.kind >= 0 && o.kind <= 4 && o.i2 <= NoGridLinesI + 1 && o.j2 <= NoGridLinesJ + 1 &&
        o.k2 <= NoGridLinesK + 1 && o.i1 >= 2 && o.j1 >= 2 && o.k1 >= 2))
    DataSetFail("Input error for G 13 in control");
  ++NoOutblocks;
}

void ReadG14(int) {
  if (NoG14Records >= MaxG14Records) DataSetFail("Input error for G 14 in control\nData sets must not exceed 29\n");
  G14Record& r = G14Records[NoG14Records + 1];
  ScanControl("%d", &r.a);
  ScanControl("%d", &r.i);
  ScanControl("%d", &r.j);
  ScanControl("%d", &r.k);
  if (!(r.a >= 1 && r.a <= 6 && r.i >= 2 && r.i <= NoGridLinesI + 1 && r.j >= 2 && r.j <= NoGridLinesJ + 1 &&
        r.k >= 2 && r.k <= NoGridLinesK + 1))
    DataSetFail("Input error for G 14 in control");
  ++NoG14Records;
}

void ReadG18(int) {
  if (NoInitValues >= MaxInitValues) DataSetFail("Increase array for G 18 and recompile\n", -2);
  InitValueRow& r = InitValues[NoInitValues + 1];
  ScanControl("%lf %lf %lf %lf %lf %lf\n", &r.U, &r.V, &r.W, &r.P, &r.K, &r.Eps);
  ++NoInitValues;
}

void ReadG24(int) {
  const int n = ScanIntAtLeast(0, "The G 24 data set has to include a positive integer first\n");
  if (n > MaxExtraVars) DataSetFail("Too many points in G 24 data set\n");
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
    if (ScanControl("%d %d", &x.Level, &x.Size) < 2 || x.Level < 0 || x.Level > NoGridLinesK || x.Size < 0 ||
        x.Size > NoSizes)
      DataSetFailf(1, "Error in G 24 data set, variable no. %d\n", m);
    if (x.Letter == 'N' && SedimentMode != 3)
      BoogiePrintf("Error in G 24 data set. The N variable can not be used when the F 37 data set is not 3\n");
  }
}

void ReadG25(int) {
  ScanControl("%d", &NoG25Blocks);
  const int n = NoG25Blocks;
  if (!(n >= 1 && n <= 99)) DataSetFail("Error first integer on G 25 data set\n");
  for (int m = 1; m <= n; ++m) {
    ScanControl("%d", &G25BlockFlags[m]);
    const int f = G25BlockFlags[m];
    if (!(f >= 0 && f <= 20)) DataSetFailf(1, "Error for integer no. %d on G 25 data set\n", m + 1);
  }
}

void ReadG26(int) {
  int n = NoG26Blocks;
  ScanControl("%d", &n);
  if (!(n >= 1 && n <= 90)) DataSetFail("Error first integer on G 26 data set\n");
  NoG26Blocks = n;
  for (int m = 1; m <= n; ++m) {
    int f = 0;
    if (ScanControl("%d", &f) < 1 || f < 0 || f > 10)
      DataSetFailf(1, "Error after reading %d integer in the G 26 data set\n", m + 1);
    BlockSurfaceFlags[m] = f;
  }
}

void ReadG40(int) {
  ScanControl("%d", &NoWqProfile);
  const int n = NoWqProfile;
  if (!(n >= 1 && n <= MaxWqProfile)) DataSetFail("Input error for G 40 in control");
  for (int p = 1; p <= n; ++p) ScanControl(" %lf %lf", &WqProfile[p].Level, &WqProfile[p].Value);
}

void ReadG41(int) {
  if (NoProfileSets >= MaxProfileSets) DataSetFail("Input error for G 41 in control - too many data sets");
  const int s = NoProfileSets;
  ScanControl("%d %d", &ProfileSetKey[s], &ProfileSetCount[s]);
  const int key = ProfileSetKey[s], n = ProfileSetCount[s];
  if (!(n >= 1 && n <= 49 && key >= 0)) DataSetFail("Input error for G 41 in control");
  for (int p = 0; p < n; ++p) ScanControl(" %lf %lf", &G41Table[s][p].Level, &G41Table[s][p].Value);
  ++NoProfileSets;
}

void ReadG42(int) {
  if (NoG42Pairs >= MaxG42Pairs) DataSetFail("Too many G 42 data sets\n");
  ScanControl("%d %d", &G42Pairs[NoG42Pairs][0], &G42Pairs[NoG42Pairs][1]);
  ++NoG42Pairs;
}

// G 50 only warns, and keeps a value outside 0 to 2 as read.
void ReadG50(int) {
  for (int p = 0; p < 10; ++p) {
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

TELVO_REGISTER(RegisterDefaults(GDefaults));
TELVO_REGISTER(RegisterAfterReadCheck('G', 1, CheckLevelCount));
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

}  // namespace telvo
