// The F data sets 206 to 273 of `control` (all but the special ones, which
// live in fdata_special_137_273.cpp): one reader per data set, and the
// settings' start values.  Every one of them counts its values.  The line
// ends of the messages are irregular and kept as they are.
#include "runctl/control_scan.h"
#include "runctl/dataset_registry.h"
#include "runctl/model.h"

namespace telvo {

namespace {

// Gives each setting stored by the readers below its start value. A reader touches only its own
// settings, so one whose data set is not given keeps the value from here; a new reader needs its
// start values added here too.
void Defaults206To273() {
  KeepOldVelocities = 0;
  GivenMaxDepth = -1.0;
  F210Value = 0;
  SpecialOutput = 0;
  F213First = 0;
  F213Second = 0.0;
  F214Switch = 0;
  F214Angle = F214Coef1 = F214Coef2 = F214Coef3 = 0.0;
  F215Switch = 0;
  F215Coef = 0.0;
  F216Switch = 0;
  F216Angle = 0.0;
  F217Switch = 0;
  F217Coef = F217Angle = 0.0;
  F219Count = 0;
  F221Flag = 0;
  // Not every switch starts at 0: this one, SurfaceF227, Rule9Option1, SurfaceF246a, SurfaceF246b
  // and InterpolateBoundaryMode start at 1, so a data set has to give 0 to clear them.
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
  // Two data sets store into CornerMode, F 235 and F 245, but it has this one start value.
  CornerMode = 0;
  CellActivityMode = 0;
  CellActivityValue = CellActivityScale1 = CellActivityScale2 = 0.0;
  Rule8Option = 0;
  // This is also the lowest value F 238 accepts, so the limit there and the start value here have
  // to move together.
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
  RefDischargeGroup2 = 0;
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
  NestRelaxation = 0.5;
  WlinitReload = 0;
  WlinitCoupling = 0.01;
  F264Option = 0;
  SieveFraction = 0.5;
  SlideSwitch = 0;
  SlideFactor1 = 0.65;
  SlideFactor2 = 0.0;
  ContourMode = 0;
  NestedBlockView = 0;
  InterpolateBoundaryMode = 1;
  SandSlide = 0;
  SlideValue = 0.0;
  SlideAngle = 1.0;
  WaterLevelEquation = 0;
  F272Mode = 0;
  WallPressureGradMode = 0;
}

// The readers leave their int argument unnamed because none of them uses it: each serves a single
// data set and knows its own number and message.
void F208(int) { KeepOldVelocities = ScanInt("Error for F 208 in control\n"); }
void F209(int) { GivenMaxDepth = ScanReal("Error for F 209 in control"); }
void F210(int) { F210Value = ScanInt("Error for F 210 in control"); }
void F212(int) { SpecialOutput = ScanIntAtLeast(0, "Error for F 212 in control\n"); }

// The pattern of the readers with several values: scan into locals, test them, and only then
// store. ScanCounted has to come first, since the test would otherwise look at the zeros the
// locals start with. Only the first value is limited here; the second may be any real.
void F213(int) {
  const char* e = "Error for F 213 in control\n";
  int a = 0;
  double b = 0.0;
  ScanCounted(2, e, "%d %lf", &a, &b);
  RequireValue(a >= 0, e);
  F213First = a;
  F213Second = b;
}

void F214(int) {
  const char* e = "Error for F 214 in control\n";
  int s = 0;
  double ang = 0.0, c1 = 0.0, c2 = 0.0, c3 = 0.0;
  // The order of the addresses is the order of the values in the row, and each type must fit its
  // conversion, %d an int and %lf a double. The row "1 30 0.1 0.2 0.3" gives switch 1, angle 30
  // and the coefficients 0.1, 0.2 and 0.3.
  ScanCounted(5, e, "%d %lf %lf %lf %lf", &s, &ang, &c1, &c2, &c3);
  RequireValue(s >= 0, e);
  F214Switch = s;
  F214Angle = ang;
  F214Coef1 = c1;
  F214Coef2 = c2;
  F214Coef3 = c3;
}

void F215(int) {
  const char* e = "Error for F 215 in control\n";
  int s = 0;
  double c = 0.0;
  ScanCounted(2, e, "%d %lf", &s, &c);
  RequireValue(s >= 0, e);
  F215Switch = s;
  F215Coef = c;
}

void F216(int) {
  const char* e = "Error for F 216 in control\n";
  int s = 0;
  double ang = 0.0;
  ScanCounted(2, e, "%d %lf", &s, &ang);
  RequireValue(s >= 0, e);
  F216Switch = s;
  F216Angle = ang;
}

void F217(int) {
  const char* e = "Error for F 217 in control\n";
  int s = 0;
  double c = 0.0, ang = 0.0;
  // All three values are required even when the switch is 0: a row with "0" alone ends the run
  // with the message instead of leaving the other two at their start values.
  ScanCounted(3, e, "%d %lf %lf", &s, &c, &ang);
  RequireValue(s >= 0, e);
  F217Switch = s;
  F217Coef = c;
  F217Angle = ang;
}

void F219(int) { F219Count = ScanInt("Error for F 219 in control"); }
// The value 1 has a meaning outside this reader: FlowWritesResult in letter_outputs.cpp then
// counts on WaterSolve writing a result in a transient run as well.
void F221(int) { F221Flag = ScanInt("Error for F 221 in control"); }
void F222(int) { BedCorrection = ScanInt("Error for F 222 in control"); }
void F223(int) { DebugCoefFill = ScanInt("Error for F 223 in control"); }
void F224(int) { UpdateResidualLimit = ScanReal("Error for F 224 in control"); }

// The scale comes before the shift in the row. Neither is limited, so negative values are stored
// as given.
void F225(int) {
  const char* e = "Error for F 225 in control";
  double s = 0.0, o = 0.0;
  ScanCounted(2, e, "%lf %lf", &s, &o);
  GeodataScale = s;
  GeodataShift = o;
}

void F226(int) { TopSurfaceFlux = ScanInt("Error for F 226 in control"); }
void F227(int) { SurfaceF227 = ScanInt("Error for F 227 in control"); }
void F229(int) { SurfacePostStep = ScanInt("Error for F 229 in control"); }
void F230(int) { MetricOption = ScanInt("Error for F 230 in control"); }
void F231(int) { F231Flag = ScanInt("Error for F 231 in control"); }

// Two integers come before the real. Only their number is checked, so negative options are stored
// too.
void F232(int) {
  const char* e = "Error for F 232 in control";
  int a = 0, b = 0;
  double v = 0.0;
  ScanCounted(3, e, "%d %d %lf", &a, &b, &v);
  Rule9Option1 = a;
  Rule9Option2 = b;
  Rule9Value = v;
}

void F233(int) { SurfaceF233 = ScanInt("Error for F 233 in control"); }
void F234(int) { F234Mode = ScanInt("Error for F 234 in control\n"); }
void F235(int) { CornerMode = ScanInt("Error for F 235 in control\n"); }

void F236(int) {
  const char* e = "Error for F 236 in control\n";
  int m = 0;
  double v = 0.0, s1 = 0.0, s2 = 0.0;
  ScanCounted(4, e, "%d %lf %lf %lf", &m, &v, &s1, &s2);
  CellActivityMode = m;
  CellActivityValue = v;
  CellActivityScale1 = s1;
  CellActivityScale2 = s2;
}

void F238(int) {
  const char* e = "Error for F 238 in control\n";
  int a = 0;
  double v = 0.0;
  ScanCounted(2, e, "%d %lf", &a, &v);
  // The lower limit is inclusive: "0 -20000" is accepted and puts back both start values, while "0
  // -20001" is refused.
  RequireValue(a >= 0 && v >= -20000, e);
  Rule8Option = a;
  Rule8Value = v;
}

void F239(int) {
  const char* e = "Error for F 239 in control\n";
  int w1 = 0, w2 = 0;
  ScanCounted(2, e, "%d %d", &w1, &w2);
  // Zero is accepted for either count; only negative numbers are refused.
  RequireValue(w1 >= 0 && w2 >= 0, e);
  SurfSweeps1 = w1;
  SurfSweeps2 = w2;
}

void F241(int) { NestTopSurfaces = ScanIntAtLeast(0, "Error for F 241 in control\n"); }

void F244(int) {
  const char* e = "Error for F 244 in control\n";
  double r1 = 0.0, r2 = 0.0;
  ScanCounted(2, e, "%lf %lf", &r1, &r2);
  // Both ends of the range are allowed, so 0 and 1 pass and 1.2 is refused. The condition states
  // what must hold, so a NaN, which %lf can read, makes it false as well.
  RequireValue(r1 >= 0 && r1 <= 1 && r2 >= 0 && r2 <= 1, e);
  F244First = r1;
  CornerRelaxation = r2;
}

// The first value replaces the CornerMode that F 235 stores, so whichever of the two data sets is
// read last decides. F 235 with 2 followed by F 245 with "1 0 0" leaves 1; in the other order 2
// remains.
void F245(int) {
  const char* e = "Error for F 245 in control\n";
  int c = 0, f = 0, x = 0;
  ScanCounted(3, e, "%d %d %d", &c, &f, &x);
  CornerMode = c;
  F245Flag = f;
  F245Third = x;
}

// The message speaks of the number of parameters because that is all that is checked: the three
// integers and the real are stored without a range test.
void F246(int) {
  const char* e = "Error for F 246 in control, not correct number of parameters\n";
  int a = 0, b = 0, c = 0;
  double d = 0.0;
  ScanCounted(4, e, "%d %d %d %lf", &a, &b, &c, &d);
  SurfaceF246a = a;
  SurfaceF246b = b;
  SurfaceF246c = c;
  SurfaceMaxChange = d;
}

// Run letter N calls SolveStress only when this is exactly 1; with another value the letter does
// nothing.
void F248(int) { StressFlag = ScanInt("Error for F 248 in control\n"); }
void F249(int) { F249Option = ScanInt("Error for F 249 in control\n"); }

// The value indexes the nine discharge groups.
void F250(int) {
  // The lower bound is 0 and not 1, which keeps the start value 0 allowed beside the group numbers
  // 1 to 9.
  RefDischargeGroup2 = ScanIntBetween(0, 9, "Error for F 250 in control\n");
}

void F251(int) { F251Option = ScanIntAtLeast(0, "Error for F 251 in control\n"); }

// Limited from below only: a weight above 1 is stored as given.
void F252(int) { OutflowWeight = ScanRealAtLeast(0.0, "Error for F 252 in control\n"); }

void F253(int) { F253Option = ScanIntAtLeast(0, "Error for F 253 in control\n"); }
void F254(int) { TfsRelaxation = ScanReal("Error for F 254 in control\n"); }
void F255(int) { BedChangeVariant = ScanIntAtLeast(0, "Error for F 255 in control\n"); }
void F257(int) { DivergenceDump = ScanIntAtLeast(0, "Error for F 257 in control\n"); }
void F258(int) { SolverSelect = ScanIntAtLeast(0, "Error for F 258 in control\n"); }
void F259(int) { StressBoundaryType = ScanIntAtLeast(0, "Error for F 259 in control\n"); }
void F260(int) { F260Value = ScanIntAtLeast(0, "Error for F 260 in control\n"); }

void F261(int) {
  const char* e = "Error for F 261 in control\n";
  int m = 0;
  double r = 0.0;
  ScanCounted(2, e, "%d %lf", &m, &r);
  // Unlike the relaxations of F 244, this one has no upper limit: 1.5 passes here and is refused
  // there.
  RequireValue(m >= 0 && r >= 0, e);
  NestFeedback = m;
  NestRelaxation = r;
}

// Run letter G reads the levels only when the first value is exactly 1. A 2 is accepted here, yet
// the letter then returns without reading them.
void F262(int) {
  const char* e = "Error for F 262 in control\n";
  int n = 0;
  double c = 0.0;
  ScanCounted(2, e, "%d %lf", &n, &c);
  RequireValue(n >= 0 && c >= 0, e);
  WlinitReload = n;
  WlinitCoupling = c;
}

void F264(int) { F264Option = ScanInt("Error for F 264 in control\n"); }

void F265(int) {
  const char* e = "Error for F 265 in control\n";
  double f = ScanReal(e);
  // The limits keep the fraction strictly between 0 and 1: 0.001 and 0.999 pass, 0 and 1 are
  // refused. As with the other tests, the setting is stored only after the check.
  RequireValue(f >= 0.001 && f <= 0.999, e);
  SieveFraction = f;
}

void F266(int) {
  const char* e = "Error for F 266 in control\n";
  int s = 0;
  double f1 = 0.0, f2 = 0.0;
  ScanCounted(3, e, "%d %lf %lf", &s, &f1, &f2);
  // The factors are tested whatever the switch is, so a row that turns it off with 0 still needs
  // two factors that are not negative.
  RequireValue(s >= 0 && f1 >= 0 && f2 >= 0, e);
  SlideSwitch = s;
  SlideFactor1 = f1;
  SlideFactor2 = f2;
}

void F267(int) { ContourMode = ScanIntAtLeast(0, "Error for F 267 in control\n"); }
void F268(int) { NestedBlockView = ScanIntAtLeast(0, "Error for F 268 in control\n"); }
void F269(int) { InterpolateBoundaryMode = ScanIntAtLeast(0, "Error for F 269 in control\n"); }

void F270(int) {
  const char* e = "Error for F 270 in control";
  int s = 0;
  double v = 0.0, a = 0.0;
  ScanCounted(3, e, "%d %lf %lf", &s, &v, &a);
  // Both reals must lie from 0.01 to 70 even when the switch is 0. The row "0 0 0" is therefore
  // refused, although SlideValue itself starts at 0.0; "0 0.01 1" is accepted.
  RequireValue(s >= 0 && v >= 0.01 && v <= 70 && a >= 0.01 && a <= 70, e);
  SandSlide = s;
  SlideValue = v;
  SlideAngle = a;
}

void F271(int) { WaterLevelEquation = ScanIntAtLeast(0, "Error for F 271 in control\n"); }
void F272(int) { F272Mode = ScanIntAtLeast(0, "Error for F 272 in control\n"); }
void F273(int) { WallPressureGradMode = ScanIntAtLeast(0, "Error for F 273 in control\n"); }

}  // namespace

// The start values and the readers have internal linkage, so these registrations are the way the
// rest of the program reaches them.
TELVO_REGISTER(RegisterDefaults(Defaults206To273));
// Letter and number form the key under which a reader is registered, and the number has to agree
// with the one in the reader's message. A new data set needs its reader, its start values and a
// line here; a number in the range without a line, such as 211 or 218, is not served from here.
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
