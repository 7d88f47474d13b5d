// The K data sets (iterations and per-equation solver settings), the P data
// sets (views and output) and the W data sets (roughness and initial level,
// walls, fixed grid points, attraction of grid lines).
#include <cstring>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/kread.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/model.h"

namespace telvo {

namespace {

// Runs from KreadDefaults before the first data set is read. W1DataSetRead and the counts of the W
// 6 and W 7 records are set to 0 by KreadDefaults itself, after this.
void KpwDefaults() {
  iterGlobalMax = 40000;
  IterLimit2 = 50000;
  K2First = 0;
  SurfaceAfterConvergence = 1;
  // K 3 fills entries 1 to 6; entry 0 and those from 7 on stay 0.
  const double relax[7] = {0.0, 0.8, 0.8, 0.8, 0.2, 0.5, 0.5};
  for (int e = 0; e < 50; ++e) {
    Relax[e] = e < 7 ? relax[e] : 0.0;
    SolverIterations[e] = 1;
    SolverMode[e] = 0;
  }
  // Has to follow the loop, which sets every entry to 1.
  SolverIterations[4] = 5;
  const double p2[5] = {1.0, 1.0, 1.0, 0.0, 0.0};
  std::memcpy(P2Values, p2, sizeof p2);
  ProfileCell = ProfileDirection = ViewLevel = 2;
  ViewSedimentSize = 1;
  ViewVariable = 'g';
  VectorScale = 1.0;
  ViewBedLayer = 1;
  P5Value = 0;
  LevelFromTop = NumberedConcFiles = NumberedResults = WqAmountReport = 0;
  // With the count at 0 the list is empty, whatever its value slots hold.
  P12List.a = P12List.n = 0;
  P13List.a = P13List.n = 0;
  P14Value = 0.0;
  DebugDumpIter = 0;
  // ReadP16 accepts only a first line above 0, so 0 is distinct from any value it lets through.
  PlotIfirst = 0;
  Strickler = 50.0;
  W1Second = 1.0;
  // ReadW4 counts up from here, so a new reading must start at 0 or its walls would follow those
  // of the last one.
  MWallNo = 0;
}

// ------------------------------------------------------------------- K --

// A negative count ran no iteration and wrote the start values as a result.
void ReadK1(int) {
  ScanControl("%d %d", &iterGlobalMax, &IterLimit2);
  const char* e = "Input error for K 1 in control";
  if (iterGlobalMax < 0) DataSetFailAt(e, "a number of iterations not below 0 expected, found %d", iterGlobalMax);
  if (IterLimit2 < 0) DataSetFailAt(e, "an interval not below 0 expected, found %d", IterLimit2);
}

void ReadK2(int) {
  ScanControl("%d %d", &K2First, &SurfaceAfterConvergence);
  CheckValue("Input error for K 2 in control", 1, K2First, Within(0, 1));
  CheckValue("Input error for K 2 in control", 2, SurfaceAfterConvergence, Within(0, 1));
}

void ReadK3(int) {
  const char* message = "Input error for K 3 in control";
  for (int e = 1; e <= 6; ++e) {
    double r = 0.0;
    // Value e is missing, so e - 1 were found: a line that ends after three values is refused at e
    // = 4 as 3 of 6.
    if (ScanControl("%lf", &r) < 1) RefuseDataSet(message, CountText(6, e - 1));
    CheckValue(message, e, r, Within(0, 5));
    // Stored only after the check, unlike K 4 to K 6, which scan straight into their tables.
    Relax[e] = r;
  }
}

// K 4 to K 6: six ints, each checked and stored before the next is read.
void ReadSixInts(int* table, int low, int high, const char* message) {
  // The tables are filled from index 1, so each needs at least seven entries; entry 0 is left
  // alone.
  for (int e = 1; e <= 6; ++e) {
    ScanControl("%d", &table[e]);
    CheckValue(message, e, table[e], Within(low, high));
  }
}
void ReadK4(int) { ReadSixInts(SolverIterations, 0, 200, "Input error for K 4 in control"); }
void ReadK5(int) { ReadSixInts(SolverMode, 0, 20, "Input error for K 5 in control"); }
void ReadK6(int) { ReadSixInts(SOUFlag, 0, 1, "Input error for K 6 in control"); }

// ------------------------------------------------------------------- P --

void ReadP2(int) {
  // No count or range is checked here. A bad number is still refused, by ReadDataSet once the
  // reader returns.
  ScanControl("%lf%lf%lf%lf%lf", &P2Values[0], &P2Values[1], &P2Values[2], &P2Values[3], &P2Values[4]);
}

void ReadP3(int) {
  ScanControl("%d%d%d%d", &ProfileCell, &ProfileDirection, &ViewLevel, &ViewSedimentSize);
  const char* e = "Input error for P 3 in control";
  // The limits are the grid size as it stands when this line is read, so the grid size has to be
  // given earlier in the file.
  CheckValue(e, 1, ProfileCell, Within(1, NoGridLinesI + 1));
  CheckValue(e, 2, ProfileDirection, Within(0, NoGridLinesJ + 1));
  CheckValue(e, 3, ViewLevel, Within(1, NoGridLinesK + 1));
  CheckValue(e, 4, ViewSedimentSize, Within(0, NoSizes));
}

// The format skips no blanks itself: ReadDataSet has already skipped those after the number, else
// the letter read would be a space. P 7 relies on the same.
void ReadP4(int) { ScanControl("%c", &ViewVariable); }
void ReadP5(int) { ScanControl("%d", &P5Value); }

void ReadP6(int) {
  ScanCounted(2, "Input error for P 6 in control", "%lf %lf", &P6Values[0], &P6Values[1]);
  CheckOrder("Input error for P 6 in control", 1, P6Values[0], 2, P6Values[1]);
  // Set last, after the count and the order of the two values have been checked.
  P6Flag = 1;
}

void ReadP7(int) { ScanControl("%c", &P7Letter); }
void ReadP8(int) { ScanControl("%d", &LevelFromTop); }
void ReadP9(int) { ScanControl("%d", &NumberedConcFiles); }
void ReadP10(int) { ScanControl("%d", &NumberedResults); }
void ReadP11(int) { ScanControl("%d", &WqAmountReport); }

// Layout: a, the count n, then n values kept in v[1] to v[n]. The two messages tell a fault in the
// first two values from one in the list.
void ReadPList(PList& list, const char* error1, const char* error2) {
  ScanCounted(2, error1, "%d %d", &list.a, &list.n);
  CheckValue(error1, 1, list.a, Above(0));
  // Must come before the loop, which uses n as the bound for its writes to v.
  CheckValue(error1, 2, list.n, NotAbove(50));
  for (int p = 1; p <= list.n; ++p) {
    // Positions count a and n too: with n = 3 and the second list value missing (p = 2), 5 values
    // were expected and 3 found.
    if (ScanControl("%d ", &list.v[p]) < 1) RefuseDataSet(error2, CountText(list.n + 2, p + 1));
    CheckValue(error2, p + 2, list.v[p], Within(1, 10000));
  }
}
void ReadP12(int) { ReadPList(P12List, "Error 1 reading P 12 data set\n", "Error 2 reading P 12 data set\n"); }
void ReadP13(int) { ReadPList(P13List, "Error 1 reading P 13 data set\n", "Error 2 reading P 13 data set\n"); }

void ReadP14(int) { P14Value = ScanRealIn(NotBelow(0), "Error reading P 14 data set\n"); }

void ReadP15(int) { DebugDumpIter = ScanIntIn(NotBelow(0), "Error reading P 15 data set\n"); }

void ReadP16(int) {
  const char* e = "Error reading P 16 data set\n";
  ScanCounted(4, e, "%d %d %d %d", &PlotIfirst, &PlotIlast, &PlotJfirst, &PlotJlast);
  CheckValue(e, 1, PlotIfirst, Above(0));
  CheckValue(e, 2, PlotIlast, NotAbove(NoGridLinesI + 1));
  CheckValue(e, 3, PlotJfirst, Above(0));
  CheckValue(e, 4, PlotJlast, NotAbove(NoGridLinesJ + 1));
}

// ------------------------------------------------------------------- W --

void ReadW1(int) {
  ScanControl(" %lf %lf %lf", &Strickler, &W1Second, &InitialLevel);
  const char* e = "Input error for W 1 in control";
  CheckValue(e, 1, Strickler, Within(1, 180));
  CheckValue(e, 2, W1Second, Within(1e-10, 1e15));
  CheckValue(e, 3, InitialLevel, Within(-10000, 10000));
  // KreadAfterPass takes the levels from geodata only while this is 0; setting it keeps
  // InitialLevel from being replaced by the highest point plus 1.
  W1DataSetRead = 1;
}

void ReadW2(int) {
  ScanControl(" %d", &NoW2List);
  const int n = NoW2List;
  const char* e = "Input error for W 2 in control";
  // The list has room for 299 values.
  CheckValue(e, 1, n, Within(0, MaxW2List));
  W2List[0] = 0;
  for (int p = 1; p <= n; ++p) {
    ScanControl("%d", &W2List[p]);
    CheckValue(e, p + 1, W2List[p], Within(1, NoGridLinesI));
    // The count is value 1, so list entry p is value p + 1 in a message. For "3 2 9 5" the check
    // at p = 3 compares value 3 (9) with value 4 (5) and refuses them.
    if (p > 1) CheckOrder(e, p, W2List[p - 1], p + 1, W2List[p]);
  }
}

void ReadW4(int) {
  // Walls are numbered from 1, and the number is tested against the table's size before the record
  // is touched.
  ++MWallNo;
  const int n = MWallNo;
  if (n > MaxMWalls)
    RefuseTableFull(Text("Input error for W 4 in control\nMWallNo = %d, too large\n", n), "W 4 data sets", MaxMWalls);
  MWall& w = MWalls[n];
  ScanControl("%d %d %d %d %d %d %d", &w.Dir, &w.PosNeg, &w.Node, &w.A1, &w.A2, &w.B1, &w.B2);
  const char* head = "Input error for W 4 in control\n";
  CheckValue(Text("%sMWall(%d).dir = %d\n", head, n, w.Dir), 1, w.Dir, Within(1, 3));
  CheckValue(Text("%sMWall(%d).posneg = %d\n", head, n, w.PosNeg), 2, w.PosNeg, Within(-1, 1));
  const std::string a = Text("%sA-MWall(%d)\n", head, n);
  CheckValue(a, 4, w.A1, Above(0));
  CheckValue(a, 6, w.B1, Above(0));
  // The first is above 0 and not past the last, so the upper limit further down needs testing on
  // the last alone.
  CheckOrder(a, 4, w.A1, 5, w.A2);
  CheckOrder(a, 6, w.B1, 7, w.B2);
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  // Depends on Dir, which is why Dir is checked first. On a grid of 50 x 20 x 10 lines, Dir 2
  // allows Node up to 20, A2 up to 50 and B2 up to 10; Dir 3 allows 10, 50 and 20.
  const int nodeLimit = w.Dir == 1 ? ni : w.Dir == 2 ? nj : nk;
  CheckValue(Text("%sA-MWall(%d).node = %d\n", head, n, w.Node), 3, w.Node, Within(1, nodeLimit));
  // The wall's two other directions, across the direction it faces.
  const int aLimit = w.Dir == 1 ? nj : ni, bLimit = w.Dir == 3 ? nj : nk;
  const std::string b = Text("%sB-MWall(%d)\n", head, n);
  CheckValue(b, 5, w.A2, NotAbove(aLimit));
  CheckValue(b, 7, w.B2, NotAbove(bLimit));
}

void ReadW6(int) {
  // Slot 0 is not used, so the table takes one record fewer than its size; the refusal names that
  // smaller number.
  if (NoMovePointCount + 1 >= MaxMovePoints)
    RefuseTableFull("Error, too many W 6 data sets\n", "W 6 data sets", MaxMovePoints - 1);
  const int n = NoMovePointCount + 1;
  ScanControl("%d %d", &NoMovePointI[n], &NoMovePointJ[n]);
  const std::string e = Text("Error for W 6 data set no. %d\n", n);
  CheckValue(e, 1, NoMovePointI[n], Within(0, NoGridLinesI));
  CheckValue(e, 2, NoMovePointJ[n], Within(0, NoGridLinesJ));
  // Counted only now, so the count never includes a point whose indexes have not been checked.
  NoMovePointCount = n;
}

void ReadW7(int) {
  if (NoAttractions >= MaxAttractions)
    RefuseTableFull("Error, too many W 7 data sets\n", "W 7 data sets", MaxAttractions);
  const int n = NoAttractions + 1;
  Attraction& a = Attractions[n];
  ScanControl("%d %d %d", &a.type, &a.i, &a.j);
  ScanControl("%lf %lf", &a.coef1, &a.coef2);
  const std::string e = Text("Integer error for W 7 data set no. %d\n", n);
  // The indexes are checked before the type, so a line wrong in both is refused for value 2 or 3,
  // not for value 1.
  CheckValue(e, 2, a.i, Within(0, NoGridLinesI));
  CheckValue(e, 3, a.j, Within(0, NoGridLinesJ));
  CheckValue(e, 1, a.type, Within(0, 3));
  // As with W 6, the record joins the count after its checks.
  NoAttractions = n;
}

}  // namespace

TELVO_REGISTER(RegisterDefaults(KpwDefaults));
// ReadDataSet finds a reader by letter and number and passes the number on; the readers here
// ignore it, since each serves one number. A number with no reader goes to the letter's own reader
// if there is one, else to a warning.
TELVO_REGISTER(RegisterReader('K', 1, ReadK1));
TELVO_REGISTER(RegisterReader('K', 2, ReadK2));
TELVO_REGISTER(RegisterReader('K', 3, ReadK3));
TELVO_REGISTER(RegisterReader('K', 4, ReadK4));
TELVO_REGISTER(RegisterReader('K', 5, ReadK5));
TELVO_REGISTER(RegisterReader('K', 6, ReadK6));
TELVO_REGISTER(RegisterReader('P', 2, ReadP2));
TELVO_REGISTER(RegisterReader('P', 3, ReadP3));
TELVO_REGISTER(RegisterReader('P', 4, ReadP4));
TELVO_REGISTER(RegisterReader('P', 5, ReadP5));
TELVO_REGISTER(RegisterReader('P', 6, ReadP6));
TELVO_REGISTER(RegisterReader('P', 7, ReadP7));
TELVO_REGISTER(RegisterReader('P', 8, ReadP8));
TELVO_REGISTER(RegisterReader('P', 9, ReadP9));
TELVO_REGISTER(RegisterReader('P', 10, ReadP10));
TELVO_REGISTER(RegisterReader('P', 11, ReadP11));
TELVO_REGISTER(RegisterReader('P', 12, ReadP12));
TELVO_REGISTER(RegisterReader('P', 13, ReadP13));
TELVO_REGISTER(RegisterReader('P', 14, ReadP14));
TELVO_REGISTER(RegisterReader('P', 15, ReadP15));
TELVO_REGISTER(RegisterReader('P', 16, ReadP16));
TELVO_REGISTER(RegisterReader('W', 1, ReadW1));
TELVO_REGISTER(RegisterReader('W', 2, ReadW2));
TELVO_REGISTER(RegisterReader('W', 4, ReadW4));
TELVO_REGISTER(RegisterReader('W', 6, ReadW6));
TELVO_REGISTER(RegisterReader('W', 7, ReadW7));
// The walls (kept), the fixed grid points and the attractions (which add up)
// add a record each time.
TELVO_REGISTER(RegisterRows('W', 4));
// A data set registered as rows is not recorded by ReadDataSet as a replaceable one, so a second W
// 6 is not reported as replacing the first.
TELVO_REGISTER(RegisterRows('W', 6));
TELVO_REGISTER(RegisterRows('W', 7));

}  // namespace telvo
