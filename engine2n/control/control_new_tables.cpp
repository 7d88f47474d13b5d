// control.new: the G, P and single-letter data sets outside the fixed
// selection, and the blocked areas of the second pass.  Tables of records
// are written row by row in their order; a data set with a count and a list
// is written where it differs from its default, after a longer line of the
// same data set where an earlier one left values past the count (they stay
// stored, and a reader may take them).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "control/control_new_lines.h"
#include "control/kept_as_given.h"
#include "control/qdata.h"
#include "model/model.h"
#include "model/vertical_damping.h"

namespace telvo::control_new {

namespace {

std::string Join(const std::vector<std::string>& values) {
  std::string s;
  for (const std::string& v : values) s += " " + v;
  return s;
}

// G 25 and G 26: a count and a flag per block from block 1, at most `most`.
void BlockFlags(FILE* f, const char* name, const int& count, const int (&flags)[100], int most, const char* stays) {
  if (AtDefault(count) && AtDefault(flags)) return;
  const int stored = StoredUpTo(count, most, [&flags](int p) { return !AtDefault(flags[p]); });
  CountedLines(f, count, stored, stays, [name, &flags](int n) {
    std::string s = std::string(name) + " " + std::to_string(n);
    for (int m = 1; m <= n && m < 100; ++m) s += " " + std::to_string(flags[m]);
    return s;
  });
}

// The water temperature starts from a G 41 0 (written after G 40), which is
// laid over G 40's profile: then the G 40 line says so.
bool G41StartLaidOver() {
  if (WaterTemperature != 1 || NoWq < 1 || WqInitMode != 0) return false;
  for (int s = 0; s < NoProfileSets && s < MaxProfileSets; ++s)
    if (ProfileSetKey[s] == 0) return true;
  return false;
}

std::string G40Leaves() {
  return std::string("the start profile below is laid over it") +
         (StartProfileDampsVerticalVelocity() ? ", and it still switches on the damping of vertical motion" : "");
}

void WriteG(FILE* f) {
  if (!AtDefault(G2Area)) std::fprintf(f, "G 2 %d %d %d %d\n", G2Area[0], G2Area[1], G2Area[2], G2Area[3]);
  const G45Values& g = G45;
  std::string values;
  for (int s = 1; s <= NoSizes && s <= 10; ++s) values += " " + Real(g.Value[s]);
  // G 4 gives the first indexes of the area and a value per size, G 5 both
  // indexes, the first not above the second: a G 4 after it gives the first
  // indexes beyond them.
  if (!AtDefault(G45)) {
    const bool second = !AtDefault(g.i2) || !AtDefault(g.j2) || !AtDefault(g.k2);
    const int i1 = std::min(g.i1, g.i2), j1 = std::min(g.j1, g.j2), k1 = std::min(g.k1, g.k2);
    const bool first = !second || i1 != g.i1 || j1 != g.j1 || k1 != g.k1;
    if (second) {
      const std::string line = "G 5" + Join({std::to_string(i1), std::to_string(g.i2), std::to_string(j1),
                                             std::to_string(g.j2), std::to_string(k1), std::to_string(g.k2)}) +
                               values;
      std::fprintf(f, "%s\n", first ? ReplacedBelow(line, "its second indexes stay").c_str() : line.c_str());
    }
    if (first) std::fprintf(f, "G 4 %d %d %d%s\n", g.i1, g.j1, g.k1, values.c_str());
  }
  if (!AtDefault(G9Value)) std::fprintf(f, "G 9 %d\n", G9Value);
  // G 10 gives the second value 2.0, G 11 any.
  for (int n = 1; n <= NoG10Records && n <= MaxG10Records; ++n) {
    const G10Record& r = G10Records[n];
    const std::string area = Join({std::to_string(r.i1), std::to_string(r.i2), std::to_string(r.j1),
                                   std::to_string(r.j2), std::to_string(r.k1), std::to_string(r.k2), Real(r.v1)});
    if (r.v2 == 2.0)
      std::fprintf(f, "G 10%s\n", area.c_str());
    else
      std::fprintf(f, "G 11%s %s\n", area.c_str(), Real(r.v2).c_str());
  }
  for (int n = 1; n <= NoG14Records && n <= MaxG14Records; ++n) {
    const G14Record& r = G14Records[n];
    std::fprintf(f, "G 14 %d %d %d %d\n", r.a, r.i, r.j, r.k);
  }
  // G 24: the reader skips up to ten blanks before a letter.
  if (!AtDefault(NoExtraVars) || !AtDefault(ExtraVars)) {
    const int stored = StoredUpTo(NoExtraVars, MaxExtraVars - 1, [](int p) {
      return !AtDefault(ExtraVars[p - 1]);
    });
    CountedLines(f, NoExtraVars, stored, kValuesPastCount, [](int n) {
      std::string s = "G 24 " + std::to_string(n);
      for (int m = 0; m < n && m < MaxExtraVars; ++m) {
        const ExtraVar& x = ExtraVars[m];
        s += x.Letter == ' ' ? std::string(10, ' ') : std::string(" ") + x.Letter;
        s += " " + std::to_string(x.Level) + " " + std::to_string(x.Size);
      }
      return s;
    });
  }
  BlockFlags(f, "G 25", NoG25Blocks, G25BlockFlags, 99, kValuesPastCount);
  // The run reads the flags of G 26 past its count.
  BlockFlags(f, "G 26", NoG26Blocks, BlockSurfaceFlags, 90,
             "its flags past the count of the line below stay in force");
  if (!AtDefault(NoWqProfile) || !AtDefault(WqProfile)) {
    const int stored = StoredUpTo(NoWqProfile, MaxWqProfile, [](int p) { return !AtDefault(WqProfile[p]); });
    auto line = [](int n) {
      std::string s = "G 40 " + std::to_string(n);
      for (int p = 1; p <= n && p <= MaxWqProfile; ++p) s += " " + Real(WqProfile[p].Level) + " " + Real(WqProfile[p].Value);
      return s;
    };
    if (stored > NoWqProfile) std::fprintf(f, "%s\n", ReplacedBelow(line(stored), kValuesPastCount).c_str());
    std::fprintf(f, "%s\n", G41StartLaidOver() ? ReplacedBelow(line(NoWqProfile), G40Leaves()).c_str()
                                                : line(NoWqProfile).c_str());
  }
  for (int s = 0; s < NoProfileSets && s < MaxProfileSets; ++s) {
    std::fprintf(f, "G 41 %d %d", ProfileSetKey[s], ProfileSetCount[s]);
    for (int p = 0; p < ProfileSetCount[s] && p < 49; ++p)
      std::fprintf(f, " %s %s", Real(G41Table[s][p].Level).c_str(), Real(G41Table[s][p].Value).c_str());
    std::fprintf(f, "\n");
  }
  for (int n = 0; n < NoG42Pairs && n < MaxG42Pairs; ++n) std::fprintf(f, "G 42 %d %d\n", G42Pairs[n][0], G42Pairs[n][1]);
  if (!AtDefault(ParallelRegionSwitch)) {
    std::fprintf(f, "G 50");
    for (int v : ParallelRegionSwitch) std::fprintf(f, " %d", v);
    std::fprintf(f, "\n");
  }
}

std::string PListLine(const char* name, const PList& l, int n) {
  std::string s = std::string(name) + " " + std::to_string(l.a) + " " + std::to_string(n);
  for (int p = 1; p <= n && p <= 50; ++p) s += " " + std::to_string(l.v[p]);
  return s;
}

void WriteP(FILE* f) {
  if (!AtDefault(ViewVariable)) std::fprintf(f, "P 4 %c\n", ViewVariable);
  if (!AtDefault(P5Value)) std::fprintf(f, "P 5 %d\n", P5Value);
  if (!AtDefault(P6Values) || !AtDefault(P6Flag))
    std::fprintf(f, "P 6 %s %s\n", Real(P6Values[0]).c_str(), Real(P6Values[1]).c_str());
  if (!AtDefault(P7Letter)) std::fprintf(f, "P 7 %c\n", P7Letter);
  const int* ints[4] = {&LevelFromTop, &NumberedConcFiles, &NumberedResults, &WqAmountReport};
  for (int k = 0; k < 4; ++k)
    if (!AtDefault(*ints[k])) std::fprintf(f, "P %d %d\n", 8 + k, *ints[k]);
  const std::pair<const char*, const PList*> lists[2] = {{"P 12", &P12List}, {"P 13", &P13List}};
  for (const auto& list : lists) {
    const char* name = list.first;
    const PList* l = list.second;
    if (AtDefault(*l)) continue;
    const int stored = StoredUpTo(l->n, 50, [l](int p) { return !AtDefault(l->v[p]); });
    CountedLines(f, l->n, stored, kValuesPastCount, [name, l](int n) { return PListLine(name, *l, n); });
  }
  if (!AtDefault(P14Value)) std::fprintf(f, "P 14 %s\n", Real(P14Value).c_str());
  if (!AtDefault(DebugDumpIter)) std::fprintf(f, "P 15 %d\n", DebugDumpIter);
  if (!AtDefault(PlotIfirst) || !AtDefault(PlotIlast) || !AtDefault(PlotJfirst) || !AtDefault(PlotJlast))
    std::fprintf(f, "P 16 %d %d %d %d\n", PlotIfirst, PlotIlast, PlotJfirst, PlotJlast);
}

// M data sets are numbered in reading order (the columns of `timei`): each
// number has its line, and a number that a later M for the same group and
// row took over is given by a line for that group and row, which the later
// one then replaces (and which says so).
void WriteM(FILE* f) {
  for (int i = 0; i < NoM; ++i) {
    int g = -1, x = -1, after = -1;
    for (int r = 0; r < 10; ++r)
      for (int c = 0; c < 20; ++c) {
        if (MIndex[r][c] == i) g = r, x = c;
        if (MIndex[r][c] > i && (after < 0 || MIndex[r][c] < MIndex[after / 20][after % 20])) after = r * 20 + c;
      }
    if (g < 0 && after >= 0) g = after / 20, x = after % 20;
    if (g < 0) continue;
    const std::string line = "M " + std::to_string(g) + " " + std::to_string(x) + " " + Real(MValue[g][x]);
    std::fprintf(f, "%s\n",
                 MIndex[g][x] == i ? line.c_str() : ReplacedBelow(line, "its place in the rows of timei stays").c_str());
  }
}

// N: one line per fraction of set 0 that differs from its default, and as
// many again as the data sets that gave them were (their count tells that
// N data sets were given).
void WriteN(FILE* f) {
  std::vector<int> sizes;
  for (int j = 0; j < 20; ++j)
    if (!AtDefault(Nfractions[0][j])) sizes.push_back(j);
  if (sizes.empty() && NoNDataSets > 0) sizes.push_back(1);
  const int lines = std::max((int)sizes.size(), NoNDataSets);
  for (int n = 0; n < lines; ++n) {
    const int j = sizes[std::min(n, (int)sizes.size() - 1)];
    const std::string line = "N 0 " + std::to_string(j) + " " + Real(Nfractions[0][j]);
    // The last size is given again up to the count.
    const bool again = j == sizes.back() && n < lines - 1;
    std::fprintf(f, "%s\n", again ? ReplacedBelow(line, "it counts among the data sets of its letter").c_str()
                                  : line.c_str());
  }
}

// Sizes the fixed S lines leave out: without a diameter, the size after the
// last.  The I values the file gave (each I line is said to be unused, so a
// value at its default has none).
void WriteSI(FILE* f) {
  auto fixed = [](int s) { return s >= 1 && s <= NoSizes && s <= 20 && Diameter[s] > 1e-9; };
  for (int s = 1; s <= NoSizes + 1 && s <= 20 && !SizesOutOfOrder(); ++s)
    if (!fixed(s) && (!AtDefault(Diameter[s]) || !AtDefault(FallVelocity[s])))
      std::fprintf(f, "S %d %s %s\n", s, Real(Diameter[s]).c_str(), Real(FallVelocity[s]).c_str());
  for (int s = 0; s <= NoSizes && s <= 20; ++s)
    if (!AtDefault(SizeInflowConc[s])) std::fprintf(f, "I %d %s\n", s, Real(SizeInflowConc[s]).c_str());
}

void WriteLH(FILE* f) {
  if (!AtDefault(NoContours) || !AtDefault(ContourValues)) {
    const int stored = StoredUpTo(NoContours, 20, [](int p) { return !AtDefault(ContourValues[p - 1]); });
    CountedLines(f, NoContours, stored, kValuesPastCount, [](int n) {
      std::string s = "L " + std::to_string(n);
      for (int p = 0; p < n && p < 20; ++p) s += " " + Real(ContourValues[p]);
      return s;
    });
  }
  for (int t = 0; t < NoHTables; ++t) {
    const HTable& h = HTables[t];
    if (AtDefault(h)) continue;
    const int stored = StoredUpTo(h.Count, 20, [&h](int p) {
      return !AtDefault(h.X[p - 1]) || !AtDefault(h.A[p - 1]) || !AtDefault(h.B[p - 1]);
    });
    CountedLines(f, h.Count, stored, kValuesPastCount, [t, &h](int n) {
      std::string s = "H " + std::to_string(t) + " " + std::to_string(n);
      for (int p = 0; p < n && p < 21; ++p)
        s += " " + Real(h.X[p]) + " " + std::to_string(h.A[p]) + " " + std::to_string(h.B[p]);
      return s;
    });
  }
}

// Q 0 k: the names; F 67 1 (written before) named constituent 0 already.
// Then the process records in their order.
void WriteQ(FILE* f) {
  for (int k = 0; k < 10 && k < NoWq; ++k) {
    char left[WqNameSize] = {};
    const bool temperature = k == 0 && (WaterTemperature == 1 || NamedTemperature());
    if (temperature) std::snprintf(left, sizeof left, "%s", kTemperatureName);
    const bool differs = temperature ? std::memcmp(left, WqNames[k], WqNameSize) != 0 : !AtDefault(WqNames[k]);
    const std::string name(WqNames[k], strnlen(WqNames[k], WqNameSize));
    if (differs && !name.empty() && name.find(' ') == std::string::npos) std::fprintf(f, "Q 0 %d %s\n", k, name.c_str());
  }
  for (int q = 0; q < NoQ && q < MaxQRecords; ++q) {
    const QRecord& r = QRecords[q];
    int ints = 0, reals = 0;
    if (!QRecordShape(r.Code, ints, reals)) continue;
    const int is[6] = {r.I1, r.I2, r.I3, r.I4, r.I5, r.I6};
    const double rs[10] = {r.R1, r.R2, r.R3, r.R4, r.R5, r.R6, r.R7, r.R8, r.R9, r.R10};
    std::string s = "Q " + std::to_string(r.Code) + " " + std::to_string(r.Component);
    for (int a = 0; a < ints && a < 6; ++a) s += " " + std::to_string(is[a]);
    for (int a = 0; a < reals && a < 10; ++a) s += " " + Real(rs[a]);
    std::fprintf(f, "%s\n", s.c_str());
  }
}

}  // namespace

void WriteLateTableLines(FILE* f) {
  WriteG(f);
  WriteP(f);
  WriteLH(f);
  WriteM(f);
  WriteN(f);
  WriteSI(f);
  WriteQ(f);
}

// The second pass reads a B wherever it stands, but skips 30 bytes after a
// T and 10 after F 2 and F 7: a line of small letters longer than that
// keeps a capital of the lines above from reaching the B lines.
void WriteBLines(FILE* f) {
  if (NoBlockAreas <= 0) return;
  std::fprintf(f, "blocked areas, read in the second pass of the file:\n");
  for (int n = 1; n <= NoBlockAreas && n <= MaxBlockAreas; ++n) {
    const BlockArea& a = BlockAreas[n];
    std::fprintf(f, "B %d %d %d %d %d\n", a.b, a.i1, a.i2, a.j1, a.j2);
  }
}

void KeepTableDefaults() {
  KeepDefault(G2Area);
  KeepDefault(G45);
  KeepDefault(G9Value);
  KeepDefault(NoExtraVars);
  KeepDefault(ExtraVars);
  KeepDefault(NoG25Blocks);
  KeepDefault(G25BlockFlags);
  KeepDefault(NoG26Blocks);
  KeepDefault(BlockSurfaceFlags);
  KeepDefault(NoWqProfile);
  KeepDefault(WqProfile);
  KeepDefault(ParallelRegionSwitch);
  KeepDefault(ViewVariable);
  KeepDefault(P5Value);
  KeepDefault(P6Values);
  KeepDefault(P6Flag);
  KeepDefault(P7Letter);
  KeepDefault(LevelFromTop);
  KeepDefault(NumberedConcFiles);
  KeepDefault(NumberedResults);
  KeepDefault(WqAmountReport);
  KeepDefault(P12List);
  KeepDefault(P13List);
  KeepDefault(P14Value);
  KeepDefault(DebugDumpIter);
  KeepDefault(PlotIfirst);
  KeepDefault(PlotIlast);
  KeepDefault(PlotJfirst);
  KeepDefault(PlotJlast);
  KeepDefault(NoContours);
  KeepDefault(ContourValues);
  KeepDefault(Nfractions);
  KeepDefault(Diameter);
  KeepDefault(FallVelocity);
  KeepDefault(SizeInflowConc);
  KeepDefault(HTables);
  KeepDefault(WqNames);
}

}  // namespace telvo::control_new
