// The settings file control.new: the fixed selection of data sets in its
// fixed order, each written where its values differ from its reference or
// from the reader's defaults, the list data sets once per stored entry; then
// every other setting that differs from its default (control_new_late.cpp,
// control_new_tables.cpp), so that the file reads back into the same
// settings.
#include "control/control_new.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/control_new_lines.h"
#include "control/kread.h"
#include "control/run_options.h"
#include "control/value_scan.h"
#include "model/inflow_roughness.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

using control_new::AtDefault;
using control_new::KeepDefault;
using control_new::Real;

namespace {

bool Outside(double v, double low, double high) { return v < low || v > high; }

const char* R(const std::string& s) { return s.c_str(); }

// A text the reader took byte by byte (F 2, F 7): as stored, up to its end
// byte (the first that is not printable, which the reader stores too) or
// its full width, so that it is read back to the same bytes.  A line end
// ends the line; after another end byte the line goes on to its end.
std::string StoredText(const char* text, int width) {
  std::string s;
  for (int p = 0; p < width; ++p) {
    s += text[p];
    if (!IsPrintable((unsigned char)text[p])) return text[p] == '\n' ? s : s + " \n";
  }
  return s + "\n";
}

// The place of the end byte of a stored text, or its width.
size_t TextEnd(const std::string& text) {
  for (size_t p = 0; p < text.size(); ++p)
    if (!IsPrintable((unsigned char)text[p])) return p;
  return text.size();
}

// The option letters: the text of the last F 7 as stored, after a line with
// the letters that an earlier F 7 gave and that are still in force (they add
// up, and no other data set gives them).  The water-flow parameters dialog
// sets AllOutflowCorr: the letter E is put in the text's first free place,
// or blanked, where the letters no longer say what the dialog holds.
struct RunOptionLines {
  std::string earlier;  // "F 7 B\n", or ""
  std::string last;     // "F 7 E\n", or ""
};

RunOptionLines RunOptionText() {
  RunOptionLines lines;
  if (RunOptions[1] == 0) {
    if (AllOutflowCorr == 1) lines.last = "F 7 E         run options\n";
    return lines;
  }
  std::string text = StoredText(RunOptions + 1, 8);
  const size_t end = TextEnd(text);
  auto has = [&](char c) { return text.find(c) < end; };
  std::string earlier;
  for (const char c : F7LettersInForce) {
    if (has(c) || (c == 'E' && AllOutflowCorr != 1)) continue;
    // The last text's P or G is read after the earlier ones and wins.
    if ((c == 'P' || c == 'G') && (has('P') || has('G'))) continue;
    earlier += c;
  }
  const bool e = has('E') || earlier.find('E') != std::string::npos;
  if (AllOutflowCorr == 1 && !e) {
    const size_t blank = text.find(' ', 1);
    if (blank < end)
      text[blank] = 'E';
    else if (end < 8)
      text.insert(end, 1, 'E');
  } else if (AllOutflowCorr != 1) {
    for (size_t p = 0; p < end; ++p)
      if (text[p] == 'E') text[p] = ' ';
  }
  // The earlier letters fill the eight places F 7 reads, so that the note
  // after them is no part of its text.
  if (!earlier.empty())
    lines.earlier = control_new::ReplacedBelow("F 7 " + earlier + std::string(earlier.size() < 7 ? 7 - earlier.size() : 0, ' '),
                                               "its letters stay in force") +
                    "\n";
  lines.last = "F 7" + text;
  return lines;
}

// The bed-slope variant that the F 7 lines written give.
int SlopeMethodOfLines(const RunOptionLines& lines) {
  for (const std::string* l : {&lines.earlier, &lines.last}) {
    const std::string t = l->size() > 3 ? l->substr(3) : "";
    if (t.find('B') < TextEnd(t)) return 1;
  }
  return 0;
}

// The roughness as the reader left it.
double RoughnessRead = -2.0;

// The roughness to write: the flow's start turns a negative one (the
// Strickler coefficient's of W 1) into metres, and one not above 1e-5 m into
// that, in place; where that is all that changed, what the file gave, so
// that the roughness read back still follows W 1 as the file's did.  A
// roughness set since (the water-flow parameters dialog) is written as it
// is.
double RoughnessToWrite() {
  if (Roughness != RoughnessRead && Roughness == BedRoughness(RoughnessRead, Strickler)) return RoughnessRead;
  return Roughness;
}

// F 16 sets the roughness of the inflow profile (F 202) to its own: written
// where a roughness differs from its default, or where the profile's is the
// roughness and only F 16 gives it (a negative one).
bool RoughnessLineNeeded(double r) {
  return !AtDefault(Roughness, r) || (LogInflowRoughness == r && !AtDefault(LogInflowRoughness));
}

// What the F 16 line leaves in the profile's roughness is what it holds.
bool ProfileRoughnessLeft(double r) {
  return RoughnessLineNeeded(r) ? LogInflowRoughness == r : AtDefault(LogInflowRoughness);
}

// A mode of F 202 given before the F 16 that set the profile's roughness to a
// negative one: its line stands before F 16, which replaces its roughness
// (F 202 takes no negative roughness).  A roughness not below 0 F 202 gives
// after F 16, as the same value.
bool ProfileModeBeforeRoughness(double r) {
  return RoughnessLineNeeded(r) && LogInflowRoughness == r && r < 0 && !AtDefault(LogInflowMode);
}

void WriteFLines(FILE* f) {
  if (PrintLetter == 'C' || PrintLetter == 'D' || !AtDefault(PrintLetter)) std::fprintf(f, "F 1 %c\n", PrintLetter);
  // The run letters: no line when F 2 was not read.
  if (RunChoice[0] != 0) std::fprintf(f, "F 2%s", StoredText(RunChoice, 20).c_str());
  if (Outside(F4First, 0.499, 0.501) || SedimentIterations != 500 || Outside(F4Third, 0.0099, 0.0101) ||
      !AtDefault(F4First) || !AtDefault(SedimentIterations) || !AtDefault(F4Third))
    std::fprintf(f, "F 4 %s %d %s    morphology data\n", R(Real(F4First)), SedimentIterations, R(Real(F4Third)));
  if (Outside(RijnCoef, 0.0149, 0.0151) || Outside(RijnExpT, 1.49, 1.51) || Outside(RijnExpD, 0.29, 0.31) ||
      !AtDefault(RijnCoef) || !AtDefault(RijnExpT) || !AtDefault(RijnExpD))
    std::fprintf(f, "F 6 %s %s %s\n", R(Real(RijnCoef)), R(Real(RijnExpT)), R(Real(RijnExpD)));
  const RunOptionLines options = RunOptionText();
  std::fprintf(f, "%s%s", options.earlier.c_str(), options.last.c_str());
  if (Outside(F8Value, 0.09, 0.11) || !AtDefault(F8Value)) std::fprintf(f, "F 8 %s\n", R(Real(F8Value)));
  if (Outside(F9Value, 0.99, 1.01) || !AtDefault(F9Value)) std::fprintf(f, "F 9 %s\n", R(Real(F9Value)));
  if (SedimentFormula != 'R') std::fprintf(f, "F 10 %c   sediment formula\n", SedimentFormula);
  if (Outside(SedimentDensity, 2.64, 2.66) || Outside(CriticalShields, 0.046, 0.048) || !AtDefault(SedimentDensity) ||
      !AtDefault(CriticalShields))
    std::fprintf(f, "F 11 %s %s\n", R(Real(SedimentDensity)), R(Real(CriticalShields)));
  if (Outside(F12Value, 0.99, 1.01) || !AtDefault(F12Value)) std::fprintf(f, "F 12 %s\n", R(Real(F12Value)));
  const double roughness = RoughnessToWrite();
  if (RoughnessLineNeeded(roughness)) std::fprintf(f, "F 16 %s   roughness in meters\n", R(Real(roughness)));
  if (TimeStep > 1e-10) std::fprintf(f, "F 17 %s time step in seconds\n", R(Real(TimeStep)));
  if (Outside(RhieChowRelaxation, 0.99, 1.01) || !AtDefault(RhieChowRelaxation))
    std::fprintf(f, "F 21 %s rhiechow relaxation\n", R(Real(RhieChowRelaxation)));
  if (F23Values[0] > 0 || !AtDefault(F23Values))
    std::fprintf(f, "F 23 %s %s accellerated deposition\n", R(Real(F23Values[0])), R(Real(F23Values[1])));
  // F 25 holds the two values of F 22 too.
  if (F7OptionP == 1 || !AtDefault(F25Values) || !AtDefault(F25Fifth))
    std::fprintf(f, "F 25 %s %s %s %s %d\n", R(Real(F25Values[0])), R(Real(F25Values[1])), R(Real(F25Values[2])),
                 R(Real(F25Values[3])), F25Fifth);
  if (Outside(BedSolidFraction, 0.499, 0.501) || !AtDefault(BedSolidFraction))
    std::fprintf(f, "F 26 %s\n", R(Real(BedSolidFraction)));
  if (F27Value != 0) std::fprintf(f, "F 27 %d\n", F27Value);
  bool allFlags = true;
  for (int b : BedConcFlags) allFlags = allFlags && b != 0;
  if (allFlags || !AtDefault(BedConcFlags))
    std::fprintf(f, "F 30 %d %d %d %d %d %d\n", BedConcFlags[0], BedConcFlags[1], BedConcFlags[2], BedConcFlags[3],
                 BedConcFlags[4], BedConcFlags[5]);
  // The inner iterations are kept in a steady run too.
  if (TimeStep > 1e-20 || InnerIterMax != 1) std::fprintf(f, "F 33 %s %d\n", R(Real(TimeStep)), InnerIterMax);
  if (SurfaceAlgorithm != 0) std::fprintf(f, "F 36 %d\n", SurfaceAlgorithm);
  if (SedimentMode != 0) std::fprintf(f, "F 37 %d\n", SedimentMode);
  // Two switches of the water-flow parameters dialog.
  if (WallLawSides != 0) std::fprintf(f, "F 70 %d   wall laws on the sides\n", WallLawSides);
  if (BlockCorrection2 != 0) std::fprintf(f, "F 98 %d   block-correction method 2\n", BlockCorrection2);
  // The values the lines above set beside their own, where the settings
  // hold others: F 7 B the bed-slope variant, F 36 the bottom condition and
  // the pressure-correction option.
  if (SlopeMethod != SlopeMethodOfLines(options)) std::fprintf(f, "F 182 %d\n", SlopeMethod);
  const bool ownBed = SurfaceAlgorithm == 1 || (SurfaceAlgorithm >= 11 && SurfaceAlgorithm <= 17);
  if (ownBed ? WBedCondition != 1 : !AtDefault(WBedCondition)) std::fprintf(f, "F 181 %d\n", WBedCondition);
  if (SurfaceAlgorithm == 11 ? F157Mode != 30 : !AtDefault(F157Mode)) std::fprintf(f, "F 157 %d\n", F157Mode);
  // The profile's roughness and mode where F 16 does not leave them.
  if (!ProfileModeBeforeRoughness(roughness) && (!AtDefault(LogInflowMode) || !ProfileRoughnessLeft(roughness)))
    std::fprintf(f, "F 202 %d %s\n", LogInflowMode, R(Real(LogInflowRoughness)));
}

// W 1 where the file gave one or its values are not the defaults: without
// it, the level range of geodata gives the initial level and the levels of
// the grid lines again when the file is read, so that they follow geodata
// as they did (a W 1 written would hold them at the range of today's file).
bool W1Needed() {
  return W1DataSetRead || !AtDefault(Strickler) || !AtDefault(W1Second) ||
         (!LevelsFromGeodata && !AtDefault(InitialLevel));
}

void WriteGLines(FILE* f) {
  std::fprintf(f, "G 1 %d %d %d %d    grid and array sizes\n", NoGridLinesI, NoGridLinesJ, NoGridLinesK, NoSizes);
  // The default levels, tenths made by multiplying, cannot all be written
  // in six decimals: a file without G 3 gives them.  Levels that geodata
  // gave follow it (see W1Needed).
  if (!AtDefault(VerticalDistribution) && !(LevelsFromGeodata && !W1Needed())) {
    std::fprintf(f, "G 3");
    for (int k = 1; k <= NoGridLinesK && k < 1000; ++k) std::fprintf(f, " %s", R(Real(VerticalDistribution[k])));
    std::fprintf(f, "  vertical grid distribution\n");
  }
  if (RefDischargeGroup2 > 0)
    std::fprintf(f, "G 62 %d %d %d %d %s %s\n", RefCell, RefCell2, RefDischargeGroup, RefDischargeGroup2,
                 R(Real(SurfaceRelaxation)), R(Real(SurfaceUpdateResidual)));
  else if (RefCell > 0 || !AtDefault(RefCell2) || !AtDefault(RefDischargeGroup) || !AtDefault(SurfaceRelaxation) ||
           !AtDefault(SurfaceUpdateResidual))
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
  auto sLine = [f](int s, double d, bool replaced) {
    const std::string line = "S " + std::to_string(s) + " " + Real(d) + " " + Real(FallVelocity[s]);
    std::fprintf(f, "%s\n", replaced ? control_new::ReplacedBelow(line, "a coarser size before a finer one").c_str()
                                     : line.c_str());
  };
  if (!control_new::SizesOutOfOrder()) {
    for (int s = 1; s <= NoSizes && s <= 20; ++s)
      if (Diameter[s] > 1e-9) sLine(s, Diameter[s], false);
    return;
  }
  // The reader takes the coarsest first: each size with the largest diameter
  // of it and the finer ones, then, from the finest up, the sizes whose own
  // is smaller (the size before still holds at least its largest).
  const int last = std::min(NoSizes + 1, 20);
  double most[21] = {};
  for (int s = last; s >= 1; --s) most[s] = std::max(s < last ? most[s + 1] : 0.0, Diameter[s]);
  for (int s = 1; s <= last; ++s)
    if (most[s] != Diameter[s] || !control_new::AtDefault(Diameter[s]) || !control_new::AtDefault(FallVelocity[s]))
      sLine(s, most[s], most[s] != Diameter[s]);
  for (int s = last; s >= 1; --s)
    if (most[s] != Diameter[s]) sLine(s, Diameter[s], false);
}

void WriteWKLines(FILE* f) {
  if (W1Needed()) std::fprintf(f, "W 1 %s %s %s\n", R(Real(Strickler)), R(Real(W1Second)), R(Real(InitialLevel)));
  // Places after the count that an earlier, longer W 2 left are given by a
  // line of that length first, its first places 1 (the list rises).
  const int stored = control_new::StoredUpTo(NoW2List, MaxW2List, [](int p) { return !AtDefault(W2List[p]); });
  control_new::CountedLines(f, NoW2List, stored, control_new::kValuesPastCount, [](int count) {
    const int ones = count > NoW2List ? NoW2List : 0;
    std::string s = "W 2 " + std::to_string(count);
    for (int p = 1; p <= count && p <= MaxW2List; ++p) s += " " + std::to_string(p <= ones ? 1 : W2List[p]);
    return s;
  });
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

// The title as stored, from place 1 up to the blank the reader put in place
// of the byte that ended it; no comment, it would become part of the title.
void WriteTitle(FILE* f) {
  if (TitleText[1] == 0) return;
  int last = TitleTextSize - 1;
  while (last > 1 && TitleText[last] == 0) --last;
  std::string title(TitleText + 1, (size_t)(last - 1));
  // A title of the full 69 places: its 69th is read from the file and made
  // a blank.
  if (last == 69) title += ' ';
  std::fprintf(f, "T%s\n", title.c_str());
}

}  // namespace

namespace control_new {

// A size finer in number but coarser than the one before (an S of a
// coarser size given again below it): the reader refuses such an S line
// where it stands in order.
bool SizesOutOfOrder() {
  for (int s = 2; s <= NoSizes + 1 && s <= 20; ++s)
    if (Diameter[s] > Diameter[s - 1]) return true;
  return false;
}

}  // namespace control_new

void KeepSettingsAsRead() { RoughnessRead = Roughness; }

void KeepSettingDefaults() {
  KeepDefault(PrintLetter);
  KeepDefault(F4First);
  KeepDefault(SedimentIterations);
  KeepDefault(F4Third);
  KeepDefault(RijnCoef);
  KeepDefault(RijnExpT);
  KeepDefault(RijnExpD);
  KeepDefault(F8Value);
  KeepDefault(F9Value);
  KeepDefault(SedimentDensity);
  KeepDefault(CriticalShields);
  KeepDefault(F12Value);
  KeepDefault(Roughness);
  KeepDefault(LogInflowRoughness);
  KeepDefault(LogInflowMode);
  KeepDefault(RhieChowRelaxation);
  KeepDefault(F23Values);
  KeepDefault(F25Values);
  KeepDefault(F25Fifth);
  KeepDefault(BedSolidFraction);
  KeepDefault(BedConcFlags);
  KeepDefault(WBedCondition);
  KeepDefault(F157Mode);
  KeepDefault(RefCell2);
  KeepDefault(RefDischargeGroup);
  KeepDefault(SurfaceRelaxation);
  KeepDefault(SurfaceUpdateResidual);
  KeepDefault(W2List);
  KeepDefault(VerticalDistribution);
  KeepDefault(Strickler);
  KeepDefault(W1Second);
  KeepDefault(InitialLevel);
  control_new::KeepLateDefaults();
  control_new::KeepTableDefaults();
}

bool WriteControlNew() {
  OutputFile out;
  FILE* f = OpenOutput(out, "control.new");
  if (!f) {
    SetMessageText("cannot open file 'control.new' (%s)", OutputOpenFailure());
    return false;
  }
  WriteTitle(f);
  control_new::WriteEarlyLines(f);
  if (ProfileModeBeforeRoughness(RoughnessToWrite()))
    std::fprintf(f, "%s\n",
                 control_new::ReplacedBelow("F 202 " + std::to_string(LogInflowMode) + " 0",
                                            "its roughness only, by the negative roughness").c_str());
  WriteFLines(f);
  WriteGLines(f);
  WritePSILines(f);
  WriteWKLines(f);
  control_new::WriteLateFLines(f);
  control_new::WriteLateTableLines(f);
  control_new::WriteBLines(f);
  return CloseOutput(out);
}

}  // namespace telvo
