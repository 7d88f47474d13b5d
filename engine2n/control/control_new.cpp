// The settings file control.new: a fixed selection of data sets in a fixed
// order, some always, some only away from their reference values, the list
// data sets once per stored entry.
#include "control/control_new.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/run_options.h"
#include "control/value_scan.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

bool Outside(double v, double low, double high) { return v < low || v > high; }

// Six decimals lose small values (a time step of 1e-20 would be read back as
// 0 and refused, a diameter of 1.5e-6 m as 2e-6), so these are written with
// an exponent; the reader takes both forms.
std::string Real(double v) {
  char buf[64];
  const double a = std::fabs(v);
  std::snprintf(buf, sizeof buf, a > 0.0 && a < 1e-3 ? "%e" : "%lf", v);
  return buf;
}
const char* R(const std::string& s) { return s.c_str(); }

// The printable start of a text setting, padded with blanks to its width.
std::string PaddedText(const char* text, int width) {
  std::string s;
  for (int p = 0; p < width && IsPrintable(text[p]); ++p) s += text[p];
  s.resize(width, ' ');
  return s;
}

// The option letters as stored, with E (the outflow correction on all
// outflow cells) put in the first free place or cleared as the water-flow
// parameters dialog last left AllOutflowCorr; empty when there is nothing to
// write.
std::string RunOptionText() {
  std::string text = RunOptions[1] != 0 ? PaddedText(RunOptions + 1, 8) : std::string(8, ' ');
  // A letter an earlier F 7 gave is in force though the stored text of the
  // last one lacks it: it takes a blank, or a place that acts on nothing.
  for (const char letter : F7LettersInForce) {
    if (letter == 'E' || text.find(letter, 1) != std::string::npos) continue;
    size_t at = text.find(' ', 1);
    for (size_t p = 1; at == std::string::npos && p < text.size(); ++p)
      if (!std::strchr("BEPG", text[p])) at = p;
    if (at != std::string::npos) text[at] = letter;
  }
  const size_t e = text.find('E', 1);
  if (AllOutflowCorr == 1 && e == std::string::npos) {
    const size_t blank = text.find(' ', 1);
    if (blank != std::string::npos) text[blank] = 'E';
  } else if (AllOutflowCorr != 1 && e != std::string::npos) {
    text[e] = ' ';
  }
  return RunOptions[1] != 0 || AllOutflowCorr == 1 ? text : std::string();
}

