// control.new: the F data sets outside the fixed selection.  Each is written
// where a setting it gives differs from the reader's default; data sets that
// give one setting between them are written in the one form that gives what
// the settings hold, after the lines whose side effects they undo.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "control/control_new_lines.h"
#include "control/kept_as_given.h"
#include "model/model.h"

namespace telvo::control_new {

namespace {

struct Line {
  const char* name;
  std::vector<Slot> values;
  // Set by the reader beside its values (a flag that it was given, a
  // derived value): the line is written when one of these differs too.
  std::vector<Slot> beside = {};
};

// The data sets whose line is their values, as the reader scans them.
const std::vector<Line>& PlainLines() {
  static const std::vector<Line> lines = {
      {"F 3", {V(F3Value)}},
      {"F 13", {V(F13Value)}},
      {"F 14", {V(AddEddyVisc)}},
      {"F 15", {V(WallLawType)}},
      {"F 18", {V(SedBuoyancy)}},
      {"F 19", {V(F19Value)}},
      {"F 20", {V(RunRepeats)}},
      {"F 24", {V(TurbulenceModel)}},
      {"F 28", {V(F28Ints[0]), V(F28Ints[1]), V(F28Ints[2]), V(F28Fourth)}},
      {"F 31", {V(PorosityParam1), V(PorosityParam2)}},
      {"F 32", {V(F32Value)}},
      {"F 34", {V(ArtEddyVisc)}},
      {"F 35", {V(F35Value)}},
      {"F 38", {V(ResidualScale)}},
      {"F 39", {V(F39Value)}},
      {"F 40", {V(DensityFlag)}},
      {"F 47", {V(F47Value), V(F47Value2)}},
      {"F 48", {V(ResultFormat)}},
      {"F 52", {V(WindSpeed), V(WindDirection), V(WindF52c)}},
      {"F 53", {V(PrintInterval), V(F53Second), V(F53Third), V(TimeoInterval)}},
      {"F 61", {V(TimeWeight)}},
      {"F 62", {V(WqTransient)}},
      {"F 66", {V(NearestBlend)}},
      {"F 68", {V(Hydrostatic)}},
      {"F 69",
       {V(DensityGradMode), V(DensityFaceMode), V(DensFacesMode), V(ColumnContinuityMode), V(F69Option5),
        V(FaceFluxVariant), V(WqInitMode)}},
      {"F 71", {V(TurbDensFlag)}},
      {"F 72", {V(MinGamma)}},
      {"F 73", {V(WindDragMode)}},
      {"F 74", {V(TransientVariant)}},
      {"F 75", {V(ReferenceTemperature)}, {V(ReferenceTemperatureFlag)}},
      {"F 76", {V(DensDamp1), V(DensDamp2), V(DensDampExponent)}},
      {"F 77", {V(DampingConst1), V(DampingConst2)}},
      {"F 78", {V(ContinuityVariant), V(F78Value)}},
      {"F 81", {V(MaxTimeiRows)}},
      {"F 82", {V(DampExpMomentum), V(DampCoefMomentum), V(DampExpScalar), V(DampCoefScalar)}},
      {"F 83", {V(BedloadCoef), V(BedloadExpT), V(BedloadExpD), V(BedloadExpDiam)}},
      {"F 84", {V(BedloadMode)}},
      {"F 85", {V(NoContinuityStop)}},
      {"F 87", {V(DepthExponent)}},
      {"F 88", {V(MaxGamma)}},
      {"F 89", {V(Rule10Value)}},
      {"F 90", {V(BedDataMode)}},
      {"F 91", {V(iPres), V(jPres)}},
      {"F 93", {V(F93Value)}, {V(SupercriticalFlag)}},
      {"F 96", {V(F96Option)}},
      {"F 99", {V(BedUpdateInterval)}},
      {"F 101", {V(OutputInterval[1]), V(OutputInterval[2]), V(OutputInterval[3]), V(OutputInterval[4])},
       {V(OutputInterval[0])}},
      {"F 102", {V(MinDepthMode)}},
      {"F 103", {V(BedformMode)}},
      {"F 104", {V(F104Flag)}},
      {"F 105", {V(SurfaceInterval)}},
      {"F 106", {V(SedThreshold)}},
      {"F 109", {V(SlopeCoefAgainst), V(SlopeCoefAlong), V(MinSlopeFactor)}},
      {"F 111", {V(F111Option)}},
      {"F 112", {V(RegridOnRead)}},
      // The flow switches the scheme for a flush and restores the copy.
      {"F 113", {V(ConvectionSchemeSaved)}, {V(ConvectionScheme)}},
      {"F 114", {V(FarNeighbourMode)}},
      {"F 115", {V(VegetationMode)}},
      {"F 116", {V(SurfaceDLLMode)}},
      {"F 120", {V(F120Flag)}},
      {"F 121", {V(FreezeEddyVisc)}},
      {"F 125", {V(F125Value)}},
      {"F 126", {V(NestCouplingOff)}},
      {"F 128", {V(PressureReset)}},
      {"F 129", {V(F129Option)}},
      {"F 130", {V(NestI1), V(NestI2), V(NestJ1), V(NestJ2)}},
      {"F 132", {V(SurfaceF132)}},
      {"F 134", {V(NoBedLayers)}},
      {"F 135", {V(F135Option)}},
      {"F 136", {V(MaxSlope)}},
      {"F 137", {V(VerticalGridVariant)}},
      {"F 138", {V(MinK)}},
      {"F 139", {V(UplusMin1), V(UplusMin)}},
      {"F 140", {V(F140Value)}},
      {"F 141", {V(F141Value)}},
      {"F 143", {V(SurfTrendMode)}},
      {"F 144", {V(BedViscMode), V(BedViscCoef)}},
      {"F 147", {V(RegridValue1), V(RegridMode), V(RegridValue3), V(RegridLimit), V(RegridFactor1), V(RegridFactor2)}},
      {"F 148", {V(SurfaceF148)}},
      {"F 149", {V(VertViscFactor), V(ViscFactor)}},
      {"F 150", {V(F150First), V(F150Mode)}},
      {"F 152", {V(NoGridLevels)}},
      {"F 153", {V(KeepResiduals)}},
      {"F 154", {V(SurfaceSmoothFlag), V(SurfaceSmoothFactor)}},
      {"F 156", {V(F156Given)}},
      {"F 159", {V(AdaptOption1), V(AdaptOption2), V(AdaptOption3), V(AdaptOption4), V(AdaptiveGridMode)}},
      {"F 160", {V(F160Option)}},
      {"F 162", {V(Rule13Value)}},
      {"F 163", {V(F163Option)}},
      {"F 164", {V(SolverVariant)}},
      {"F 165", {V(F165Flag)}},
      {"F 166", {V(F166Mode)}},
      {"F 168", {V(SurfaceMultigrid)}},
      {"F 169", {V(HidingMode), V(HidingExponent)}},
      {"F 170", {V(FastSolver)}},
      {"F 171", {V(CoupledSolveMode)}},
      {"F 172", {V(ShearCorrection), V(F172Max), V(F172Exponent)}},
      {"F 174", {V(CyclicInflow)}},
      {"F 175", {V(TfsLevelFactor)}},
      {"F 176", {V(FaceFrictionFlag), V(FaceFrictionFactor)}},
      {"F 177", {V(F177Value)}},
      {"F 178", {V(F178Flag)}},
      {"F 179", {V(F179First), V(F179Second)}},
      {"F 180", {V(F180Mode)}},
      {"F 183", {V(DebugNeighbourDump)}},
      {"F 184", {V(F184Flag)}},
      {"F 185", {V(F185Flag), V(F185Value)}},
      {"F 186", {V(F186Option)}},
      {"F 187", {V(SurfaceF187)}},
      {"F 188", {V(KeepActiveRange)}},
      {"F 191", {V(MatchTolerance)}},
      {"F 192", {V(DepthScale)}},
      {"F 193", {V(MetricEps)}},
      {"F 198", {V(SlideAlways)}},
      {"F 201", {V(NoVegParam), V(NoVegLevels), V(NoVegSets)}},
      {"F 203", {V(ThinFaceFluxLimit)}},
      {"F 204", {V(SlopeAverageLength)}},
      {"F 205", {V(F205Option)}},
      {"F 206", {V(NoThreads)}},
      {"F 208", {V(KeepOldVelocities)}},
      {"F 209", {V(GivenMaxDepth)}},
      {"F 210", {V(F210Value)}},
      {"F 212", {V(SpecialOutput)}},
      {"F 213", {V(F213First), V(F213Second)}},
      {"F 214", {V(F214Switch), V(F214Angle), V(F214Coef1), V(F214Coef2), V(F214Coef3)}},
      {"F 215", {V(F215Switch), V(F215Coef)}},
      {"F 216", {V(F216Switch), V(F216Angle)}},
      {"F 217", {V(F217Switch), V(F217Coef), V(F217Angle)}},
      {"F 218", {V(F218First), V(F218Second)}},
      {"F 219", {V(F219Count)}},
      {"F 221", {V(F221Flag)}},
      {"F 222", {V(BedCorrection)}},
      {"F 223", {V(DebugCoefFill)}},
      {"F 224", {V(UpdateResidualLimit)}},
      {"F 225", {V(GeodataScale), V(GeodataShift)}},
      {"F 226", {V(TopSurfaceFlux)}},
      {"F 229", {V(SurfacePostStep)}},
      {"F 230", {V(MetricOption)}},
      {"F 231", {V(F231Flag)}},
      {"F 232", {V(Rule9Option1), V(Rule9Option2), V(Rule9Value)}},
      {"F 233", {V(SurfaceF233)}},
      {"F 234", {V(F234Mode)}},
      {"F 236", {V(CellActivityMode), V(CellActivityValue), V(CellActivityScale1), V(CellActivityScale2)}},
      {"F 238", {V(Rule8Option), V(Rule8Value)}},
      {"F 239", {V(SurfSweeps1), V(SurfSweeps2)}},
      {"F 241", {V(NestTopSurfaces)}},
      {"F 242", {V(F242Count)}},
      {"F 244", {V(F244First), V(CornerRelaxation)}},
      {"F 246", {V(SurfaceF246a), V(SurfaceF246b), V(SurfaceF246c), V(SurfaceMaxChange)}},
      {"F 247", {V(YoungModulus), V(PoissonRatio)}, {V(StressFactor), V(LameLambda), V(LameTwoMu)}},
      {"F 248", {V(StressFlag)}},
      {"F 249", {V(F249Option)}},
      {"F 251", {V(F251Option)}},
      {"F 252", {V(OutflowWeight)}},
      {"F 253", {V(F253Option)}},
      {"F 254", {V(TfsRelaxation)}},
      {"F 255", {V(BedChangeVariant)}},
      {"F 256", {V(MaxBedConc)}},
      {"F 257", {V(DivergenceDump)}},
      {"F 258", {V(SolverSelect)}},
      {"F 259", {V(StressBoundaryType)}},
      {"F 260", {V(F260Value)}},
      {"F 261", {V(NestFeedback), V(NestRelaxation)}},
      {"F 262", {V(WlinitReload), V(WlinitCoupling)}},
      {"F 264", {V(F264Option)}},
      {"F 265", {V(SieveFraction)}},
      {"F 266", {V(SlideSwitch), V(SlideFactor1), V(SlideFactor2)}},
      {"F 267", {V(ContourMode)}},
      {"F 268", {V(NestedBlockView)}},
      {"F 269", {V(InterpolateBoundaryMode)}},
      {"F 271", {V(WaterLevelEquation)}},
      {"F 272", {V(F272Mode)}},
      {"F 273", {V(WallPressureGradMode)}},
  };
  return lines;
}

// The variables the one-setting pairs and the lines with fillers compare.
const std::vector<Slot>& PairSlots() {
  static const std::vector<Slot> slots = {
      V(F5Sine),          V(F5Angle),          V(InitLevelDepth), V(InitLevel),        V(InitLevelMode),
      V(NoWq),            V(WaterTemperature), V(CoriolisParameter), V(CoriolisFlag), V(CoriolisApFactor),
      V(SandSlide),       V(SlideAngle),       V(SlideValue),     V(SurfaceF227),      V(ReferenceLevelMode),
      V(F60Second),       V(ProfileExpMax),    V(ProfileMinFactor), V(F63Option),      V(SOUFlag[8]),
      V(SOUFlag[9]),      V(GridAlgorithm),    V(StructuredColumns), V(MinDepth1),     V(MinDepth2),
      V(DepthLimit2),     V(WallZeroFlag),     V(F95Values[0]),   V(F95Values[1]),     V(KEpsScaleFlag),
      V(KScale),          V(EpsScale),         V(G63Value1),      V(G63Value2),        V(CornerMode),
      V(F245Flag),        V(F245Third),        V(MaxCeller),      V(MaxFlater),        V(MaxPoints),
      V(MaxNested),       V(MaxEdges),         V(F79Option),
  };
  return slots;
}

void Plain(FILE* f, const Line& l) {
  if (!AllAtDefault(l.values) || !AllAtDefault(l.beside)) WriteLine(f, l.name, l.values);
}

bool Given(const std::vector<Slot>& slots) { return !AllAtDefault(slots); }

// The angle of F 5 as given; its sine is the setting.
void F5(FILE* f) {
  if (!Given({V(F5Sine), V(F5Angle)})) return;
  const double angle = std::sin(F5Angle * 3.1415926535897 / 180) == F5Sine ? F5Angle
                                                                          : std::asin(F5Sine) * 180 / 3.1415926535897;
  std::fprintf(f, "F 5 %s\n", Real(angle).c_str());
}

// F 41 gives the non-erodible bed as a depth, F 42 as a level: the later
// read is the one in force (InitLevelMode), so it stands last, and the
// other, whose value is kept, says that it is replaced.
void F41F42(FILE* f) {
  const bool depth = !AtDefault(InitLevelDepth) || InitLevelMode == 41;
  const bool level = !AtDefault(InitLevel) || InitLevelMode == 42;
  auto line = [&](int n, double v) {
    const std::string text = "F " + std::to_string(n) + " " + Real(v);
    return (depth && level && InitLevelMode != n ? ReplacedBelow(text, "its value is kept") : text) + "\n";
  };
  auto write41 = [&] {
    if (depth) std::fputs(line(41, InitLevelDepth).c_str(), f);
  };
  auto write42 = [&] {
    if (level) std::fputs(line(42, InitLevel).c_str(), f);
  };
  if (InitLevelMode == 41) {
    write42();
    write41();
  } else {
    write41();
    write42();
  }
}

// F 67 1 makes constituent 0 the temperature: at least one constituent and
// its name.  F 50 and Q 0 0 after it give what the settings hold instead.
// An F 67 1 given and taken back left the name: the line that gave it stands
// first.
void F67(FILE* f) {
  const bool named = NamedTemperature();
  if (WaterTemperature != 1 && named)
    std::fprintf(f, "%s\n", ReplacedBelow("F 67 1", "the constituent and the name it gave stay").c_str());
  if (!AtDefault(WaterTemperature) || named) std::fprintf(f, "F 67 %d\n", WaterTemperature);
}

void F50(FILE* f) {
  const bool temperatureLine = WaterTemperature == 1 || NamedTemperature();
  if (temperatureLine ? NoWq != 1 : !AtDefault(NoWq)) std::fprintf(f, "F 50 %d\n", NoWq);
}

// The option of F 79 with the number of sizes, which G 1 gave already.
void F79(FILE* f) {
  if (!AtDefault(F79Option)) std::fprintf(f, "F 79 %d %d\n", F79Option, NoSizes);
}

// F 51 gives the Coriolis parameter, F 80 it and the factor of its
// stabilising term; both say that it was given.
void F51F80(FILE* f) {
  if (!AtDefault(CoriolisApFactor))
    std::fprintf(f, "F 80 %s %s\n", Real(CoriolisParameter).c_str(), Real(CoriolisApFactor).c_str());
  else if (Given({V(CoriolisParameter), V(CoriolisFlag)}))
    std::fprintf(f, "F 51 %s\n", Real(CoriolisParameter).c_str());
}

// F 56 gives the sand slide and its angle, F 270 also the value between
// them (which F 56 cannot give, nor F 270 leave at its default 0).
void F56F270(FILE* f) {
  if (!AtDefault(SlideValue))
    std::fprintf(f, "F 270 %d %s %s\n", SandSlide, Real(SlideValue).c_str(), Real(SlideAngle).c_str());
  else if (Given({V(SandSlide), V(SlideAngle)}))
    std::fprintf(f, "F 56 %d %s\n", SandSlide, Real(SlideAngle).c_str());
}

// F 58's fourth value is F 227's (0 or 1 there): a value F 58 does not take
// is given by F 227 after it.
void F58(FILE* f) {
  const bool fits = SurfaceF227 == 0 || SurfaceF227 == 1;
  if (Given({V(F58Ints[0]), V(F58Ints[1]), V(F58Ints[2]), V(F58Values[0]), V(F58Values[1]), V(F58Values[2]),
             V(F58Values[3]), V(F58Values[4]), V(F58Values[5])})) {
    char line[400];
    std::snprintf(line, sizeof line, "F 58 %d %d %d %d %s %s %s %s %s %s", F58Ints[0], F58Ints[1], F58Ints[2],
                  fits ? SurfaceF227 : 1, Real(F58Values[0]).c_str(), Real(F58Values[1]).c_str(),
                  Real(F58Values[2]).c_str(), Real(F58Values[3]).c_str(), Real(F58Values[4]).c_str(),
                  Real(F58Values[5]).c_str());
    std::fprintf(f, "%s\n", fits ? line : ReplacedBelow(line, "in its fourth value only").c_str());
    if (!fits) std::fprintf(f, "F 227 %d\n", SurfaceF227);
  } else if (!AtDefault(SurfaceF227)) {
    std::fprintf(f, "F 227 %d\n", SurfaceF227);
  }
}

// F 110 is read only after an F 60 with the rule 1: where the rule in force
// is another, a line with the rule 1 stands before it and the last after.
void F60F110(FILE* f) {
  const bool profile = Given({V(ProfileExpMax), V(ProfileMinFactor)});
  const bool rule = Given({V(ReferenceLevelMode), V(F60Second)});
  if (profile && ReferenceLevelMode != 1)
    std::fprintf(f, "%s\n", ReplacedBelow("F 60 1 " + std::to_string(F60Second), "the rule the line after it needs").c_str());
  if (rule && (!profile || ReferenceLevelMode == 1)) std::fprintf(f, "F 60 %d %d\n", ReferenceLevelMode, F60Second);
  if (profile)
    std::fprintf(f, "F 110 %s %s\n", Real(ProfileExpMax).c_str(), Real(ProfileMinFactor).c_str());
  if (profile && ReferenceLevelMode != 1) std::fprintf(f, "F 60 %d %d\n", ReferenceLevelMode, F60Second);
}

// F 63 1 also makes equations 8 and 9 second-order upwind, which no value
// takes back: an option given after it leaves them so.
void F63(FILE* f) {
  const bool upwind = SOUFlag[8] == 1 && SOUFlag[9] == 1;
  if (upwind && F63Option != 1)
    std::fprintf(f, "%s\n", ReplacedBelow("F 63 1", "its upwind scheme of equations 8 and 9 stays").c_str());
  if (!AtDefault(F63Option) || (upwind && F63Option != 1)) std::fprintf(f, "F 63 %d\n", F63Option);
}

// The cell rules that do not keep the structured columns; a rule given
// after one of them leaves them so.
void F64(FILE* f) {
  const bool droppedBefore = StructuredColumns == 0 && !DropsStructuredColumns(GridAlgorithm);
  if (droppedBefore)
    std::fprintf(f, "%s\n", ReplacedBelow("F 64 3", "its drop of the structured columns stays").c_str());
  if (!AtDefault(GridAlgorithm) || droppedBefore) std::fprintf(f, "F 64 %d\n", GridAlgorithm);
}

// F 94 gives the two depths, F 86 one of them and the other from it; both
// set the limit to the second depth.
void F86F94(FILE* f) {
  if (Given({V(MinDepth1), V(MinDepth2), V(DepthLimit2)}))
    std::fprintf(f, "F 94 %s %s\n", Real(MinDepth1).c_str(), Real(MinDepth2).c_str());
}

// F 95 chooses the wall variant 2 where none was chosen: F 92 after it
// gives the variant in force.
void F92F95(FILE* f) {
  const bool values = Given({V(F95Values[0]), V(F95Values[1])});
  if (values) std::fprintf(f, "F 95 %s %s\n", Real(F95Values[0]).c_str(), Real(F95Values[1]).c_str());
  if (values ? WallZeroFlag != 2 : !AtDefault(WallZeroFlag)) std::fprintf(f, "F 92 %d\n", WallZeroFlag);
}

// With the flag 2 F 200 reads two more values; a later flag leaves them.
void F200(FILE* f) {
  if (!Given({V(KEpsScaleFlag), V(KScale), V(EpsScale), V(G63Value1), V(G63Value2)})) return;
  const bool more = Given({V(G63Value1), V(G63Value2)});
  const bool again = !more || KEpsScaleFlag != 2;
  if (more) {
    const std::string line = "F 200 2 " + Real(KScale) + " " + Real(EpsScale) + " " + Real(G63Value1) + " " +
                             Real(G63Value2);
    std::fprintf(f, "%s\n", again ? ReplacedBelow(line, "its last two values stay").c_str() : line.c_str());
  }
  if (again)
    std::fprintf(f, "F 200 %d %s %s\n", KEpsScaleFlag, Real(KScale).c_str(), Real(EpsScale).c_str());
}

// F 235 gives the edge and corner treatment, F 245 it and two more values.
void F235F245(FILE* f) {
  if (Given({V(F245Flag), V(F245Third)}))
    std::fprintf(f, "F 245 %d %d %d\n", CornerMode, F245Flag, F245Third);
  else if (!AtDefault(CornerMode))
    std::fprintf(f, "F 235 %d\n", CornerMode);
}

// One data set per size, per group.
void F131(FILE* f) {
  for (int k = 1; k <= 20; ++k)
    if (!AtDefault(SizeCohesion[k])) std::fprintf(f, "F 131 %d %s\n", k, Real(SizeCohesion[k]).c_str());
}

void F237F263(FILE* f) {
  for (int g = 1; g <= 9; ++g)
    if (!AtDefault(GroupDischarge[g])) std::fprintf(f, "F 237 %d %s\n", g, Real(GroupDischarge[g]).c_str());
  for (int g = 1; g <= 9; ++g)
    if (!AtDefault(GroupZeroGradient[g])) std::fprintf(f, "F 263 %d %d\n", g, GroupZeroGradient[g]);
}

// The plain lines from `from` to `to` (data-set numbers), in their order.
void PlainRange(FILE* f, int from, int to) {
  for (const Line& l : PlainLines()) {
    const int n = std::atoi(l.name + 2);
    if (n >= from && n <= to) Plain(f, l);
  }
}

}  // namespace

void WriteEarlyLines(FILE* f) {
  // The reference cell of G 6 is checked against the cells of F 65.
  if (Given({V(MaxCeller), V(MaxFlater), V(MaxPoints), V(MaxNested), V(MaxEdges)}))
    std::fprintf(f, "F 65 %d %d %d %d %d\n", MaxCeller, MaxFlater, MaxPoints, MaxNested, MaxEdges);
}

void WriteLateFLines(FILE* f) {
  F5(f);
  PlainRange(f, 3, 40);
  F41F42(f);
  PlainRange(f, 47, 48);
  F67(f);
  F50(f);
  F51F80(f);
  PlainRange(f, 52, 53);
  F56F270(f);
  F58(f);
  F60F110(f);
  PlainRange(f, 61, 62);
  F63(f);
  F64(f);
  PlainRange(f, 66, 78);
  F79(f);
  PlainRange(f, 81, 85);
  F86F94(f);
  PlainRange(f, 87, 91);
  F92F95(f);
  PlainRange(f, 93, 130);
  F131(f);
  PlainRange(f, 132, 199);
  F200(f);
  PlainRange(f, 201, 234);
  F235F245(f);
  F237F263(f);
  PlainRange(f, 236, 273);
}

void KeepLateDefaults() {
  for (const Line& l : PlainLines()) {
    for (const Slot& s : l.values) KeepDefault(s);
    for (const Slot& s : l.beside) KeepDefault(s);
  }
  for (const Slot& s : PairSlots()) KeepDefault(s);
  KeepDefault(F58Ints);
  KeepDefault(F58Values);
  KeepDefault(SizeCohesion);
  KeepDefault(GroupDischarge);
  KeepDefault(GroupZeroGradient);
}

}  // namespace telvo::control_new
