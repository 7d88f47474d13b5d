// The F data sets 137 to 205 of `control` (all but the special ones, which
// live in fdata_special_137_273.cpp): one reader per data set, and the
// settings' start values.  Every one of them counts its values.  Values are
// scanned straight into their settings: a refused row ends the process.
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/run_options.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/model.h"

namespace telvo {

namespace {

// Fills the settings of these data sets with start values and replaces them with what the rows of
// `control` hold. Each reader handles one data set: single values come back from a scan helper and
// are assigned, while rows of several values are scanned through pointers and then tested one by
// one with CheckValue. The results are shared settings declared outside the readers, so the start
// values have to be in place before the first reader runs; set later, they would wipe what a row
// gave. The registrations at the end tie each function to its letter and number.
void Defaults137To205() {
  VerticalGridVariant = 0;
  MinK = 1e-20;
  F140Value = 0;
  F141Value = 100.0;
  SurfTrendMode = 0;
  BedViscMode = 0;
  BedViscCoef = 0.0;
  // Only values 1 and 3 to 6 of the F 147 row start here; the mode, value 2, is set elsewhere, so
  // a change to the row's start values has to look in both places.
  RegridValue1 = 20;
  RegridValue3 = 1;
  RegridLimit = 0.2;
  RegridFactor1 = 1.0;
  RegridFactor2 = 1.0;
  SurfaceF148 = -0.1;
  VertViscFactor = 1.0;
  ViscFactor = 1.0;
  F150First = 0;
  F150Mode = 0;
  NoGridLevels = 0;
  SurfaceSmoothFlag = 0;
  SurfaceSmoothFactor = 0.0;
  F157Mode = 0;
  F160Option = 0;
  Rule13Value = 0.0;
  F163Option = 0;
  SolverVariant = 0;
  F165Flag = 0;
  F166Mode = 0;
  SurfaceMultigrid = 0;
  HidingMode = 0;
  HidingExponent = 0.0;
  FastSolver = 0;
  CoupledSolveMode = 0;
  ShearCorrection = 0;
  F172Max = 2.0;
  // The real operands matter: 7.0 / 3.0 gives 2.333..., while 7 / 3 would be cut to 2 before the
  // assignment.
  F172Exponent = 7.0 / 3.0;
  CyclicInflow = 0;
  TfsLevelFactor = 0.1;
  FaceFrictionFlag = 0;
  FaceFrictionFactor = 0.0;
  F177Value = 0;
  F178Flag = 0;
  // Starts at 1 while its partner starts at 0. F 179 always takes both values, so a row meant to
  // change only the second has to repeat the 1.
  F179First = 1;
  F179Second = 0;
  F180Mode = 0;
  WBedCondition = 0;
  SlopeMethod = 0;
  DebugNeighbourDump = 0;
  F184Flag = 0;
  F185Flag = 0;
  F185Value = 0.43;
  F186Option = 0;
  SurfaceF187 = 0;
  KeepActiveRange = 0;
  MatchTolerance = 1e-05;
  DepthScale = 1.0;
  MetricEps = 1e-08;
  SlideAlways = 0;
  LogInflowMode = 0;
  LogInflowRoughness = 0.0;
  ThinFaceFluxLimit = 0;
  SlopeAverageLength = 0.0;
  F205Option = 0;
  // RegridMode (F 147), KeepResiduals (F 153) and the vegetation sizes of
  // F 201 get their defaults with the reader frame, which sizes arrays with
  // them.
}

// The readers share the signature void(int), which lets them be registered alike; the argument
// stays unnamed because none of them uses it. ScanIntIn reads and tests in one call, so here 0
// passes and -1 is refused.
void F137(int) { VerticalGridVariant = ScanIntIn(NotBelow(0), "Error for F 137 in control\n"); }
void F138(int) { MinK = ScanRealIn(NotBelow(0), "Error for F 138 in control\n"); }
void F140(int) { F140Value = ScanIntIn(NotBelow(0), "Error for F 140 in control\n"); }
void F141(int) { F141Value = ScanRealIn(NotBelow(0), "Error for F 141 in control\n"); }
void F143(int) { SurfTrendMode = ScanIntIn(NotBelow(0), "Error for F 143 in control\n"); }

// Only the mode has a lower limit. The coefficient is taken with either sign, so a row "1 -0.5"
// passes the tests made here.
void F144(int) {
  const char* e = "Error for F 144 in control\n";
  // The count, the format and the pointers have to agree: 2 stands for the two conversions, %d
  // needs the address of an int and %lf that of a double. Whoever adds a value has to change all
  // three together.
  ScanCounted(2, e, "%d %lf", &BedViscMode, &BedViscCoef);
  CheckValue(e, 1, BedViscMode, NotBelow(0));
}

// The bed-column remapping has cases for the modes 0 to 2 only.
void F147(int) {
  const char* e = "Error for F 147 in control\n";
  ScanCounted(6, e, "%d %d %d %lf %lf %lf", &RegridValue1, &RegridMode, &RegridValue3, &RegridLimit, &RegridFactor1,
              &RegridFactor2);
  // The second argument of CheckValue is the value's place in the row, not the order of the tests,
  // and has to follow the format when values are moved.
  CheckValue(e, 1, RegridValue1, NotBelow(0));
  CheckValue(e, 4, RegridLimit, NotBelow(0));
  CheckValue(e, 5, RegridFactor1, NotBelow(0));
  CheckValue(e, 6, RegridFactor2, NotBelow(0));
  // Tested last although it stands second in the row. With a mode of 3 and a limit of -1, it is
  // therefore the limit, value 4, that is refused first.
  CheckValue(e, 2, RegridMode, Within(0, 2));
}

// The start value -0.1 stands for "not given", so giving it is refused.
void F148(int) { SurfaceF148 = ScanRealIn(NotBelow(0), "Error for F 148 in control\n"); }

// The order in the row is the vertical factor first, then the general one. Both may be 0 and have
// no upper limit here.
void F149(int) {
  const char* e = "Error for F 149 in control\n";
  ScanCounted(2, e, "%lf %lf", &VertViscFactor, &ViscFactor);
  CheckValue(e, 1, VertViscFactor, NotBelow(0));
  CheckValue(e, 2, ViscFactor, NotBelow(0));
}

void F150(int) {
  const char* e = "Error for F 150 in control\n";
  ScanCounted(2, e, "%d %d", &F150First, &F150Mode);
  CheckValue(e, 1, F150First, NotBelow(0));
  CheckValue(e, 2, F150Mode, NotBelow(0));
}

void F152(int) { NoGridLevels = ScanIntIn(Within(0, 10), "Error for F 152 in control\n"); }
// Takes 0 to 10 like F 152, but its start value is not among those set above.
void F153(int) { KeepResiduals = ScanIntIn(Within(0, 10), "Error for F 153 in control\n"); }

// The factor is not tested, so only a negative flag or a wrong number of values stops the row.
void F154(int) {
  const char* e = "Error for F 154 in control\n";
  ScanCounted(2, e, "%d %lf", &SurfaceSmoothFlag, &SurfaceSmoothFactor);
  CheckValue(e, 1, SurfaceSmoothFlag, NotBelow(0));
}

void F157(int) { F157Mode = ScanIntIn(NotBelow(0), "Error for F 157 in control\n"); }
void F160(int) { F160Option = ScanIntIn(NotBelow(0), "Error for F 160 in control\n"); }
// From here on many readers use ScanReal and ScanInt, which are given no range: a negative number
// reaches the setting as it stands. A limit would need the ...In form with a range from
// value_ranges.h.
void F162(int) { Rule13Value = ScanReal("Error for F 162 in control\n"); }
void F163(int) { F163Option = ScanInt("Error for F 163 in control\n"); }
void F164(int) { SolverVariant = ScanInt("Error for F 164 in control\n"); }
void F165(int) { F165Flag = ScanInt("Error for F 165 in control\n"); }
void F166(int) { F166Mode = ScanInt("Error for F 166 in control\n"); }
void F168(int) { SurfaceMultigrid = ScanInt("Error for F 168 in control\n"); }

void F169(int) { ScanCounted(2, "Error for F 169 in control\n", "%d %lf", &HidingMode, &HidingExponent); }

void F170(int) { FastSolver = ScanInt("Error for F 170 in control\n"); }
void F171(int) { CoupledSolveMode = ScanInt("Error for F 171 in control\n"); }

// The row has to bring all three values, even when the first is 0; the start values 2.0 and 7/3
// hold only as long as no F 172 row is read. Only the first value has a limit.
void F172(int) {
  const char* e = "Error for F 172 in control\n";
  ScanCounted(3, e, "%d %lf %lf", &ShearCorrection, &F172Max, &F172Exponent);
  CheckValue(e, 1, ShearCorrection, NotBelow(0));
}

void F174(int) { CyclicInflow = ScanInt("Error for F 174 in control\n"); }
void F175(int) { TfsLevelFactor = ScanReal("Error for F 175 in control\n"); }

void F176(int) { ScanCounted(2, "Error for F 176 in control\n", "%d %lf", &FaceFrictionFlag, &FaceFrictionFactor); }

void F177(int) { F177Value = ScanInt("Error for F 177 in control\n"); }
void F178(int) { F178Flag = ScanInt("Error for F 178 in control\n"); }

void F179(int) { ScanCounted(2, "Error for F 179 in control\n", "%d %d", &F179First, &F179Second); }

void F180(int) { F180Mode = ScanInt("Error for F 180 in control\n"); }
void F181(int) { WBedCondition = ScanInt("Error for F 181 in control\n"); }
// The bed-slope variant that an F 7 B gave is replaced.
void F182(int) {
  SlopeMethod = ScanInt("Error for F 182 in control\n");
  // Comes after the scan, so a row refused there never gets as far as replacing the earlier
  // variant. It is handed the line of the data set at hand.
  BedSlopeVariantGiven(DataSetLine());
}
void F183(int) { DebugNeighbourDump = ScanInt("Error for F 183 in control\n"); }
void F184(int) { F184Flag = ScanInt("Error for F 184 in control\n"); }

// Both values are needed, so switching the flag alone means writing the start value again, as in
// "1 0.43".
void F185(int) { ScanCounted(2, "Error for F 185 in control\n", "%d %lf", &F185Flag, &F185Value); }

void F186(int) { F186Option = ScanInt("Error for F 186 in control\n"); }
void F187(int) { SurfaceF187 = ScanInt("Error for F 187 in control\n"); }
void F188(int) { KeepActiveRange = ScanInt("Error for F 188 in control\n"); }
void F191(int) { MatchTolerance = ScanReal("Error for F 191 in control\n"); }
void F192(int) { DepthScale = ScanReal("Error for F 192 in control\n"); }
void F193(int) { MetricEps = ScanReal("Error for F 193 in control\n"); }
void F198(int) { SlideAlways = ScanInt("Error for F 198 in control\n"); }

// From F 201 on the messages have no line end.
void F201(int) {
  const char* e = "Error for F 201 in control";
  // The blank before the first %d changes nothing, as %d skips leading blanks itself. These three
  // settings get no start value in the function above.
  ScanCounted(3, e, " %d %d %d", &NoVegParam, &NoVegLevels, &NoVegSets);
  // The levels and time steps size the vegetation table and the reader's rows.
  CheckValue(e, 1, NoVegParam, Within(1, 5));
  // The limits start at 1, so an empty table cannot be asked for. At the upper ends the three
  // numbers multiply to 5 * 1000 * 100000 = 500,000,000, which still fits a 32-bit int.
  CheckValue(e, 2, NoVegLevels, Within(1, 1000));
  CheckValue(e, 3, NoVegSets, Within(1, 100000));
}

void F202(int) {
  const char* e = "Error for F 202 in control";
  ScanCounted(2, e, "%d %lf", &LogInflowMode, &LogInflowRoughness);
  CheckValue(e, 1, LogInflowMode, NotBelow(0));
  CheckValue(e, 2, LogInflowRoughness, NotBelow(0));
  // A negative roughness was refused just before, so in practice this is the case of exactly 0.
  // The row "1 0.0" is accepted and gets the note, and the setting itself stays 0 here; the
  // replacement is not made in this reader.
  if (LogInflowRoughness <= 0)
    NoteInForce("a roughness not above 0 takes that of F 16, or with F 16 negative that of the Strickler "
                "coefficient of W 1");
}

void F203(int) { ThinFaceFluxLimit = ScanInt("Error for F 203 in control"); }
void F204(int) { SlopeAverageLength = ScanReal("Error for F 204 in control"); }
void F205(int) { F205Option = ScanInt("Error for F 205 in control"); }

}  // namespace

// The functions above are local to this source, so these lines are their only way out: a reader
// that is not registered is never called. Since the signatures are all the same, the compiler
// cannot notice a number paired with the wrong reader.
TELVO_REGISTER(RegisterDefaults(Defaults137To205));
TELVO_REGISTER(RegisterReader('F', 137, F137));
TELVO_REGISTER(RegisterReader('F', 138, F138));
TELVO_REGISTER(RegisterReader('F', 140, F140));
TELVO_REGISTER(RegisterReader('F', 141, F141));
TELVO_REGISTER(RegisterReader('F', 143, F143));
TELVO_REGISTER(RegisterReader('F', 144, F144));
TELVO_REGISTER(RegisterReader('F', 147, F147));
TELVO_REGISTER(RegisterReader('F', 148, F148));
TELVO_REGISTER(RegisterReader('F', 149, F149));
TELVO_REGISTER(RegisterReader('F', 150, F150));
TELVO_REGISTER(RegisterReader('F', 152, F152));
TELVO_REGISTER(RegisterReader('F', 153, F153));
TELVO_REGISTER(RegisterReader('F', 154, F154));
TELVO_REGISTER(RegisterReader('F', 157, F157));
TELVO_REGISTER(RegisterReader('F', 160, F160));
TELVO_REGISTER(RegisterReader('F', 162, F162));
TELVO_REGISTER(RegisterReader('F', 163, F163));
TELVO_REGISTER(RegisterReader('F', 164, F164));
TELVO_REGISTER(RegisterReader('F', 165, F165));
TELVO_REGISTER(RegisterReader('F', 166, F166));
TELVO_REGISTER(RegisterReader('F', 168, F168));
TELVO_REGISTER(RegisterReader('F', 169, F169));
TELVO_REGISTER(RegisterReader('F', 170, F170));
TELVO_REGISTER(RegisterReader('F', 171, F171));
TELVO_REGISTER(RegisterReader('F', 172, F172));
TELVO_REGISTER(RegisterReader('F', 174, F174));
TELVO_REGISTER(RegisterReader('F', 175, F175));
TELVO_REGISTER(RegisterReader('F', 176, F176));
TELVO_REGISTER(RegisterReader('F', 177, F177));
TELVO_REGISTER(RegisterReader('F', 178, F178));
TELVO_REGISTER(RegisterReader('F', 179, F179));
TELVO_REGISTER(RegisterReader('F', 180, F180));
TELVO_REGISTER(RegisterReader('F', 181, F181));
TELVO_REGISTER(RegisterReader('F', 182, F182));
TELVO_REGISTER(RegisterReader('F', 183, F183));
TELVO_REGISTER(RegisterReader('F', 184, F184));
TELVO_REGISTER(RegisterReader('F', 185, F185));
TELVO_REGISTER(RegisterReader('F', 186, F186));
TELVO_REGISTER(RegisterReader('F', 187, F187));
TELVO_REGISTER(RegisterReader('F', 188, F188));
TELVO_REGISTER(RegisterReader('F', 191, F191));
TELVO_REGISTER(RegisterReader('F', 192, F192));
TELVO_REGISTER(RegisterReader('F', 193, F193));
TELVO_REGISTER(RegisterReader('F', 198, F198));
TELVO_REGISTER(RegisterReader('F', 201, F201));
TELVO_REGISTER(RegisterReader('F', 202, F202));
TELVO_REGISTER(RegisterReader('F', 203, F203));
TELVO_REGISTER(RegisterReader('F', 204, F204));
TELVO_REGISTER(RegisterReader('F', 205, F205));

}  // namespace telvo