void WriteFLines(FILE* f) {
  if (PrintLetter == 'C' || PrintLetter == 'D') std::fprintf(f, "F 1 %c\n", PrintLetter);
  // The run letters: no line when F 2 was not read.  The stored text begins
  // with the blank after the number.
  if (RunChoice[0] != 0) std::fprintf(f, "F 2%s        run choice\n", PaddedText(RunChoice, 20).c_str());
  if (Outside(F4First, 0.499, 0.501) || SedimentIterations != 500 || Outside(F4Third, 0.0099, 0.0101))
    std::fprintf(f, "F 4 %s %d %s    morphology data\n", R(Real(F4First)), SedimentIterations, R(Real(F4Third)));
  if (Outside(RijnCoef, 0.0149, 0.0151) || Outside(RijnExpT, 1.49, 1.51) || Outside(RijnExpD, 0.29, 0.31))
    std::fprintf(f, "F 6 %s %s %s\n", R(Real(RijnCoef)), R(Real(RijnExpT)), R(Real(RijnExpD)));
  if (const std::string options = RunOptionText(); !options.empty())
    std::fprintf(f, "F 7%s   run options\n", options.c_str());
  if (Outside(F8Value, 0.09, 0.11)) std::fprintf(f, "F 8 %s\n", R(Real(F8Value)));
  if (Outside(F9Value, 0.99, 1.01)) std::fprintf(f, "F 9 %s\n", R(Real(F9Value)));
  if (SedimentFormula != 'R') std::fprintf(f, "F 10 %c   sediment formula\n", SedimentFormula);
  if (Outside(SedimentDensity, 2.64, 2.66) || Outside(CriticalShields, 0.046, 0.048))
    std::fprintf(f, "F 11 %s %s\n", R(Real(SedimentDensity)), R(Real(CriticalShields)));
  if (Outside(F12Value, 0.99, 1.01)) std::fprintf(f, "F 12 %s\n", R(Real(F12Value)));
  std::fprintf(f, "F 16 %s   roughness in meters\n", R(Real(Roughness)));
  if (TimeStep > 1e-10) std::fprintf(f, "F 17 %s time step in seconds\n", R(Real(TimeStep)));
  if (Outside(RhieChowRelaxation, 0.99, 1.01))
    std::fprintf(f, "F 21 %s rhiechow relaxation\n", R(Real(RhieChowRelaxation)));
  if (F23Values[0] > 0)
    std::fprintf(f, "F 23 %s %s accellerated deposition\n", R(Real(F23Values[0])), R(Real(F23Values[1])));
  if (F7OptionP == 1)
    std::fprintf(f, "F 25 %s %s %s %s %d\n", R(Real(F25Values[0])), R(Real(F25Values[1])), R(Real(F25Values[2])),
                 R(Real(F25Values[3])), F25Fifth);
  if (Outside(BedSolidFraction, 0.499, 0.501)) std::fprintf(f, "F 26 %s\n", R(Real(BedSolidFraction)));
  if (F27Value == 1) std::fprintf(f, "F 27 1\n");
  bool allFlags = true;
  for (int b : BedConcFlags) allFlags = allFlags && b != 0;
  if (allFlags)
    std::fprintf(f, "F 30 %d %d %d %d %d %d\n", BedConcFlags[0], BedConcFlags[1], BedConcFlags[2], BedConcFlags[3],
                 BedConcFlags[4], BedConcFlags[5]);
  // The inner iterations are kept in a steady run too.
  if (TimeStep > 1e-20 || InnerIterMax != 1) std::fprintf(f, "F 33 %s %d\n", R(Real(TimeStep)), InnerIterMax);
  if (SurfaceAlgorithm != 0) std::fprintf(f, "F 36 %d\n", SurfaceAlgorithm);
  if (SedimentMode != 0) std::fprintf(f, "F 37 %d\n", SedimentMode);
  // Two switches of the water-flow parameters dialog.
  if (WallLawSides != 0) std::fprintf(f, "F 70 %d   wall laws on the sides\n", WallLawSides);
  if (BlockCorrection2 != 0) std::fprintf(f, "F 98 %d   block-correction method 2\n", BlockCorrection2);
}

void WriteGLines(FILE* f) {
  std::fprintf(f, "G 1 %d %d %d %d    grid and array sizes\n", NoGridLinesI, NoGridLinesJ, NoGridLinesK, NoSizes);
  std::fprintf(f, "G 3");
  for (int k = 1; k <= NoGridLinesK && k < 1000; ++k) std::fprintf(f, " %s", R(Real(VerticalDistribution[k])));
  std::fprintf(f, "  vertical grid distribution\n");
  if (RefDischargeGroup2 > 0)
    std::fprintf(f, "G 62 %d %d %d %d %s %s\n", RefCell, RefCell2, RefDischargeGroup, RefDischargeGroup2,
                 R(Real(SurfaceRelaxation)), R(Real(SurfaceUpdateResidual)));
  else if (RefCell > 0)
    std::fprintf(f, "G 6 %d %d %d %s %s\n", RefCell, RefCell2, RefDischargeGroup, R(Real(SurfaceRelaxation)),
                 R(Real(SurfaceUpdateResidual)));
  for (int n = 1; n <= NoG7Records && n <= MaxG7Records; ++n) {
    const G7Record& g = G7Records[n];
    std::fprintf(f, "G 7 %d %d %d %d %d %d %d %d %s %s %s %s\n", g.a[0], g.a[1], g.a[2], g.a[3], g.a[4], g.a[5],
                 g.a[6], g.a[7], R(Real(g.d[0])), R(Real(g.d[1])), R(Real(g.d[2])), R(Real(g.d[3])));
  }
  for (int n = 1; n <= NoInitValues && n <= MaxInitValues; ++n) {
    const InitValueRow& v = InitValues[n];
    std::fprintf(f, "G 18 %s %s %s %s %s %s\n", R(Real(v.U)), R(Real(v.V)), R(Real(v.W)), R(Real(v.P)),
                 R(Real(v.K)), R(Real(v.Eps)));
  }
  for (int n = 1; n <= NoG12Records && n <= MaxG12Records; ++n) {
    const G12Record& g = G12Records[n];
    std::fprintf(f, "G 12 %d", g.Group);
    for (int s = 1; s <= NoSizes && s <= 10; ++s) std::fprintf(f, " %s", R(Real(g.Conc[s])));
    std::fprintf(f, "\n");
  }
  for (int n = 1; n <= NoOutblocks && n <= MaxOutblocks; ++n) {
    const Outblock& o = Outblocks[n];
    std::fprintf(f, "G 13 %d %d %d %d %d %d %d\n", o.kind, o.i1, o.i2, o.j1, o.j2, o.k1, o.k2);
  }
}

