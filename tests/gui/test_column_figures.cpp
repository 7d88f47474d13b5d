// The figures of a whole column (Reynolds number, Froude number,
// Roughness/Depth) are figures of the depth the views show.  A sediment run
// moves the bed, rebuilding the cells on it, and writes the flow over it to
// `result` and the bed to `bedres.t`.  Read back with "F 2 UR" and that file
// as `bedres` onto the cells of the grid file written before the run, the
// Depth and Bed level views show the file's levels and the flow is the
// run's, while the cells stand on the old bed: the figures took their depth
// from the cells, so a trench dug by the run showed the Reynolds number of
// the depth before it.  They now take the depth of the grid levels where the
// cells' heights do not add up to it, and equal the figures the run wrote
// for its own cells, in the Map, the Text view and the exports alike; the
// Profile and the ContourProfile, which draw the cells where they stand, say
// that they stand on other levels than those shown.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/extra_var_values.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/map_values.h"
#include "gui/plots/section_geometry.h"
#include "model/model.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The letters whose value is the whole column's, read at its bottom cell,
// that take a depth or heights (D, a mean weighted by the cells' heights,
// takes them in proportion only, and is the run's already).  The others of
// the kind take none: B and C the angle between two velocities, i a count of
// cells, J the largest k, x a stencil of constituent values, l and L
// bed-layer thicknesses.
constexpr char kDepthLetters[] = {'A', 'F', 'h', 'D'};
constexpr int kLetters = (int)sizeof kDepthLetters;

// `text`'s line that begins with `start` replaced by `line` (appended when
// none does).
std::string WithLine(const std::string& text, const std::string& start, const std::string& line) {
  std::istringstream in(text);
  std::string out, l;
  bool replaced = false;
  while (std::getline(in, l)) {
    if (!replaced && l.rfind(start, 0) == 0) {
      out += line + "\n";
      replaced = true;
    } else {
      out += l + "\n";
    }
  }
  return replaced ? out : out + line + "\n";
}

// The channel with a bed of one sand, its cells following the bed and
// every column taking all levels (the cell count stays as the bed moves).
std::string SedimentControl(const std::string& letters) {
  std::string control = ReadFile(TELVO2_SOURCE_DIR "/examples/channel/control");
  control = WithLine(control, "F 2 ", "F 2 " + letters);
  control = WithLine(control, "K 1 ", "K 1 1 50000");
  return control + "F 37 1\nF 64 11\nF 192 4.0\nF 90 1\nF 255 2\nF 33 10 3\nS 1 0.0002 0.025\nN 0 1 1.0\n";
}

// bedres.t with the bed of every grid point of i from 20 on lowered by
// 0.25 m: a trench the cells of the grid file know nothing of.
std::string Trench(const std::string& bedresT) {
  std::istringstream in(bedresT);
  std::string out, line;
  int n = 0;
  while (std::getline(in, line)) {
    ++n;
    int i, j;
    double bottom, bed, water, a, b;
    char rest;
    if (n > 2 && std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf %lf %c", &i, &j, &bottom, &bed, &water, &a, &b,
                             &rest) == 7 &&
        i >= 20) {
      char text[200];
      std::snprintf(text, sizeof text, "%d %d %6.1lf %20.14lf %20.14lf %lf %lf", i, j, bottom, bed - 0.25, water, a,
                    b);
      line = text;
    }
    out += line + "\n";
  }
  return out;
}

// The bed of grid point (i, j) in a bedres file.
double BedOf(const std::string& bedres, int i, int j) {
  std::istringstream in(bedres);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    int fi, fj;
    double bottom, bed;
    if (n > 2 && std::sscanf(line.c_str(), "%d %d %lf %lf", &fi, &fj, &bottom, &bed) == 4 && fi == i && fj == j)
      return bed;
  }
  return 0.0;
}

constexpr char kEntries[] = "G 24 4 A 0 0 F 0 0 h 0 0 D 0 0\nF 48 7\n";

// The run's own figures: the entries A, F and h of `tecplot2.dat` at the
// column centres of the channel's block, by column: the ZONE's I and J count
// the block's columns from (2, 2) and an outer line on each side.
std::map<std::pair<int, int>, std::vector<double>> RunFigures(const std::string& tecplot) {
  std::map<std::pair<int, int>, std::vector<double>> out;
  std::istringstream in(tecplot);
  std::string line;
  int across = 0, along = 0, row = 0;
  while (std::getline(in, line)) {
    if (std::sscanf(line.c_str(), "ZONE I=%d,J=%d", &across, &along) == 2 || across == 0) continue;
    const std::vector<double> v = NumbersIn(line);
    if (v.size() != 5 + kLetters) continue;
    const int i = row % across + 1, j = row / across + 1;
    ++row;
    if (i >= 2 && i <= across - 1 && j >= 2 && j <= along - 1) out[{i, j}] = {v.begin() + 5, v.end()};
  }
  return out;
}

