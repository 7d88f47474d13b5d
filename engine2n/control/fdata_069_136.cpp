// Control file: the F data sets 69 to 136 that only read, check and store.
// Rows that do more (F 79, F 80, F 86, F 94, F 95, F 101, F 131) are in
// fdata_special.cpp.
//
// Nearly every row here counts its values: the data set is refused unless the
// scan read all of them.  A check is written as the accepted range; anything
// else, a NaN included, is refused.
#include <cmath>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/model.h"

namespace telvo {

namespace {

// Has to run before the first data set is read: run later, it would undo values already taken from
// control. A data set that control does not give leaves its settings as they are set here.
void Defaults() {
  DensityGradMode = DensityFaceMode = DensFacesMode = ColumnContinuityMode = 0;
  F69Option5 = FaceFluxVariant = WqInitMode = 0;
  WallLawSides = 0;
  TurbDensFlag = 0;
  MinGamma = 0.001;
  WindDragMode = 0;
  TransientVariant = 0;
  ReferenceTemperature = 0.0;  // none
  // 0.0 lies inside the range that F 75 accepts, so the value alone cannot tell a given
  // temperature from none; this flag does.
  ReferenceTemperatureFlag = 0;
  DensDamp1 = 1.0;
  DensDamp2 = 1.0;
  DensDampExponent = 0.0;
  DampingConst1 = DampingConst2 = 1.0;
  ContinuityVariant = 0;
  F78Value = 0.0;
  DampExpMomentum = -0.5;
  DampCoefMomentum = 10.0;
  DampExpScalar = -1.5;
  DampCoefScalar = 3.33;
  BedloadCoef = 0.053;
  BedloadExpT = 2.1;
  BedloadExpD = 0.3;
  BedloadExpDiam = 1.5;
  BedloadMode = 0;
  NoContinuityStop = 0;
  DepthExponent = 0.6;
  MaxGamma = 1000.0;
  Rule10Value = 0.5;
  BedDataMode = 0;
  iPres = jPres = 0;
  WallZeroFlag = 0;
  F93Value = 1.0;
  F96Option = 0;
  BlockCorrection2 = 0;
  BedUpdateInterval = 1;
  MinDepthMode = 0;
  BedformMode = 0;
  F104Flag = 0;
  SurfaceInterval = 10;
  // Negative as in the note of ReadF106: without an F 106 the threshold takes the largest grain
  // diameter.
  SedThreshold = -1.0;
  SlopeCoefAgainst = 1.23;
  SlopeCoefAlong = 0.78;
  MinSlopeFactor = 0.2;
  ProfileExpMax = 2.0;
  ProfileMinFactor = 0.01;
  F111Option = 0;
  RegridOnRead = 0;
  ConvectionScheme = ConvectionSchemeSaved = 0;
  FarNeighbourMode = 0;
  VegetationMode = 0;
  SurfaceDLLMode = 0;
  F120Flag = 0;
  FreezeEddyVisc = 0;
  F125Value = 0;  // none
  NestCouplingOff = 0;
  PressureReset = 0;
  F129Option = 0;
  // F 130 accepts no 0 here, since its first lines start at 2 and its last lines may not come
  // before them, so zeros stand for a run without an F 130.
  NestI1 = NestI2 = NestJ1 = NestJ2 = 0;
  SurfaceF132 = 0.0;
  F135Option = 0;
  MaxSlope = 0.0;
  // MaxTimeiRows (F 81) and NoBedLayers (F 134) get their defaults with the
  // reader frame, which sizes arrays with them.
}

// Like the other readers here it leaves its parameter unnamed and writes the data set number out.
// That number and the one in the registration below have to be changed together, or a refusal
// names the wrong data set.
void ReadF69(int) {
  // Values go by position, so changing the seventh means giving the six before it; with six
  // numbers the data set is refused, although the seventh has a default. The count is the only
  // check made here on the values.
  NeedValues(ScanControl("%d %d %d %d %d %d %d", &DensityGradMode, &DensityFaceMode, &DensFacesMode,
          &ColumnContinuityMode, &F69Option5, &FaceFluxVariant, &WqInitMode), 7, 69);
}

void ReadF70(int) { ScanCountedIntF(70, WallLawSides, Within(0, 100)); }
void ReadF71(int) { ScanCountedIntF(71, TurbDensFlag, Within(0, 100)); }
void ReadF72(int) { ScanCountedRealF(72, MinGamma, Within(0, 100)); }
void ReadF73(int) { ScanCountedIntF(73, WindDragMode, Within(0, 100)); }
void ReadF74(int) { ScanCountedIntF(74, TransientVariant, Within(0, 2)); }

void ReadF75(int) {
  ScanCountedRealF(75, ReferenceTemperature, Within(-0.5, 40));
  // Set whatever the value: F 75 0 leaves the temperature at its default number, yet turns the
  // flag on.
  ReferenceTemperatureFlag = 1;
}

void ReadF76(int) {
  // The count comes before the ranges, because a value not reached keeps its old number and could
  // pass: after F 76 2 3 the third is still its default 0.0, which lies within 0 to 1, and only
  // the count of 2 instead of 3 refuses the data set.
  NeedValues(ScanControl("%lf %lf %lf", &DensDamp1, &DensDamp2, &DensDampExponent), 3, 76);
  CheckF(76, 1, DensDamp1, Within(0, 1000));
  CheckF(76, 2, DensDamp2, Within(0, 1000));
  CheckF(76, 3, DensDampExponent, Within(0, 1));
}

void ReadF77(int) {
  NeedValues(ScanControl("%lf %lf", &DampingConst1, &DampingConst2), 2, 77);
  CheckF(77, 1, DampingConst1, NotBelow(0));
  CheckF(77, 2, DampingConst2, NotBelow(0));
}

void ReadF78(int) {
  NeedValues(ScanControl("%d %lf", &ContinuityVariant, &F78Value), 2, 78);
  CheckF(78, 1, ContinuityVariant, NotBelow(0));
}

// A capacity too large for memory is refused where the arrays are sized; the
// bound keeps the row count and its sums an int.
void ReadF81(int) { ScanCountedIntF(81, MaxTimeiRows, Within(1, 100000000)); }

void ReadF82(int) {
  NeedValues(ScanControl("%lf %lf %lf %lf", &DampExpMomentum, &DampCoefMomentum, &DampExpScalar, &DampCoefScalar), 4, 82);
  // The signs are fixed by role: the two exponents may be zero or negative, the two coefficients
  // zero or positive, as in the defaults -0.5, 10, -1.5 and 3.33.
  CheckF(82, 1, DampExpMomentum, NotAbove(0));
  CheckF(82, 2, DampCoefMomentum, NotBelow(0));
  CheckF(82, 3, DampExpScalar, NotAbove(0));
  CheckF(82, 4, DampCoefScalar, NotBelow(0));
}

void ReadF83(int) { NeedValues(ScanControl("%lf %lf %lf %lf", &BedloadCoef, &BedloadExpT, &BedloadExpD, &BedloadExpDiam), 4, 83); }

void ReadF84(int) { ScanCountedIntF(84, BedloadMode, NotBelow(0)); }
void ReadF85(int) { ScanCountedIntF(85, NoContinuityStop, NotBelow(0)); }
void ReadF87(int) { ScanCountedRealF(87, DepthExponent, Within(0, 10)); }
void ReadF88(int) { ScanCountedRealF(88, MaxGamma, NotBelow(0)); }
void ReadF89(int) { ScanCountedRealF(89, Rule10Value, Within(0.001, 1)); }
void ReadF90(int) { ScanCountedIntF(90, BedDataMode, Within(0, 10)); }

// The reference column is checked against the final grid size after reading.
void ReadF91(int) {
  NeedValues(ScanControl("%d %d", &iPres, &jPres), 2, 91);
  CheckF(91, 1, iPres, NotBelow(0));
  CheckF(91, 2, jPres, NotBelow(0));
}

void ReadF92(int) { ScanCountedIntF(92, WallZeroFlag, NotBelow(0)); }

void ReadF93(int) {
  ScanCountedRealF(93, F93Value, Within(0, 1000));
  // Giving F 93 is what counts for the flag: F 93 1 repeats the default value and still sets it.
  SupercriticalFlag = 1;
}

void ReadF96(int) { ScanCountedIntF(96, F96Option, NotBelow(0)); }
void ReadF98(int) { ScanCountedIntF(98, BlockCorrection2, NotBelow(0)); }
void ReadF99(int) { ScanCountedIntF(99, BedUpdateInterval, NotBelow(1)); }
void ReadF102(int) { ScanCountedIntF(102, MinDepthMode, NotBelow(0)); }
void ReadF103(int) { ScanCountedIntF(103, BedformMode, NotBelow(0)); }
void ReadF104(int) { ScanCountedIntF(104, F104Flag, NotBelow(0)); }
void ReadF105(int) { ScanCountedIntF(105, SurfaceInterval, NotBelow(1)); }

void ReadF106(int) {
  NeedValues(ScanControl("%lf", &SedThreshold), 1, 106);
  // The sign chooses the rule and the size is checked apart from it: 0.02 and -0.02 both give 0.02
  // and pass, while 0 falls below 1e-10 and is refused.
  const double a = std::fabs(SedThreshold);
  // Written as the negated accepted range so that a NaN, for which both comparisons are false, is
  // refused too; a test for below or above would let it through.
  if (!(a >= 1e-10 && a <= 1e5))
    RefuseValue(FMessage(106), 0, SedThreshold, "a value from 1e-10 to 1e5 or from -1e5 to -1e-10");
  if (SedThreshold < 0) NoteInForce("a negative thickness takes the largest grain diameter");
}

void ReadF109(int) {
  NeedValues(ScanControl("%lf %lf %lf", &SlopeCoefAgainst, &SlopeCoefAlong, &MinSlopeFactor), 3, 109);
  CheckF(109, 1, SlopeCoefAgainst, NotBelow(0));
  CheckF(109, 2, SlopeCoefAlong, NotBelow(0));
  CheckF(109, 3, MinSlopeFactor, Within(0, 1));
}

// Only with the reference-level rule of F 60 as read so far.
void ReadF110(int) {
  // Comes before the scan, so a wrong rule is reported ahead of missing or bad values. An F 60
  // with rule 1 that stands below the F 110 comes too late.
  if (ReferenceLevelMode != 1)
    DataSetFailAt(FMessage(110), "an F 60 with the rule 1 before it expected, found the rule %d", ReferenceLevelMode);
  NeedValues(ScanControl("%lf %lf", &ProfileExpMax, &ProfileMinFactor), 2, 110);
  CheckF(110, 1, ProfileExpMax, NotBelow(0));
  CheckF(110, 2, ProfileMinFactor, Within(0, 1));
}

void ReadF111(int) { ScanCountedIntF(111, F111Option, Within(0, 1)); }
void ReadF112(int) { ScanCountedIntF(112, RegridOnRead, Within(0, 100)); }

// The scheme is kept twice: the flow solution switches it for a flush and
// restores it from the saved copy.
void ReadF113(int) {
  ScanCountedIntF(113, ConvectionScheme, Within(0, 100));
  // Has to follow the scan: copied before it, the saved scheme would be that of an earlier F 113
  // or the default 0.
  ConvectionSchemeSaved = ConvectionScheme;
}

void ReadF114(int) { ScanCountedIntF(114, FarNeighbourMode, Within(0, 100)); }
void ReadF115(int) { ScanCountedIntF(115, VegetationMode, Within(0, 500)); }
void ReadF116(int) { ScanCountedIntF(116, SurfaceDLLMode, NotBelow(0)); }
void ReadF120(int) { ScanCountedIntF(120, F120Flag, NotBelow(0)); }
void ReadF121(int) { ScanCountedIntF(121, FreezeEddyVisc, NotBelow(0)); }
void ReadF125(int) { ScanCountedIntF(125, F125Value, NotBelow(0)); }
void ReadF126(int) { ScanCountedIntF(126, NestCouplingOff, NotBelow(0)); }
void ReadF128(int) { NeedValues(ScanControl("%d", &PressureReset), 1, 128); }
void ReadF129(int) { ScanCountedIntF(129, F129Option, NotBelow(0)); }

// The grid size is that of G 1 as read so far; it is checked again against
// the final size after reading.
void ReadF130(int) {
  NeedValues(ScanControl("%d %d %d %d", &NestI1, &NestI2, &NestJ1, &NestJ2), 4, 130);
  // Each first line has only a lower bound and each last line only an upper one; the two order
  // checks below close the gap, so both ends of a pair lie from 2 to the grid size.
  CheckF(130, 1, NestI1, NotBelow(2));
  CheckF(130, 2, NestI2, NotAbove(NoGridLinesI));
  CheckF(130, 3, NestJ1, NotBelow(2));
  CheckF(130, 4, NestJ2, NotAbove(NoGridLinesJ));
  CheckOrder(FMessage(130), 1, NestI1, 2, NestI2);
  CheckOrder(FMessage(130), 3, NestJ1, 4, NestJ2);
}

void ReadF132(int) { SurfaceF132 = ScanRealIn(NotBelow(0), "Error for F 132 in control - negative value\n"); }
void ReadF134(int) { NoBedLayers = ScanIntIn(Within(2, 50), "Error for F 134 in control\n"); }
void ReadF135(int) { F135Option = ScanIntIn(NotBelow(0), "Error for F 135 in control\n"); }
void ReadF136(int) { MaxSlope = ScanRealIn(NotBelow(0), "Error for F 136 in control\n"); }

// Against the final grid size: a G 1 after them may shrink the grid under
// the reference column of F 91 or the nested area of F 130.
void CheckReferenceColumn() {
  // The column may lie one past the grid size: with ni 20, 21 passes and 22 is refused. The
  // default 0 passes too, so a run without an F 91 is not stopped here.
  if (iPres > NoGridLinesI + 1)
    RefuseDataSet(FMessage(91),
                  Text("value 1 not above %d (ni + 1 of G 1) expected, found %d", NoGridLinesI + 1, iPres), 1,
                  LastLineOf('F', 91));
  if (jPres > NoGridLinesJ + 1)
    RefuseDataSet(FMessage(91),
                  Text("value 2 not above %d (nj + 1 of G 1) expected, found %d", NoGridLinesJ + 1, jPres), 1,
                  LastLineOf('F', 91));
}

// Only the last lines need the test, as ReadF130 has put the first lines in order with them. With
// 30 lines in each direction at first, F 130 2 25 2 10 passes; a later G 1 with 20 lines in i
// makes 25 too large, and value 2 is refused.
void CheckNestedArea() {
  if (NestI2 > NoGridLinesI)
    RefuseDataSet(FMessage(130), Text("value 2 not above %d (ni of G 1) expected, found %d", NoGridLinesI, NestI2), 1,
                  LastLineOf('F', 130));
  if (NestJ2 > NoGridLinesJ)
    RefuseDataSet(FMessage(130), Text("value 4 not above %d (nj of G 1) expected, found %d", NoGridLinesJ, NestJ2), 1,
                  LastLineOf('F', 130));
}

}  // namespace

// The readers are local to this file, so these lines are the only way to them. A number without a
// registered reader gets the line of WarnUnknownDataSet, and the settings it would have filled
// stay as they were.
TELVO_REGISTER(RegisterDefaults(Defaults));
TELVO_REGISTER(RegisterReader('F', 69, ReadF69));
TELVO_REGISTER(RegisterReader('F', 70, ReadF70));
TELVO_REGISTER(RegisterReader('F', 71, ReadF71));
TELVO_REGISTER(RegisterReader('F', 72, ReadF72));
TELVO_REGISTER(RegisterReader('F', 73, ReadF73));
TELVO_REGISTER(RegisterReader('F', 74, ReadF74));
TELVO_REGISTER(RegisterReader('F', 75, ReadF75));
TELVO_REGISTER(RegisterReader('F', 76, ReadF76));
TELVO_REGISTER(RegisterReader('F', 77, ReadF77));
TELVO_REGISTER(RegisterReader('F', 78, ReadF78));
TELVO_REGISTER(RegisterReader('F', 81, ReadF81));
TELVO_REGISTER(RegisterReader('F', 82, ReadF82));
TELVO_REGISTER(RegisterReader('F', 83, ReadF83));
TELVO_REGISTER(RegisterReader('F', 84, ReadF84));
TELVO_REGISTER(RegisterReader('F', 85, ReadF85));
TELVO_REGISTER(RegisterReader('F', 87, ReadF87));
TELVO_REGISTER(RegisterReader('F', 88, ReadF88));
TELVO_REGISTER(RegisterReader('F', 89, ReadF89));
TELVO_REGISTER(RegisterReader('F', 90, ReadF90));
TELVO_REGISTER(RegisterReader('F', 91, ReadF91));
TELVO_REGISTER(RegisterReader('F', 92, ReadF92));
TELVO_REGISTER(RegisterReader('F', 93, ReadF93));
TELVO_REGISTER(RegisterReader('F', 96, ReadF96));
TELVO_REGISTER(RegisterReader('F', 98, ReadF98));
TELVO_REGISTER(RegisterReader('F', 99, ReadF99));
TELVO_REGISTER(RegisterReader('F', 102, ReadF102));
TELVO_REGISTER(RegisterReader('F', 103, ReadF103));
TELVO_REGISTER(RegisterReader('F', 104, ReadF104));
TELVO_REGISTER(RegisterReader('F', 105, ReadF105));
TELVO_REGISTER(RegisterReader('F', 106, ReadF106));
TELVO_REGISTER(RegisterReader('F', 109, ReadF109));
TELVO_REGISTER(RegisterReader('F', 110, ReadF110));
TELVO_REGISTER(RegisterReader('F', 111, ReadF111));
TELVO_REGISTER(RegisterReader('F', 112, ReadF112));
TELVO_REGISTER(RegisterReader('F', 113, ReadF113));
TELVO_REGISTER(RegisterReader('F', 114, ReadF114));
TELVO_REGISTER(RegisterReader('F', 115, ReadF115));
TELVO_REGISTER(RegisterReader('F', 116, ReadF116));
TELVO_REGISTER(RegisterReader('F', 120, ReadF120));
TELVO_REGISTER(RegisterReader('F', 121, ReadF121));
TELVO_REGISTER(RegisterReader('F', 125, ReadF125));
TELVO_REGISTER(RegisterReader('F', 126, ReadF126));
TELVO_REGISTER(RegisterReader('F', 128, ReadF128));
TELVO_REGISTER(RegisterReader('F', 129, ReadF129));
TELVO_REGISTER(RegisterReader('F', 130, ReadF130));
TELVO_REGISTER(RegisterReader('F', 132, ReadF132));
TELVO_REGISTER(RegisterReader('F', 134, ReadF134));
TELVO_REGISTER(RegisterReader('F', 135, ReadF135));
TELVO_REGISTER(RegisterReader('F', 136, ReadF136));
// Reading has to be over when these two run, because each compares with the grid size that the
// last G 1 left.
TELVO_REGISTER(RegisterAfterReadCheck('F', 91, CheckReferenceColumn));
TELVO_REGISTER(RegisterAfterReadCheck('F', 130, CheckNestedArea));

}  // namespace telvo
