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

#include "control/control_scan.h"
#include "control/dataset_registry.h"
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

void ReadF8(int n) { ScanRealF(n, F8Value, 0, 1); }
void ReadF9(int n) { ScanRealF(n, F9Value, 0.1, 10); }

void ReadF10(int n) {
  ScanControl(" %c", &SedimentFormula);
  if (!std::strchr("AEIMRSY", SedimentFormula) || SedimentFormula == '\0') RefuseF(n);
}

void ReadF11(int n) {
  ScanControl("%lf %lf", &SedimentDensity, &CriticalShields);
  if (!(CriticalShields <= 1)) RefuseF(n);
  if (!(SedimentDensity >= 1 && SedimentDensity <= 10)) RefuseF(n);
}

void ReadF12(int n) {
  ScanControl("%lf", &F12Value);
  if (!(F12Value > 0 && F12Value <= 5)) RefuseF(n);
}

void ReadF13(int n) { ScanRealF(n, F13Value, 0, 5); }
void ReadF14(int n) { ScanRealF(n, AddEddyVisc, 0, 5e10); }
void ReadF15(int n) { ScanIntF(n, WallLawType, 0, 20); }

// The bed roughness is also the roughness of the logarithmic inflow profile.
void ReadF16(int n) {
  ScanRealF(n, Roughness, -3, 10);
  LogInflowRoughness = Roughness;
}

// The longest time step: beyond it (some four months) a step of the flow or
// of the bed says nothing of the case, and a sediment step moves more sand
// than any flow depth holds.
constexpr double MaxTimeStep = 1e7;

void ReadF17(int n) { ScanRealF(n, TimeStep, 1e-10, MaxTimeStep); }
void ReadF18(int n) { ScanRealF(n, SedBuoyancy, 1e-4, 100); }
void ReadF19(int n) { ScanRealF(n, F19Value, 0, 10); }
void ReadF21(int n) { ScanRealF(n, RhieChowRelaxation, -1, 20); }

// F 22 gives the first two values of F 25.
void ReadF22(int n) {
  ScanControl("%lf %lf", &F25Values[0], &F25Values[1]);
  const double a = F25Values[0], b = F25Values[1];
  if (!(a >= 0.001 && a <= 1 && b >= -1 && b <= 10)) RefuseF(n);
}

void ReadF23(int n) {
  ScanControl("%lf %lf", &F23Values[0], &F23Values[1]);
  if (!(F23Values[0] >= 0 && F23Values[0] <= 1 && F23Values[1] >= 0)) RefuseF(n);
}

void ReadF24(int n) { ScanIntF(n, TurbulenceModel, 0, 20); }

void ReadF25(int n) {
  ScanControl("%lf %lf %lf %lf %d", &F25Values[0], &F25Values[1], &F25Values[2], &F25Values[3], &F25Fifth);
  const double a = F25Values[0], b = F25Values[1], c = F25Values[2], d = F25Values[3];
  if (!(a >= 0.001 && a <= 1 && c >= 0.001 && c <= 1 && d >= 0.001 && d <= 1 && F25Fifth >= 0 &&
        F25Fifth <= 7 && b >= -1 && b <= 10))
    RefuseF(n);
}

// Every bed routine divides by the solid fraction.
void ReadF26(int n) {
  ScanControl("%lf", &BedSolidFraction);
  if (!(BedSolidFraction > 0 && BedSolidFraction <= 15)) RefuseF(n);
}

void ReadF28(int n) {
  ScanControl("%d %d %d %lf", &F28Ints[0], &F28Ints[1], &F28Ints[2], &F28Fourth);
  if (!(F28Ints[0] >= 0 && F28Ints[0] <= 1 && F28Ints[1] >= 0 && F28Ints[2] >= 0 && F28Fourth >= 0 &&
        F28Fourth <= 100))
    RefuseF(n);
}

// One scan per value, each checked before the next is read.
void ReadF30(int n) {
  for (int& f : BedConcFlags) {
    ScanControl("%d ", &f);
    if (!(f >= 0 && f <= 6)) RefuseF(n);
  }
}

void ReadF31(int n) {
  ScanControl("%lf %lf ", &PorosityParam1, &PorosityParam2);
  if (!(PorosityParam1 >= 0 && PorosityParam1 <= 10 && PorosityParam2 >= 0 && PorosityParam2 <= 10)) RefuseF(n);
}

void ReadF32(int n) {
  ScanControl("%lf ", &F32Value);
  if (!(F32Value >= 0 && F32Value <= 1000)) RefuseF(n);
}

// The same time step as F 17: the later data set in the file wins.
void ReadF33(int n) {
  ScanControl("%lf %d", &TimeStep, &InnerIterMax);
  if (!(TimeStep >= 1e-20 && TimeStep <= MaxTimeStep && InnerIterMax >= 0)) RefuseF(n);
}