// The figures of the read flow at the bottom cell of every column with
// cells, in the view (ViewCellValue) and in the exports (ExtraVarCellValue),
// one column a line: "i j A F h A F h", then the largest difference between a
// column's grid depth and its cells' heights.
void WriteFigures(const char* file) {
  std::string out;
  char line[400];
  double off = 0.0;
  for (int i = 2; i <= NoGridLinesI; ++i)
    for (int j = 2; j <= NoGridLinesJ; ++j) {
      const int c = ViewColumnBottom(i, j);
      if (c == 0) continue;
      int at = std::snprintf(line, sizeof line, "%d %d", i, j);
      ViewSelectors s;
      for (char letter : kDepthLetters) {
        s.letter = letter;
        at += std::snprintf(line + at, sizeof line - at, " %.17g", ViewCellValue(c, s));
      }
      ExtraVarSelections files = WriterSelections(0, 0);
      for (char letter : kDepthLetters)
        at += std::snprintf(line + at, sizeof line - at, " %.17g", ExtraVarCellValue(letter, c, files));
      out += std::string(line) + "\n";
      double cells = 0.0;
      for (int d = c; d != 0; d = CellAbove(d)) cells += 2.0 * Ckdist[d];
      double grid = 0.0;
      for (int a = i - 1; a <= i; ++a)
        for (int b = j - 1; b <= j; ++b) grid += 0.25 * GridPointLetterValue('y', a, b);
      off = std::max(off, std::fabs(grid - cells));
    }
  std::snprintf(line, sizeof line, "off %.17g\n", off);
  WriteFile(file, out + line);
}

}  // namespace

TEST(ColumnFigures, AFlowReadOntoCellsOfAnotherBedTakesTheDepthShown) {
  // The grid file of the flat bed, and a first step with its bed file.
  TempDir before;
  CopyCase("examples/channel", before.path);
  WriteFile(before.file("control"), SedimentControl("UYHS"));
  EngineRun r = RunEngine(before.path);
  ASSERT_EQ(r.status, 0) << r.out;
  // One step of the sediment run over a trench, its cells built on it
  // ("F 112" 1 around `bedres`): its result and bed file written at its
  // end, with its own figures.
  TempDir run;
  for (const char* name : {"unstruc", "koordina", "result"}) WriteFile(run.file(name), ReadFile(before.file(name)));
  WriteFile(run.file("bedres"), Trench(ReadFile(before.file("bedres.t"))));
  WriteFile(run.file("control"), SedimentControl("URS") + "F 112 1\n" + kEntries);
  r = RunEngine(run.path);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string ran = ReadFile(run.file("bedres.t"));
  // The run kept the trench.
  ASSERT_LT(BedOf(ran, 30, 4), BedOf(ReadFile(before.file("bedres.t")), 30, 4) - 0.2);
  const auto figures = RunFigures(ReadFile(run.file("tecplot2.dat")));
  ASSERT_EQ(figures.size(), 50u * 5u);  // the channel's 50 by 5 columns

  // Read onto the cells of the flat bed.
  TempDir d;
  for (const char* name : {"unstruc", "koordina"}) WriteFile(d.file(name), ReadFile(before.file(name)));
  WriteFile(d.file("result"), ReadFile(run.file("result")));
  WriteFile(d.file("bedres"), ran);
  WriteFile(d.file("control"), SedimentControl("UR"));
  ExpectDesktopChild(d.path, [] {
    const std::vector<std::string> boxes = InitialRunBoxes();
    if (!boxes.empty()) ChildFail(__FILE__, __LINE__, "the initial run told: " + boxes[0]);
    WriteFigures("figures");
    // The Profile and the ContourProfile draw the cells where they stand,
    // and their captions say that it is not on the levels shown.
    CHILD_EXPECT(SectionLevelsNote() == "; the cells stand on other levels than the Depth and Bed level views show");
  });
  // The files of the first step, whose cells stand on its bed: no note.
  TempDir same;
  for (const char* name : {"unstruc", "koordina", "result"}) WriteFile(same.file(name), ReadFile(before.file(name)));
  WriteFile(same.file("bedres"), ReadFile(before.file("bedres.t")));
  WriteFile(same.file("control"), SedimentControl("UR"));
  ExpectDesktopChild(same.path, [] {
    CHILD_EXPECT(InitialRunBoxes().empty());
    CHILD_EXPECT(SectionLevelsNote().empty());
  });
  std::istringstream read(ReadFile(d.file("figures")));
  std::string line, wrong;
  int columns = 0, differ = 0;
  double off = 0.0;
  while (std::getline(read, line)) {
    if (line.rfind("off ", 0) == 0) {
      off = std::stod(line.substr(4));
      continue;
    }
    const std::vector<double> v = NumbersIn(line);
    if (v.size() != 2 + 2 * kLetters) continue;
    const auto at = figures.find({(int)v[0], (int)v[1]});
    if (at == figures.end()) continue;
    ++columns;
    for (int k = 0; k < 2 * kLetters; ++k) {
      const double want = at->second[k % kLetters];
      // The run's file has six decimals, `result` nine digits.
      if (std::fabs(v[2 + k] - want) > 2e-6 + 1e-6 * std::fabs(want) && ++differ <= 12)
        wrong += "\n  " + std::string(1, kDepthLetters[k % kLetters]) + " (" + std::to_string((int)v[0]) + "," +
                 std::to_string((int)v[1]) + ") " + (k < kLetters ? "view " : "export ") + std::to_string(v[2 + k]) +
                 ", the run's " + std::to_string(want);
    }
  }
  // The fixture: the cells read stand 0.25 m above the trench shown.
  EXPECT_GT(off, 0.2);
  EXPECT_EQ(columns, (int)figures.size());
  EXPECT_TRUE(wrong.empty()) << differ << " figures differ:" << wrong;
}