void WritePSILines(FILE* f) {
  std::fprintf(f, "P 2 %s %s %s %s %s\n", R(Real(P2Values[0])), R(Real(P2Values[1])), R(Real(P2Values[2])),
               R(Real(P2Values[3])), R(Real(P2Values[4])));
  std::fprintf(f, "P 3 %d %d %d %d \n", ProfileCell, ProfileDirection, ViewLevel, ViewSedimentSize);
  for (int s = 1; s <= NoSizes && s <= 20; ++s)
    if (Diameter[s] > 1e-9) std::fprintf(f, "S %d %s %s\n", s, R(Real(Diameter[s])), R(Real(FallVelocity[s])));
  for (int s = 1; s <= NoSizes && s <= 20; ++s)
    if (Diameter[s] > 1e-9) std::fprintf(f, "I %d %s\n", s, R(Real(SizeInflowConc[s])));
}

void WriteWKLines(FILE* f) {
  std::fprintf(f, "W 1 %s %s %s\n", R(Real(Strickler)), R(Real(W1Second)), R(Real(InitialLevel)));
  std::fprintf(f, "W 2 %d", NoW2List);
  for (int p = 1; p <= NoW2List && p <= MaxW2List; ++p) std::fprintf(f, " %d", W2List[p]);
  std::fprintf(f, "\n");
  for (int n = 1; n <= MWallNo && n <= MaxMWalls; ++n) {
    const MWall& w = MWalls[n];
    std::fprintf(f, "W 4 %d %d %d %d %d %d %d\n", w.Dir, w.PosNeg, w.Node, w.A1, w.A2, w.B1, w.B2);
  }
  for (int n = 1; n <= NoMovePointCount && n < MaxMovePoints; ++n)
    std::fprintf(f, "W 6 %d %d\n", NoMovePointI[n], NoMovePointJ[n]);
  for (int n = 1; n <= NoAttractions && n <= MaxAttractions; ++n) {
    const Attraction& a = Attractions[n];
    std::fprintf(f, "W 7 %d %d %d %s %s\n", a.type, a.i, a.j, R(Real(a.coef1)), R(Real(a.coef2)));
  }
  std::fprintf(f, "K 1 %d %d\n", iterGlobalMax, IterLimit2);
  std::fprintf(f, "K 2 %d %d\n", K2First, SurfaceAfterConvergence);
  std::fprintf(f, "K 3 ");
  for (int e = 1; e <= 6; ++e) std::fprintf(f, "%s ", R(Real(Relax[e])));
  std::fprintf(f, "\n");
  const int* tables[3] = {SolverIterations, SolverMode, SOUFlag};
  for (int t = 0; t < 3; ++t) {
    std::fprintf(f, "K %d ", t + 4);
    for (int e = 1; e <= 6; ++e) std::fprintf(f, "%d ", tables[t][e]);
    std::fprintf(f, "\n");
  }
}

// The title from place 1 without its trailing blanks, padded to 30 places so
// that the second pass's 30-byte skip stays on this line.  No comment: it
// would become part of the title.
void WriteTitle(FILE* f) {
  if (TitleText[1] == 0) return;
  std::string title;
  for (int p = 1; p < TitleTextSize && TitleText[p] != 0; ++p) title += TitleText[p];
  while (!title.empty() && title.back() == ' ') title.pop_back();
  if (title.size() < 30) title.resize(30, ' ');
  std::fprintf(f, "T%s\n", title.c_str());
}

}  // namespace

bool WriteControlNew() {
  OutputFile out;
  FILE* f = OpenOutput(out, "control.new");
  if (!f) {
    SetMessageText("cannot open file 'control.new' (%s)", OutputOpenFailure());
    return false;
  }
  WriteTitle(f);
  WriteFLines(f);
  WriteGLines(f);
  WritePSILines(f);
  WriteWKLines(f);
  return CloseOutput(out);
}

}  // namespace telvo
