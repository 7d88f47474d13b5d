// The F data sets 206 to 273 of `control` (all but the special ones, which
// live in fdata_special_137_273.cpp): one reader per data set, and the
// settings' start values.  Every one of them counts its values, straight
// into the settings (a refused row ends the process).  The line ends of the
// messages are irregular and kept as they are.
#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/model.h"

namespace telvo {

namespace {

// Sets the start values for the higher F data sets and overwrites them, row by row, with the
// numbers scanned from `control`. Readers of one value mostly assign the result of a scan helper;
// readers of several hand over addresses, then test chosen values by their place in the row. A few
// settings are tied together across values or data sets: F 235 and F 245 write the same corner
// mode, and the limit on the second value of F 261 depends on the first. The start values have to
// be set before any reader runs, and the registrations at the end make the functions reachable.
void Defaults206To273() {
  KeepOldVelocities = 0;
  // Any value not above 0 means that the grid's own largest depth is taken, so -1.0 acts as "not
  // given", and a row with 0 asks for the same.
  GivenMaxDepth = -1.0;
  F210Value = 0;
  SpecialOutput = 0;
  F213First = 0;
  F213Second = 0.0;
  F214Switch = 0;
  // The chain runs from right to left and gives all four the same 0.0. The switch is an int and is
  // set on its own.
  F214Angle = F214Coef1 = F214Coef2 = F214Coef3 = 0.0;
  F215Switch = 0;
  F215Coef = 0.0;
  F216Switch = 0;
  F216Angle = 0.0;
  F217Switch = 0;
  F217Coef = F217Angle = 0.0;
  F219Count = 0;
  F221Flag = 0;
  // Starts at 1 where many other switches start at 0, so it takes a row F 222 with 0 to clear it.
  BedCorrection = 1;
  DebugCoefFill = 0;
  UpdateResidualLimit = 100.0;
  GeodataScale = 1.0;
  GeodataShift = 0.0;
  TopSurfaceFlux = 0;
  SurfaceF227 = 1;
  SurfacePostStep = 0;
  MetricOption = 0;
  F231Flag = 0;
  Rule9Option1 = 1;
  Rule9Option2 = 0;
  Rule9Value = 0.0;
  SurfaceF233 = 0;
  F234Mode = 0;
  CornerMode = 0;
  CellActivityMode = 0;
  CellActivityValue = CellActivityScale1 = CellActivityScale2 = 0.0;
  Rule8Option = 0;
  // This is also the lower limit that F 238 tests against, so the two numbers have to be changed
  // together if the start value is to remain one that a row may give.
  Rule8Value = -20000.0;
  SurfSweeps1 = 50;
  SurfSweeps2 = 350;
  NestTopSurfaces = 0;
  F244First = 0.5;
  CornerRelaxation = 0.8;
  F245Flag = 0;
  F245Third = 0;
  SurfaceF246a = 1;
  SurfaceF246b = 1;
  SurfaceF246c = 0;
  SurfaceMaxChange = 0.1;
  StressFlag = 0;
  F249Option = 0;
  F251Option = 0;
  OutflowWeight = 0.9;
  F253Option = 0;
  TfsRelaxation = 0.5;
  BedChangeVariant = 0;
  DivergenceDump = 0;
  SolverSelect = 0;
  StressBoundaryType = 0;
  F260Value = 0;
  NestFeedback = 0;
  WlinitReload = 0;
  F264Option = 0;
  SieveFraction = 0.5;
  SlideSwitch = 0;
  SlideFactor1 = 0.65;
  SlideFactor2 = 0.0;
  ContourMode = 0;
  NestedBlockView = 0;
  InterpolateBoundaryMode = 1;
  SandSlide = 0;
  // Lies outside the range 0.01 to 70 that F 270 demands, so this value holds only while no such
  // row is read; the 1.0 of the next setting lies inside it.
  SlideValue = 0.0;
  SlideAngle = 1.0;
  WaterLevelEquation = 0;
  F272Mode = 0;
  WallPressureGradMode = 0;
  // RefDischargeGroup2 (F 250) gets its default with G 62's settings, the
  // second values of F 261 and F 262 theirs with the reader frame.
}

void F208(int) { KeepOldVelocities = ScanInt("Error for F 208 in control\n"); }
void F209(int) {
  GivenMaxDepth = ScanReal("Error for F 209 in control");
  // No range is tested before this, so unlike the roughness of F 202 a negative depth gets here as
  // well as 0. Only the note is given: GivenMaxDepth keeps the number from the row, and whoever
  // uses it has to treat 0 and below as "take it from the grid".
  if (GivenMaxDepth <= 0) NoteInForce("a depth not above 0 takes the largest depth of the grid");
}
void F210(int) { F210Value = ScanInt("Error for F 210 in control"); }
void F212(int) { SpecialOutput = ScanIntIn(NotBelow(0), "Error for F 212 in control\n"); }

// The first of a group of readers, up to F 217, built alike: an int that must not be negative,
// followed by reals that are taken with either sign.
void F213(int) {
  const char* e = "Error for F 213 in control\n";
  ScanCounted(2, e, "%d %lf", &F213First, &F213Second);
  CheckValue(e, 1, F213First, NotBelow(0));
}

void F214(int) {
  const char* e = "Error for F 214 in control\n";
  // One int and four reals make the count of 5. The reals are filled in the order angle, then the
  // three coefficients, which is the order a row has to keep.
  ScanCounted(5, e, "%d %lf %lf %lf %lf", &F214Switch, &F214Angle, &F214Coef1, &F214Coef2, &F214Coef3);
  CheckValue(e, 1, F214Switch, NotBelow(0));
}

void F215(int) {
  const char* e = "Error for F 215 in control\n";
  ScanCounted(2, e, "%d %lf", &F215Switch, &F215Coef);
  CheckValue(e, 1, F215Switch, NotBelow(0));
}

void F216(int) {
  const char* e = "Error for F 216 in control\n";
  ScanCounted(2, e, "%d %lf", &F216Switch, &F216Angle);
  CheckValue(e, 1, F216Switch, NotBelow(0));
}

// The coefficient stands before the angle here, the other way round from F 214, so rows cannot be
// copied from one to the other.
void F217(int) {
  const char* e = "Error for F 217 in control\n";
  ScanCounted(3, e, "%d %lf %lf", &F217Switch, &F217Coef, &F217Angle);
  CheckValue(e, 1, F217Switch, NotBelow(0));
}

void F219(int) { F219Count = ScanInt("Error for F 219 in control"); }
void F221(int) { F221Flag = ScanInt("Error for F 221 in control"); }
void F222(int) { BedCorrection = ScanInt("Error for F 222 in control"); }
void F223(int) { DebugCoefFill = ScanInt("Error for F 223 in control"); }
void F224(int) { UpdateResidualLimit = ScanReal("Error for F 224 in control"); }

// Scale first, then shift. The start values 1.0 and 0.0 are what a row has to repeat if it means
// to change only one of them.
void F225(int) { ScanCounted(2, "Error for F 225 in control", "%lf %lf", &GeodataScale, &GeodataShift); }

void F226(int) { TopSurfaceFlux = ScanInt("Error for F 226 in control"); }
void F227(int) { SurfaceF227 = ScanInt("Error for F 227 in control"); }
void F229(int) { SurfacePostStep = ScanInt("Error for F 229 in control"); }
void F230(int) { MetricOption = ScanInt("Error for F 230 in control"); }
void F231(int) { F231Flag = ScanInt("Error for F 231 in control"); }

// Two ints and a real, with the number of values as the only test made here. The first option
// starts at 1, so a row meant to change only the others has to repeat it.
void F232(int) {
  ScanCounted(3, "Error for F 232 in control", "%d %d %lf", &Rule9Option1, &Rule9Option2, &Rule9Value);
}

void F233(int) { SurfaceF233 = ScanInt("Error for F 233 in control"); }
void F234(int) { F234Mode = ScanInt("Error for F 234 in control\n"); }
// Writes the same setting as the first value of F 245, so the row read later decides. After F 235
// with 1 and then F 245 with "0 1 0", CornerMode is 0.
void F235(int) { CornerMode = ScanInt("Error for F 235 in control\n"); }

// All four values are needed even if the mode is 0, and none of them is tested for its range.
void F236(int) {
  ScanCounted(4, "Error for F 236 in control\n", "%d %lf %lf %lf", &CellActivityMode, &CellActivityValue,
              &CellActivityScale1, &CellActivityScale2);
}

void F238(int) {
  const char* e = "Error for F 238 in control\n";
  ScanCounted(2, e, "%d %lf", &Rule8Option, &Rule8Value);
  CheckValue(e, 1, Rule8Option, NotBelow(0));
  // The limit is far below 0 on purpose of the start value: -20000 itself passes, -20001 is
  // refused.
  CheckValue(e, 2, Rule8Value, NotBelow(-20000));
}

void F239(int) {
  const char* e = "Error for F 239 in control\n";
  ScanCounted(2, e, "%d %d", &SurfSweeps1, &SurfSweeps2);
  // 0 is allowed for either number of sweeps, and the two are not compared, so the second may be
  // smaller than the first.
  CheckValue(e, 1, SurfSweeps1, NotBelow(0));
  CheckValue(e, 2, SurfSweeps2, NotBelow(0));
}

void F241(int) { NestTopSurfaces = ScanIntIn(NotBelow(0), "Error for F 241 in control\n"); }

void F244(int) {
  const char* e = "Error for F 244 in control\n";
  ScanCounted(2, e, "%lf %lf", &F244First, &CornerRelaxation);
  // Both values are held between 0 and 1, so 0.8 passes and 1.2 is refused. The second one belongs
  // with the corner mode, which is set by F 235 or F 245 and not here.
  CheckValue(e, 1, F244First, Within(0, 1));
  CheckValue(e, 2, CornerRelaxation, Within(0, 1));
}

// The corner mode comes first and cannot be left out: a row meant for the other two values still
// replaces what an earlier F 235 gave.
void F245(int) { ScanCounted(3, "Error for F 245 in control\n", "%d %d %d", &CornerMode, &F245Flag, &F245Third); }

void F246(int) {
  // The three ints have to come before the real. Only the number of values is tested, which is
  // also what the message speaks of.
  ScanCounted(4, "Error for F 246 in control, not correct number of parameters\n", "%d %d %d %lf", &SurfaceF246a,
              &SurfaceF246b, &SurfaceF246c, &SurfaceMaxChange);
}

void F248(int) { StressFlag = ScanInt("Error for F 248 in control\n"); }
void F249(int) { F249Option = ScanInt("Error for F 249 in control\n"); }

// The value indexes the nine discharge groups.
void F250(int) { RefDischargeGroup2 = ScanIntIn(Within(0, 9), "Error for F 250 in control\n"); }

void F251(int) { F251Option = ScanIntIn(NotBelow(0), "Error for F 251 in control\n"); }

void F252(int) { OutflowWeight = ScanRealIn(NotBelow(0), "Error for F 252 in control\n"); }

void F253(int) { F253Option = ScanIntIn(NotBelow(0), "Error for F 253 in control\n"); }
// Takes any real, unlike the weight of F 252, which must not be negative.
void F254(int) { TfsRelaxation = ScanReal("Error for F 254 in control\n"); }
void F255(int) { BedChangeVariant = ScanIntIn(NotBelow(0), "Error for F 255 in control\n"); }
void F257(int) { DivergenceDump = ScanIntIn(NotBelow(0), "Error for F 257 in control\n"); }
void F258(int) { SolverSelect = ScanIntIn(NotBelow(0), "Error for F 258 in control\n"); }
void F259(int) { StressBoundaryType = ScanIntIn(NotBelow(0), "Error for F 259 in control\n"); }
void F260(int) { F260Value = ScanIntIn(NotBelow(0), "Error for F 260 in control\n"); }

// The first value decides how strict the second is. With modes 11 to 19 a relaxation of 1 would
// make the divisor 1 - r zero, so "11 1.0" is refused, while "1 1.0" passes; with 0.8 the divisor
// is 0.2, which enlarges the coefficients fivefold. The condition is written as !(r < 1) so that a
// value that is not a number, for which every comparison is false, is refused too.
void F261(int) {
  const char* e = "Error for F 261 in control\n";
  ScanCounted(2, e, "%d %lf", &NestFeedback, &NestRelaxation);
  CheckValue(e, 1, NestFeedback, NotBelow(0));
  // Sets only the lower limit, which holds for every mode. The upper one cannot be put into the
  // range here, since it applies to some modes only.
  CheckValue(e, 2, NestRelaxation, NotBelow(0));
  // The implicit modes divide the parents' coefficients by 1 - r.
  if (NestFeedback >= 11 && NestFeedback <= 19 && !(NestRelaxation < 1))
    RefuseValue(e, 2, NestRelaxation, Text("value 2 below 1 with the mode %d", NestFeedback));
}

void F262(int) {
  const char* e = "Error for F 262 in control\n";
  // WlinitCoupling has no start value in the function above; it is set with the reader frame. A
  // row always brings both values, so it cannot change the reload switch alone.
  ScanCounted(2, e, "%d %lf", &WlinitReload, &WlinitCoupling);
  CheckValue(e, 1, WlinitReload, NotBelow(0));
  CheckValue(e, 2, WlinitCoupling, NotBelow(0));
}

void F264(int) { F264Option = ScanInt("Error for F 264 in control\n"); }

void F265(int) {
  const char* e = "Error for F 265 in control\n";
  // The ends stay clear of 0 and 1, so both the fraction f and its remainder 1 - f are at least
  // 0.001. The start value 0.5 lies in the middle.
  SieveFraction = ScanRealIn(Within(0.001, 0.999), e);
}

void F266(int) {
  const char* e = "Error for F 266 in control\n";
  // Switch and factors are scanned together, so a row that changes only the switch has to repeat
  // 0.65 and 0.0 to keep the start values.
  ScanCounted(3, e, "%d %lf %lf", &SlideSwitch, &SlideFactor1, &SlideFactor2);
  CheckValue(e, 1, SlideSwitch, NotBelow(0));
  CheckValue(e, 2, SlideFactor1, NotBelow(0));
  CheckValue(e, 3, SlideFactor2, NotBelow(0));
}

void F267(int) { ContourMode = ScanIntIn(NotBelow(0), "Error for F 267 in control\n"); }
void F268(int) { NestedBlockView = ScanIntIn(NotBelow(0), "Error for F 268 in control\n"); }
void F269(int) { InterpolateBoundaryMode = ScanIntIn(NotBelow(0), "Error for F 269 in control\n"); }

void F270(int) {
  const char* e = "Error for F 270 in control";
  ScanCounted(3, e, "%d %lf %lf", &SandSlide, &SlideValue, &SlideAngle);
  CheckValue(e, 1, SandSlide, NotBelow(0));
  // Tested whatever SandSlide is, so a row that sets it to 0 still needs two numbers from 0.01 to
  // 70: "0 0.0 1.0" is refused for its second value.
  CheckValue(e, 2, SlideValue, Within(0.01, 70));
  CheckValue(e, 3, SlideAngle, Within(0.01, 70));
}

void F271(int) { WaterLevelEquation = ScanIntIn(NotBelow(0), "Error for F 271 in control\n"); }
void F272(int) { F272Mode = ScanIntIn(NotBelow(0), "Error for F 272 in control\n"); }
void F273(int) { WallPressureGradMode = ScanIntIn(NotBelow(0), "Error for F 273 in control\n"); }

}  // namespace

// Each number here has to match the data set named in its reader's message. A mismatch would
// compile, since all readers have the same type, and would send a row into the wrong settings. A
// new reader needs its line here as well as a start value above.
TELVO_REGISTER(RegisterDefaults(Defaults206To273));
TELVO_REGISTER(RegisterReader('F', 208, F208));
TELVO_REGISTER(RegisterReader('F', 209, F209));
TELVO_REGISTER(RegisterReader('F', 210, F210));
TELVO_REGISTER(RegisterReader('F', 212, F212));
TELVO_REGISTER(RegisterReader('F', 213, F213));
TELVO_REGISTER(RegisterReader('F', 214, F214));
TELVO_REGISTER(RegisterReader('F', 215, F215));
TELVO_REGISTER(RegisterReader('F', 216, F216));
TELVO_REGISTER(RegisterReader('F', 217, F217));
TELVO_REGISTER(RegisterReader('F', 219, F219));
TELVO_REGISTER(RegisterReader('F', 221, F221));
TELVO_REGISTER(RegisterReader('F', 222, F222));
TELVO_REGISTER(RegisterReader('F', 223, F223));
TELVO_REGISTER(RegisterReader('F', 224, F224));
TELVO_REGISTER(RegisterReader('F', 225, F225));
TELVO_REGISTER(RegisterReader('F', 226, F226));
TELVO_REGISTER(RegisterReader('F', 227, F227));
TELVO_REGISTER(RegisterReader('F', 229, F229));
TELVO_REGISTER(RegisterReader('F', 230, F230));
TELVO_REGISTER(RegisterReader('F', 231, F231));
TELVO_REGISTER(RegisterReader('F', 232, F232));
TELVO_REGISTER(RegisterReader('F', 233, F233));
TELVO_REGISTER(RegisterReader('F', 234, F234));
TELVO_REGISTER(RegisterReader('F', 235, F235));
TELVO_REGISTER(RegisterReader('F', 236, F236));
TELVO_REGISTER(RegisterReader('F', 238, F238));
TELVO_REGISTER(RegisterReader('F', 239, F239));
TELVO_REGISTER(RegisterReader('F', 241, F241));
TELVO_REGISTER(RegisterReader('F', 244, F244));
TELVO_REGISTER(RegisterReader('F', 245, F245));
TELVO_REGISTER(RegisterReader('F', 246, F246));
TELVO_REGISTER(RegisterReader('F', 248, F248));
TELVO_REGISTER(RegisterReader('F', 249, F249));
TELVO_REGISTER(RegisterReader('F', 250, F250));
TELVO_REGISTER(RegisterReader('F', 251, F251));
TELVO_REGISTER(RegisterReader('F', 252, F252));
TELVO_REGISTER(RegisterReader('F', 253, F253));
TELVO_REGISTER(RegisterReader('F', 254, F254));
TELVO_REGISTER(RegisterReader('F', 255, F255));
TELVO_REGISTER(RegisterReader('F', 257, F257));
TELVO_REGISTER(RegisterReader('F', 258, F258));
TELVO_REGISTER(RegisterReader('F', 259, F259));
TELVO_REGISTER(RegisterReader('F', 260, F260));
TELVO_REGISTER(RegisterReader('F', 261, F261));
TELVO_REGISTER(RegisterReader('F', 262, F262));
TELVO_REGISTER(RegisterReader('F', 264, F264));
TELVO_REGISTER(RegisterReader('F', 265, F265));
TELVO_REGISTER(RegisterReader('F', 266, F266));
TELVO_REGISTER(RegisterReader('F', 267, F267));
TELVO_REGISTER(RegisterReader('F', 268, F268));
TELVO_REGISTER(RegisterReader('F', 269, F269));
TELVO_REGISTER(RegisterReader('F', 270, F270));
TELVO_REGISTER(RegisterReader('F', 271, F271));
TELVO_REGISTER(RegisterReader('F', 272, F272));
TELVO_REGISTER(RegisterReader('F', 273, F273));

}  // namespace telvo
