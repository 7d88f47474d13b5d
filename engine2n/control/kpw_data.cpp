// The K data sets (iterations and per-equation solver settings), the P data
// sets (views and output) and the W data sets (roughness and initial level,
// walls, fixed grid points, attraction of grid lines).
#include <cstring>

#include "control/control_scan.h"
#include "control/dataset_registry.h"
#include "control/kread.h"
#include "model/model.h"

namespace telvo {

namespace {

void KpwDefaults() {
  iterGlobalMax = 40000;
  IterLimit2 = 50000;
  K2First = 0;
  SurfaceAfterConvergence = 1;
  const double relax[7] = {0.0, 0.8, 0.8, 0.8, 0.2, 0.5, 0.5};
  for (int e = 0; e < 50; ++e) {
    Relax[e] = e < 7 ? relax[e] : 0.0;
    SolverIterations[e] = 1;
    SolverMode[e] = 0;
  }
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
  P12List.a = P12List.n = 0;
  P13List.a = P13List.n = 0;
  P14Value = 0.0;
  DebugDumpIter = 0;
  PlotIfirst = 0;
  Strickler = 50.0;
  W1Second = 1.0;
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
  if (!(K2First >= 0 && K2First <= 1 && SurfaceAfterConvergence >= 0 && SurfaceAfterConvergence <= 1))
    DataSetFail("Input error for K 2 in control");
}

void ReadK3(int) {
  for (int e = 1; e <= 6; ++e) {
    double r = 0.0;
    if (ScanControl("%lf", &r) < 1 || r < 0 || r > 5) DataSetFail("Input error for K 3 in control");
    Relax[e] = r;
  }
}

// K 4 to K 6: six ints, each checked and stored before the next is read.
void ReadSixInts(int* table, int low, int high, const char* message) {
  for (int e = 1; e <= 6; ++e) {
    ScanControl("%d", &table[e]);
    if (table[e] < low || table[e] > high) DataSetFail(message);
  }
}
void ReadK4(int) { ReadSixInts(SolverIterations, 0, 200, "Input error for K 4 in control"); }
void ReadK5(int) { ReadSixInts(SolverMode, 0, 20, "Input error for K 5 in control"); }
void ReadK6(int) { ReadSixInts(SOUFlag, 0, 1, "Input error for K 6 in control"); }

// ------------------------------------------------------------------- P --

void ReadP2(int) {
  ScanControl("%lf%lf%lf%lf%lf", &P2Values[0], &P2Values[1], &P2Values[2], &P2Values[3], &P2Values[4]);
}

void ReadP3(int) {
  ScanControl("%d%d%d%d", &ProfileCell, &ProfileDirection, &ViewLevel, &ViewSedimentSize);
  const int a = ProfileCell, b = ProfileDirection, c = ViewLevel, d = ViewSedimentSize;
  if (!(a >= 1 && a <= NoGridLinesI + 1 && b >= 0 && b <= NoGridLinesJ + 1 && c >= 1 && c <= NoGridLinesK + 1 &&
        d >= 0 && d <= NoSizes))
    DataSetFail("Input error for P 3 in control");
}

void ReadP4(int) { ScanControl("%c", &ViewVariable); }
void ReadP5(int) { ScanControl("%d", &P5Value); }

void ReadP6(int) {
  if (ScanControl("%lf %lf", &P6Values[0], &P6Values[1]) < 2 || P6Values[0] > P6Values[1])
    DataSetFail("Input error for P 6 in control");
  P6Flag = 1;
}

void ReadP7(int) { ScanControl("%c", &P7Letter); }
void ReadP8(int) { ScanControl("%d", &LevelFromTop); }
void ReadP9(int) { ScanControl("%d", &NumberedConcFiles); }
void ReadP10(int) { ScanControl("%d", &NumberedResults); }
void ReadP11(int) { ScanControl("%d", &WqAmountReport); }

void ReadPList(PList& list, const char* error1, const char* error2) {
  if (ScanControl("%d %d", &list.a, &list.n) < 2 || list.a <= 0 || list.n > 50) DataSetFail(error1);
  for (int p = 1; p <= list.n; ++p)
    if (ScanControl("%d ", &list.v[p]) < 1 || list.v[p] < 1 || list.v[p] > 10000) DataSetFail(error2);
}
void ReadP12(int) { ReadPList(P12List, "Error 1 reading P 12 data set\n", "Error 2 reading P 12 data set\n"); }
void ReadP13(int) { ReadPList(P13List, "Error 1 reading P 13 data set\n", "Error 2 reading P 13 data set\n"); }

void ReadP14(int) {
  if (ScanControl("%lf", &P14Value) < 1 || P14Value < 0) DataSetFail("Error reading P 14 data set\n");
}

void ReadP15(int) { DebugDumpIter = ScanIntAtLeast(0, "Error reading P 15 data set\n"); }

void ReadP16(int) {
  if (ScanControl("%d %d %d %d", &PlotIfirst, &PlotIlast, &PlotJfirst, &PlotJlast) < 4 || PlotIfirst <= 0 ||
      PlotIlast > NoGridLinesI + 1 || PlotJfirst <= 0 || PlotJlast > NoGridLinesJ + 1)
    DataSetFail("Error reading P 16 data set\n");
}

// ------------------------------------------------------------------- W --

void ReadW1(int) {
  ScanControl(" %lf %lf %lf", &Strickler, &W1Second, &InitialLevel);
  const double m = Strickler, b = W1Second, z = InitialLevel;
  if (!(m <= 180 && m >= 1 && b <= 1e15 && b >= 1e-10 && z <= 10000 && z >= -10000))
    DataSetFail("Input error for W 1 in control");
  W1DataSetRead = 1;
}

void ReadW2(int) {
  ScanControl(" %d", &NoW2List);
  const int n = NoW2List;
  // The list has room for 299 values.
  if (n < 0 || n > MaxW2List) DataSetFail("Input error for W 2 in control");
  W2List[0] = 0;
  for (int p = 1; p <= n; ++p) {
    ScanControl("%d", &W2List[p]);
    const int v = W2List[p];
    if (v < 1 || v > NoGridLinesI || v < W2List[p - 1]) DataSetFail("Input error for W 2 in control");
  }
}

void ReadW4(int) {
  ++MWallNo;
  const int n = MWallNo;
  if (n > MaxMWalls) DataSetFailf(1, "Input error for W 4 in control\nMWallNo = %d, too large\n", n);
  MWall& w = MWalls[n];
  ScanControl("%d %d %d %d %d %d %d", &w.Dir, &w.PosNeg, &w.Node, &w.A1, &w.A2, &w.B1, &w.B2);
  const char* head = "Input error for W 4 in control\n";
  if (w.Dir < 1 || w.Dir > 3) DataSetFailf(1, "%sMWall(%d).dir = %d\n", head, n, w.Dir);
  if (w.PosNeg < -1 || w.PosNeg > 1) DataSetFailf(1, "%sMWall(%d).posneg = %d\n", head, n, w.PosNeg);
  if (w.A1 <= 0 || w.B1 <= 0 || w.A1 > w.A2) DataSetFailf(1, "%sA-MWall(%d)\n", head, n);
  if (w.B1 > w.B2) DataSetFailf(1, "%sA-MWall(%d)\n", head, n);
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  const int nodeLimit = w.Dir == 1 ? ni : w.Dir == 2 ? nj : nk;
  if (w.Node > nodeLimit || w.Node <= 0) DataSetFailf(1, "%sA-MWall(%d).node = %d\n", head, n, w.Node);
  const bool inside = w.Dir == 1   ? (w.A2 <= nj && w.B2 <= nk)
                      : w.Dir == 2 ? (w.A2 <= ni && w.B2 <= nk)
                                   : (w.A2 <= ni && w.B2 <= nj);
  if (!inside) DataSetFailf(1, "%sB-MWall(%d)\n", head, n);
}

void ReadW6(int) {
  if (NoMovePointCount + 1 >= MaxMovePoints) DataSetFail("Error, too many W 6 data sets\n");
  const int n = NoMovePointCount + 1;
  ScanControl("%d %d", &NoMovePointI[n], &NoMovePointJ[n]);
  const int i = NoMovePointI[n], j = NoMovePointJ[n];
  if (i < 0 || i > NoGridLinesI || j < 0 || j > NoGridLinesJ) DataSetFailf(1, "Error for W 6 data set no. %d\n", n);
  NoMovePointCount = n;
}

void ReadW7(int) {
  if (NoAttractions >= MaxAttractions) DataSetFail("Error, too many W 7 data sets\n");
  const int n = NoAttractions + 1;
  Attraction& a = Attractions[n];
  ScanControl("%d %d %d", &a.type, &a.i, &a.j);
  ScanControl("%lf %lf", &a.coef1, &a.coef2);
  if (a.i < 0 || a.i > NoGridLinesI || a.j < 0 || a.j > NoGridLinesJ || a.type < 0 || a.type > 3)
    DataSetFailf(1, "Integer error for W 7 data set no. %d\n", n);
  NoAttractions = n;
}

}  // namespace

TELVO_REGISTER(RegisterDefaults(KpwDefaults));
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

}  // namespace telvo