void ReadF34(int n) { ScanRealF(n, ArtEddyVisc, 0); }
void ReadF35(int n) { ScanRealF(n, F35Value, 0, 1); }
void ReadF37(int n) { ScanIntF(n, SedimentMode, 0, 3); }
void ReadF38(int n) { ScanRealF(n, ResidualScale, 0); }
void ReadF39(int n) { ScanRealF(n, F39Value, 0); }
void ReadF40(int n) { ScanRealF(n, DensityFlag, 0, 10); }

void ReadF41(int n) {
  ScanControl("%lf", &InitLevelDepth);
  if (!(InitLevelDepth > 0 && InitLevelDepth <= 10000)) RefuseF(n);
  InitLevelMode = 41;
}

void ReadF42(int n) {
  ScanRealF(n, InitLevel, -10000, 10000);
  InitLevelMode = 42;
}

// The second value is optional: a number at the start of the next line is
// taken for it.
void ReadF47(int n) {
  ScanRealF(n, F47Value, 0);
  double b;
  if (ScanControl("%lf", &b) == 1) F47Value2 = b;
}

void ReadF48(int n) { ScanIntF(n, ResultFormat, 0, 100); }
void ReadF50(int n) { ScanIntF(n, NoWq, 0, 10); }

void ReadF51(int n) {
  ScanControl("%lf", &CoriolisParameter);
  if (!(std::fabs(CoriolisParameter) <= 2)) RefuseF(n);
  CoriolisFlag = 1;
}

void ReadF52(int n) {
  ScanCounted(3, "Error for F 52 in control", "%lf %lf %lf", &WindSpeed, &WindDirection, &WindF52c);
  if (!(std::fabs(WindDirection) + std::fabs(WindF52c) <= 2)) RefuseF(n);
  if (!(WindSpeed >= 1e-7 && WindSpeed <= 1000)) RefuseF(n);
}

void ReadF53(int n) {
  ScanCounted(4, "Error for F 53 in control", "%d %d %d %d", &PrintInterval, &F53Second, &F53Third,
              &TimeoInterval);
  if (!(PrintInterval > 0 && F53Third > 0 && TimeoInterval > 0)) RefuseF(n);
}

void ReadF56(int n) {
  ScanCounted(2, "Error for F 56 in control", "%d %lf", &SandSlide, &SlideAngle);
  if (!(SandSlide >= 0 && SlideAngle >= 0.01 && SlideAngle <= 50)) RefuseF(n);
}

void ReadF58(int n) {
  int* i = F58Ints;
  double* d = F58Values;
  ScanControl("%d %d %d %d %lf %lf %lf %lf %lf %lf", &i[0], &i[1], &i[2], &SurfaceF227, &d[0], &d[1], &d[2], &d[3],
              &d[4], &d[5]);
  const bool ok = d[0] >= 0 && d[1] <= 5 && d[2] <= 5 && d[1] >= 0 && d[2] >= 0 && i[0] >= 0 && i[0] <= 1 &&
                  i[1] >= 0 && i[1] <= 1 && d[3] >= -0.0001 && d[3] <= 5 && d[4] >= -0.0001 && i[2] >= 0 &&
                  i[2] <= 1 && SurfaceF227 >= 0 && SurfaceF227 <= 1 && d[4] <= 5 && d[5] >= 0;
  if (!ok) RefuseF(n);
}

void ReadF60(int n) {
  ScanCounted(2, "Error for F 60 in control", "%d %d", &ReferenceLevelMode, &F60Second);
  if (!(ReferenceLevelMode >= 0 && ReferenceLevelMode <= 10 && F60Second >= 0 && F60Second <= 10)) RefuseF(n);
}

// w / (1 - w) weighs the old neighbour values: 1 is refused.
void ReadF61(int n) {
  ScanRealF(n, TimeWeight, 0, 1);
  if (TimeWeight >= 1) RefuseF(n);
}
void ReadF62(int n) { ScanIntF(n, WqTransient, 0, 1); }

// Option 1 is second-order upwind for equations 8 and 9.
void ReadF63(int n) {
  ScanIntF(n, F63Option, 0, 10);
  if (F63Option == 1) SOUFlag[8] = SOUFlag[9] = 1;
}

// The capacities are bounded so that the sums of the allocation and of the
// checks stay an int; the memory they need is checked when they are made.
void ReadF65(int n) {
  constexpr int most = 500000000;
  ScanControl("%d %d %d %d %d", &MaxCeller, &MaxFlater, &MaxPoints, &MaxNested, &MaxEdges);
  if (!(MaxCeller >= 1 && MaxFlater >= 6 && MaxPoints >= 6 && MaxNested >= 0 && MaxEdges >= 1)) RefuseF(n);
  if (!(MaxCeller <= most && MaxFlater <= most && MaxPoints <= most && MaxNested <= most && MaxEdges <= most))
    RefuseF(n);
}

void ReadF66(int n) { ScanRealF(n, NearestBlend, 0, 1); }
void ReadF68(int n) { ScanIntF(n, Hydrostatic, 0, 10); }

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
