// Control file: the F data sets 1 to 68 that only read, check and store.
// Rows that do more (F 5, F 7, F 27, F 36, F 64, F 67) are in fdata_special.cpp;
// F 2 and F 20 belong to the reader frame.
//
// Every value is scanned straight into its setting, so a value the scan does
// not reach keeps its default (or the value of an earlier data set) and is
// checked as such.  A check is written as the accepted range; anything else,
// a NaN included, is refused.
#include <cmath>
#include <cstring>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/model.h"

namespace telvo {

namespace {

void Defaults() {
  PrintLetter = 'N';
  F3Value = 1e-6;
  F4First = 0.5;
  SedimentIterations = 50;
  F4Third = 0.01;
  RijnCoef = 0.015;
  RijnExpT = 1.5;
  RijnExpD = 0.3;
  F8Value = 0.1;
  F9Value = 1.0;
  SedimentFormula = 'R';
  SedimentDensity = 2.65;
  CriticalShields = -0.047;
  F12Value = 1.0;
  F13Value = 0.0;
  AddEddyVisc = 0.0;
  WallLawType = 0;
  Roughness = -2.0;
  SedBuoyancy = 0.0;
  F19Value = 0.0;
  RhieChowRelaxation = 1.0;
  F23Values[0] = F23Values[1] = 0.0;
  TurbulenceModel = 0;
  F25Values[0] = 0.35;  // shared with F 22
  F25Values[1] = 2.0;   // shared with F 22
  F25Values[2] = 0.5;
  F25Values[3] = 0.8;
  F25Fifth = 5;
  BedSolidFraction = 0.5;
  F28Ints[0] = 1;
  F28Ints[1] = 2;
  F28Ints[2] = 0;
  F28Fourth = 1.0;
  for (int& f : BedConcFlags) f = 0;
  PorosityParam1 = PorosityParam2 = 0.8;
  F32Value = 0.0;
  InnerIterMax = 1;
  ArtEddyVisc = 0.0;
  F35Value = 0.5;
  SedimentMode = 0;
  ResidualScale = 1e12;
  F39Value = 1.0;
  DensityFlag = 0.0;
  InitLevelDepth = 0.0;  // none
  InitLevel = 0.0;       // none
  F47Value = 0.05;
  F47Value2 = 1e10;
  ResultFormat = 0;
  CoriolisParameter = 0.0;  // shared with F 80
  CoriolisFlag = 0;
  WindSpeed = WindDirection = WindF52c = 0.0;
  PrintInterval = 100;
  F53Second = 100;
  F53Third = 1;
  TimeoInterval = 1;
  F58Ints[0] = 1;
  F58Ints[1] = 0;
  F58Ints[2] = 0;
  const double f58[6] = {0.02, 2.0, 2.0, 0.0, 1.0, 0.0};
  for (int k = 0; k < 6; ++k) F58Values[k] = f58[k];
  ReferenceLevelMode = 0;
  F60Second = 0;
  TimeWeight = 0.0;
  WqTransient = 0;
  F63Option = 0;
  NearestBlend = 0.0;
  Hydrostatic = 0;
  // TimeStep (F 17/F 33), NoWq (F 50) and the F 65 capacities get their
  // defaults with the reader frame, which needs them for its own checks.
}

void ReadF1(int) { ScanControl(" %c", &PrintLetter); }

void ReadF3(int) { ScanControl("%lf", &F3Value); }

void ReadF4(int) { ScanControl("%lf %d %lf", &F4First, &SedimentIterations, &F4Third); }

void ReadF6(int) { ScanControl("%lf %lf %lf", &RijnCoef, &RijnExpT, &RijnExpD); }

void ReadF8(int n) { ScanRealF(n, F8Value, Within(0, 1)); }
void ReadF9(int n) { ScanRealF(n, F9Value, Within(0.1, 10)); }

void ReadF10(int n) {
  ScanControl(" %c", &SedimentFormula);
  if (!std::strchr("AEIMRSY", SedimentFormula) || SedimentFormula == '\0')
    RefuseDataSet(FMessage(n), "one of the letters A, E, I, M, R, S, Y expected, found " +
                                   (IsPrintable((unsigned char)SedimentFormula)
                                        ? Text("'%c'", SedimentFormula)
                                        : Text("byte 0x%02X", (unsigned char)SedimentFormula)));
}

void ReadF11(int n) {
  ScanControl("%lf %lf", &SedimentDensity, &CriticalShields);
  CheckF(n, 2, CriticalShields, NotAbove(1));
  CheckF(n, 1, SedimentDensity, Within(1, 10));
}

void ReadF12(int n) { ScanRealF(n, F12Value, AboveUpTo(0, 5)); }

void ReadF13(int n) { ScanRealF(n, F13Value, Within(0, 5)); }
void ReadF14(int n) { ScanRealF(n, AddEddyVisc, Within(0, 5e10)); }
void ReadF15(int n) { ScanIntF(n, WallLawType, Within(0, 20)); }

// The bed roughness is also the roughness of the logarithmic inflow profile.
void ReadF16(int n) {
  ScanRealF(n, Roughness, Within(-3, 10));
  LogInflowRoughness = Roughness;
  // Given again, the warning says what a value that stands for another takes.
  if (Roughness < 0) NoteInForce("a negative roughness takes that of the Strickler coefficient M of W 1, (26/M)^6 m");
}

// The longest time step: beyond it (some four months) a step of the flow or
// of the bed says nothing of the case, and a sediment step moves more sand
// than any flow depth holds.
constexpr double MaxTimeStep = 1e7;

void ReadF17(int n) { ScanRealF(n, TimeStep, Within(1e-10, MaxTimeStep)); }
void ReadF18(int n) { ScanRealF(n, SedBuoyancy, Within(1e-4, 100)); }
void ReadF19(int n) { ScanRealF(n, F19Value, Within(0, 10)); }
void ReadF21(int n) { ScanRealF(n, RhieChowRelaxation, Within(-1, 20)); }

// F 22 gives the first two values of F 25.
void ReadF22(int n) {
  ScanControl("%lf %lf", &F25Values[0], &F25Values[1]);
  CheckF(n, 1, F25Values[0], Within(0.001, 1));
  CheckF(n, 2, F25Values[1], Within(-1, 10));
}

void ReadF23(int n) {
  ScanControl("%lf %lf", &F23Values[0], &F23Values[1]);
  CheckF(n, 1, F23Values[0], Within(0, 1));
  CheckF(n, 2, F23Values[1], NotBelow(0));
}

void ReadF24(int n) { ScanIntF(n, TurbulenceModel, Within(0, 20)); }

void ReadF25(int n) {
  ScanControl("%lf %lf %lf %lf %d", &F25Values[0], &F25Values[1], &F25Values[2], &F25Values[3], &F25Fifth);
  CheckF(n, 1, F25Values[0], Within(0.001, 1));
  CheckF(n, 3, F25Values[2], Within(0.001, 1));
  CheckF(n, 4, F25Values[3], Within(0.001, 1));
  CheckF(n, 5, F25Fifth, Within(0, 7));
  CheckF(n, 2, F25Values[1], Within(-1, 10));
}

// Every bed routine divides by the solid fraction.
void ReadF26(int n) { ScanRealF(n, BedSolidFraction, AboveUpTo(0, 15)); }

void ReadF28(int n) {
  ScanControl("%d %d %d %lf", &F28Ints[0], &F28Ints[1], &F28Ints[2], &F28Fourth);
  CheckF(n, 1, F28Ints[0], Within(0, 1));
  CheckF(n, 2, F28Ints[1], NotBelow(0));
  CheckF(n, 3, F28Ints[2], NotBelow(0));
  CheckF(n, 4, F28Fourth, Within(0, 100));
}

// One scan per value, each checked before the next is read.
void ReadF30(int n) {
  for (int k = 0; k < 6; ++k) {
    ScanControl("%d ", &BedConcFlags[k]);
    CheckF(n, k + 1, BedConcFlags[k], Within(0, 6));
  }
}

void ReadF31(int n) {
  ScanControl("%lf %lf ", &PorosityParam1, &PorosityParam2);
  CheckF(n, 1, PorosityParam1, Within(0, 10));
  CheckF(n, 2, PorosityParam2, Within(0, 10));
}

void ReadF32(int n) {
  ScanControl("%lf ", &F32Value);
  CheckF(n, 0, F32Value, Within(0, 1000));
}

// The same time step as F 17: the later data set in the file wins.
void ReadF33(int n) {
  ScanControl("%lf %d", &TimeStep, &InnerIterMax);
  CheckF(n, 1, TimeStep, Within(1e-20, MaxTimeStep));
  CheckF(n, 2, InnerIterMax, NotBelow(0));
}

void ReadF34(int n) { ScanRealF(n, ArtEddyVisc, NotBelow(0)); }
void ReadF35(int n) { ScanRealF(n, F35Value, Within(0, 1)); }
void ReadF37(int n) { ScanIntF(n, SedimentMode, Within(0, 3)); }
void ReadF38(int n) { ScanRealF(n, ResidualScale, NotBelow(0)); }
void ReadF39(int n) { ScanRealF(n, F39Value, NotBelow(0)); }
void ReadF40(int n) { ScanRealF(n, DensityFlag, Within(0, 10)); }

void ReadF41(int n) {
  ScanRealF(n, InitLevelDepth, AboveUpTo(0, 10000));
  InitLevelMode = 41;
}

void ReadF42(int n) {
  ScanRealF(n, InitLevel, Within(-10000, 10000));
  InitLevelMode = 42;
}

// The second value is optional: a number at the start of the next line is
// taken for it.
void ReadF47(int n) {
  ScanControl("%lf", &F47Value);
  CheckF(n, 1, F47Value, NotBelow(0));
  double b = F47Value2;
  if (ScanControl("%lf", &b) == 1) F47Value2 = b;
}

void ReadF48(int n) { ScanIntF(n, ResultFormat, Within(0, 100)); }
void ReadF50(int n) { ScanIntF(n, NoWq, Within(0, 10)); }

void ReadF51(int n) {
  ScanRealF(n, CoriolisParameter, Within(-2, 2));
  CoriolisFlag = 1;
}

void ReadF52(int n) {
  ScanCounted(3, "Error for F 52 in control", "%lf %lf %lf", &WindSpeed, &WindDirection, &WindF52c);
  const double sum = std::fabs(WindDirection) + std::fabs(WindF52c);
  if (!(sum <= 2))
    RefuseDataSet(FMessage(n), "values 2 and 3 whose absolute values add up to at most 2 expected, found " +
                                   ValueText(2, WindDirection) + " and " + ValueText(3, WindF52c));
  CheckF(n, 1, WindSpeed, Within(1e-7, 1000));
}

void ReadF53(int n) {
  ScanCounted(4, "Error for F 53 in control", "%d %d %d %d", &PrintInterval, &F53Second, &F53Third,
              &TimeoInterval);
  CheckF(n, 1, PrintInterval, Above(0));
  CheckF(n, 3, F53Third, Above(0));
  CheckF(n, 4, TimeoInterval, Above(0));
}

void ReadF56(int n) {
  ScanCounted(2, "Error for F 56 in control", "%d %lf", &SandSlide, &SlideAngle);
  CheckF(n, 1, SandSlide, NotBelow(0));
  CheckF(n, 2, SlideAngle, Within(0.01, 50));
}

void ReadF58(int n) {
  int* i = F58Ints;
  double* d = F58Values;
  ScanControl("%d %d %d %d %lf %lf %lf %lf %lf %lf", &i[0], &i[1], &i[2], &SurfaceF227, &d[0], &d[1], &d[2], &d[3],
              &d[4], &d[5]);
  CheckF(n, 5, d[0], NotBelow(0));
  CheckF(n, 6, d[1], Within(0, 5));
  CheckF(n, 7, d[2], Within(0, 5));
  CheckF(n, 1, i[0], Within(0, 1));
  CheckF(n, 2, i[1], Within(0, 1));
  CheckF(n, 8, d[3], Within(-0.0001, 5));
  CheckF(n, 9, d[4], Within(-0.0001, 5));
  CheckF(n, 3, i[2], Within(0, 1));
  CheckF(n, 4, SurfaceF227, Within(0, 1));
  CheckF(n, 10, d[5], NotBelow(0));
}

void ReadF60(int n) {
  ScanCounted(2, "Error for F 60 in control", "%d %d", &ReferenceLevelMode, &F60Second);
  CheckF(n, 1, ReferenceLevelMode, Within(0, 10));
  CheckF(n, 2, F60Second, Within(0, 10));
}

// w / (1 - w) weighs the old neighbour values: 1 is refused.
void ReadF61(int n) { ScanRealF(n, TimeWeight, FromBelow(0, 1)); }
void ReadF62(int n) { ScanIntF(n, WqTransient, Within(0, 1)); }

// Option 1 is second-order upwind for equations 8 and 9.
void ReadF63(int n) {
  ScanIntF(n, F63Option, Within(0, 10));
  if (F63Option == 1) SOUFlag[8] = SOUFlag[9] = 1;
}

// The capacities are bounded so that the sums of the allocation and of the
// checks stay an int; the memory they need is checked when they are made.
void ReadF65(int n) {
  constexpr int most = 500000000;
  ScanControl("%d %d %d %d %d", &MaxCeller, &MaxFlater, &MaxPoints, &MaxNested, &MaxEdges);
  CheckF(n, 1, MaxCeller, Within(1, most));
  CheckF(n, 2, MaxFlater, Within(6, most));
  CheckF(n, 3, MaxPoints, Within(6, most));
  CheckF(n, 4, MaxNested, Within(0, most));
  CheckF(n, 5, MaxEdges, Within(1, most));
}

void ReadF66(int n) { ScanRealF(n, NearestBlend, Within(0, 1)); }
void ReadF68(int n) { ScanIntF(n, Hydrostatic, Within(0, 10)); }

}  // namespace

TELVO_REGISTER(RegisterDefaults(Defaults));
TELVO_REGISTER(RegisterReader('F', 1, ReadF1));
TELVO_REGISTER(RegisterReader('F', 3, ReadF3));
TELVO_REGISTER(RegisterReader('F', 4, ReadF4));
TELVO_REGISTER(RegisterReader('F', 6, ReadF6));
TELVO_REGISTER(RegisterReader('F', 8, ReadF8));
TELVO_REGISTER(RegisterReader('F', 9, ReadF9));
TELVO_REGISTER(RegisterReader('F', 10, ReadF10));
TELVO_REGISTER(RegisterReader('F', 11, ReadF11));
TELVO_REGISTER(RegisterReader('F', 12, ReadF12));
TELVO_REGISTER(RegisterReader('F', 13, ReadF13));
TELVO_REGISTER(RegisterReader('F', 14, ReadF14));
TELVO_REGISTER(RegisterReader('F', 15, ReadF15));
TELVO_REGISTER(RegisterReader('F', 16, ReadF16));
TELVO_REGISTER(RegisterReader('F', 17, ReadF17));
TELVO_REGISTER(RegisterReader('F', 18, ReadF18));
TELVO_REGISTER(RegisterReader('F', 19, ReadF19));
TELVO_REGISTER(RegisterReader('F', 21, ReadF21));
TELVO_REGISTER(RegisterReader('F', 22, ReadF22));
TELVO_REGISTER(RegisterReader('F', 23, ReadF23));
TELVO_REGISTER(RegisterReader('F', 24, ReadF24));
TELVO_REGISTER(RegisterReader('F', 25, ReadF25));
TELVO_REGISTER(RegisterReader('F', 26, ReadF26));
TELVO_REGISTER(RegisterReader('F', 28, ReadF28));
TELVO_REGISTER(RegisterReader('F', 30, ReadF30));
TELVO_REGISTER(RegisterReader('F', 31, ReadF31));
TELVO_REGISTER(RegisterReader('F', 32, ReadF32));
TELVO_REGISTER(RegisterReader('F', 33, ReadF33));
TELVO_REGISTER(RegisterReader('F', 34, ReadF34));
TELVO_REGISTER(RegisterReader('F', 35, ReadF35));
TELVO_REGISTER(RegisterReader('F', 37, ReadF37));
TELVO_REGISTER(RegisterReader('F', 38, ReadF38));
TELVO_REGISTER(RegisterReader('F', 39, ReadF39));
TELVO_REGISTER(RegisterReader('F', 40, ReadF40));
TELVO_REGISTER(RegisterReader('F', 41, ReadF41));
TELVO_REGISTER(RegisterReader('F', 42, ReadF42));
TELVO_REGISTER(RegisterReader('F', 47, ReadF47));
TELVO_REGISTER(RegisterReader('F', 48, ReadF48));
TELVO_REGISTER(RegisterReader('F', 50, ReadF50));
TELVO_REGISTER(RegisterReader('F', 51, ReadF51));
TELVO_REGISTER(RegisterReader('F', 52, ReadF52));
TELVO_REGISTER(RegisterReader('F', 53, ReadF53));
TELVO_REGISTER(RegisterReader('F', 56, ReadF56));
TELVO_REGISTER(RegisterReader('F', 58, ReadF58));
TELVO_REGISTER(RegisterReader('F', 60, ReadF60));
TELVO_REGISTER(RegisterReader('F', 61, ReadF61));
TELVO_REGISTER(RegisterReader('F', 62, ReadF62));
TELVO_REGISTER(RegisterReader('F', 63, ReadF63));
TELVO_REGISTER(RegisterReader('F', 65, ReadF65));
TELVO_REGISTER(RegisterReader('F', 66, ReadF66));
TELVO_REGISTER(RegisterReader('F', 68, ReadF68));

}  // namespace telvo
