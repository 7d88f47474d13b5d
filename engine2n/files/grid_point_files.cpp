// Grid-point files: `koordina` (coordinates, bed and surface level) and
// `koomin` (non-erodible bed) read after a grid is loaded, and the copies
// written after the grid file, under names that never replace an input.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "files/grid_point_files.h"
#include "files/text_scanner.h"
#include "files/unstruc.h"
#include "model/boogie.h"
#include "model/exact_real.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/refusal.h"
#include "model/text_input.h"

namespace telvo {

namespace {

// One line of a grid-point file: i, j and up to four reals.
struct PointLine {
  int i = 0, j = 0;
  double v[4] = {};
};

enum class LineRead { Point, End, Refused };

// Reads the next non-empty line of `file` as i, j and `reals` reals; a line of
// another form is refused with its number: one value too many or too few
// would shift every later value.
LineRead ReadPointLine(TextScanner& s, const char* file, const char* layout, int reals, PointLine& p) {
  TextScanner::Got got = s.Int(p.i);
  if (got == TextScanner::Got::End) return LineRead::End;
  const int line = s.line();
  const int count = reals + 2;
  int values = got == TextScanner::Got::Value ? 1 : 0;
  for (; values < count && got == TextScanner::Got::Value; ++values) {
    if (s.AtLineEnd()) {
      Refuse("Error reading %s file, line %d: %d values, expected %s", file, line, values, layout);
      return LineRead::Refused;
    }
    got = values == 1 ? s.Int(p.j) : s.Real(p.v[values - 2]);
  }
  if (got != TextScanner::Got::Value) {
    Refuse("Error reading %s file, line %d: %s, expected %s", file, line, s.Problem().c_str(), layout);
    return LineRead::Refused;
  }
  if (!s.AtLineEnd()) {
    Refuse("Error reading %s file, line %d: more than %d values, expected %s", file, line, count, layout);
    return LineRead::Refused;
  }
  return LineRead::Point;
}

}  // namespace

namespace {

// The blocks of the base grid (level 0, neither nested nor added as a
// depth-averaged block) that have no column with cells in the grid file,
// and which of their grid points a line of `koordina` gave.
struct PointsWithoutCells {
  int ni, nj;
  std::vector<unsigned char> given;
  PointsWithoutCells(int ni_, int nj_) : ni(ni_), nj(nj_), given((size_t)(ni_ + 2) * (size_t)(nj_ + 2), 0) {}
  void Mark(int i, int j) { given[(size_t)i * (size_t)(nj + 2) + (size_t)j] = 1; }

  static bool HasCells(const BlockRecord& r) {
    for (int i = std::max(r.IFirst, 1); i <= std::min(r.ILast, NoGridLinesI); ++i)
      for (int j = std::max(r.JFirst, 1); j <= std::min(r.JLast, NoGridLinesJ); ++j)
        if (GridZ[i][j][0] != 0.0) return true;
    return false;
  }

  // The first point of such a block that no line gave: false when none.
  bool Missing(int& block, int& mi, int& mj) const {
    for (int b = 1; b <= std::min(NoBlocks, MaxBlockRecords - 1); ++b) {
      const BlockRecord& r = Blocks[b];
      if (r.Type != 0 || r.GridLevel != 0 || r.NestLevel != 0 || HasCells(r)) continue;
      for (int i = std::max(r.IFirst - 1, 0); i <= std::min(r.ILast, ni + 1); ++i)
        for (int j = std::max(r.JFirst - 1, 0); j <= std::min(r.JLast, nj + 1); ++j)
          if (!given[(size_t)i * (size_t)(nj + 2) + (size_t)j]) {
            block = b, mi = i, mj = j;
            return true;
          }
    }
    return false;
  }
};

// The points `koordina` gave, with its bed and surface, until the first
// build after the read has been reported.
struct GivenPoint {
  int i, j;
  double bed, surface;
};
std::vector<GivenPoint> KoordinaGiven;

// A level the file can tell from another: one made by hand holds six
// decimals, and a level the rule computed anew may differ in the last bits.
bool Replaced(double was, double now) { return !(std::fabs(now - was) <= 5e-7); }

}  // namespace

void KoordinaBeforeBuild() {
  const int nk = NoGridLinesK;
  std::erase_if(KoordinaGiven, [nk](const GivenPoint& p) {
    return Replaced(p.bed, GridZ[p.i][p.j][1]) || Replaced(p.surface, GridZ[p.i][p.j][nk]);
  });
}

void ReportKoordinaReplaced() {
  const int nk = NoGridLinesK;
  std::vector<GivenPoint> given;
  given.swap(KoordinaGiven);
  int beds = 0, surfaces = 0, shown = 0;
  for (const GivenPoint& p : given) {
    beds += Replaced(p.bed, GridZ[p.i][p.j][1]);
    surfaces += Replaced(p.surface, GridZ[p.i][p.j][nk]);
  }
  if (beds == 0 && surfaces == 0) return;
  char rule[32];
  if (VerticalGridVariant >= 1)
    std::snprintf(rule, sizeof rule, "F 137 %d", VerticalGridVariant);
  else
    std::snprintf(rule, sizeof rule, "F 64 %d", GridAlgorithm);
  BoogiePrintf("Warning: the cell rule (%s) replaced the bed of %d and the surface of %d of the %zu points of "
               "koordina\n",
               rule, beds, surfaces, given.size());
  constexpr int MostShown = 10;
  for (const GivenPoint& p : given) {
    const double bed = GridZ[p.i][p.j][1], surface = GridZ[p.i][p.j][nk];
    const bool b = Replaced(p.bed, bed), s = Replaced(p.surface, surface);
    if (!b && !s) continue;
    if (++shown > MostShown) continue;
    char text[200] = "";
    int at = std::snprintf(text, sizeof text, "Point (%d,%d):", p.i, p.j);
    if (b) at += std::snprintf(text + at, sizeof text - at, " bed %lf m became %lf m%s", p.bed, bed, s ? "," : "");
    if (s) std::snprintf(text + at, sizeof text - at, " surface %lf m became %lf m", p.surface, surface);
    BoogiePrintf("%s\n", text);
  }
  if (shown > MostShown) BoogiePrintf("and %d points more\n", shown - MostShown);
}

// The grid points of a block with cells come from the cells of the grid
// file (those of its cell-free columns are smoothed from them); a block
// without cells, such as a new case's, which letter Y builds from
// `koordina`, has no other source.  A missing file, or one that ends before
// it gave such a block's points, is refused: the points would keep their
// start coordinates (the grid indexes), and the cells would be built and
// the flow computed on them.
int ReadKoordina() {
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  PointsWithoutCells points(ni, nj);
  int b = 0, i = 0, j = 0;
  FILE* f = OpenTextForReading("koordina");
  if (!f) {
    // A file that is there but cannot be read is no missing file: its points
    // would be dropped without a word.
    if (ReportUnopenedInput("koordina")) return -59;
    if (!points.Missing(b, i, j)) {
      SetMessageText("have not used 'koordina' file ");
      return 0;
    }
    Refuse("Error reading koordina file: cannot open file 'koordina' (%s), expected the grid points of block %d, "
           "which has no cells",
           InputOpenFailure(), b);
    return -59;
  }
  const long long lines = 5LL * ni * nj;
  TextScanner s(f);
  KoordinaGiven.clear();
  for (long long n = 0; n < lines; ++n) {
    PointLine p;
    const LineRead r = ReadPointLine(s, "koordina", "i j x y bed surface", 4, p);
    if (r == LineRead::End) break;
    if (r == LineRead::Refused) {
      std::fclose(f);
      return -59;
    }
    const int pi = p.i, pj = p.j;
    if (pi < 0 || pi > ni + 1 || pj < 0 || pj > nj + 1) continue;
    GridX[pi][pj] = p.v[0];
    GridY[pi][pj] = p.v[1];
    GridZ[pi][pj][1] = p.v[2];
    GridZ[pi][pj][nk] = p.v[3];
    GridZ[pi][pj][nk + 1] = p.v[3];
    GridPointValues[0][pi][pj] = p.v[2];
    points.Mark(pi, pj);
    KoordinaGiven.push_back({pi, pj, p.v[2], p.v[3]});
  }
  std::fclose(f);
  if (points.Missing(b, i, j)) {
    Refuse("Error reading koordina file, line %d: the file ends without the point (%d,%d) of block %d, expected i j x "
           "y bed surface",
           s.line(), i, j, b);
    return -59;
  }
  return 0;
}

int ReadKoomin() {
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  FILE* f = OpenTextForReading("koomin");
  if (!f && ReportUnopenedInput("koomin")) return -58;
  if (!f) {
    SetMessageText("have not used 'koomin' file ");
    for (int i = 1; i <= ni; ++i)
      for (int j = 1; j <= nj; ++j) {
        const double bed = GridZ[i][j][1];
        GridPointValues[3][i][j] = InitLevelMode == 41   ? bed - InitLevelDepth
                                   : InitLevelMode == 42 ? InitLevel
                                                         : bed - 10.0;
      }
    return 0;
  }
  const GridPointExtent& e = UnstrucExtent;
  const double dx = e.xmax - e.xmin, dy = e.ymax - e.ymin;
  const double tolerance = 1e-7 * (dx > dy ? dx : dy);
  const long long lines = 5LL * NoCells;
  TextScanner s(f);
  for (long long n = 0; n < lines; ++n) {
    PointLine p;
    const LineRead r = ReadPointLine(s, "koomin", "i j x y level", 3, p);
    if (r == LineRead::End) break;
    if (r == LineRead::Refused) {
      std::fclose(f);
      return -58;
    }
    const int i = p.i, j = p.j;
    const double x = p.v[0], y = p.v[1];
    double z = p.v[2];
    if (i < 0 || i > ni + 1 || j < 0 || j > nj + 1) continue;
    if (std::fabs(x - GridX[i][j]) > tolerance || std::fabs(y - GridY[i][j]) > tolerance) {
      BoogiePrintf("Error in koomin file for point (%d,%d)\n", i, j);
      BoogiePrintf("X-values: grid: %lf, koomin: %lf\n", GridX[i][j], x);
      BoogiePrintf("Y-values: grid: %lf, koomin: %lf\n", GridY[i][j], y);
      Refuse("Error in x or y values in koomin file, line %d: point (%d,%d) is not where the grid has it", s.line(), i,
             j);
      std::fclose(f);
      return -58;
    }
    const double bed = GridZ[i][j][1];
    if (z > bed) {
      BoogiePrintf("Warning, koomin levels above koordina levels at grid line intersection (%d,%d).\n", i, j);
      if (F249Option == 0) {
        BoogiePrintf("Lowering koomin level from %lf m. to %lf m. at this point.\n", z, bed);
        z = bed;
      }
    }
    GridPointValues[3][i][j] = z;
    if (CellActivityMode > 0) GridPointValues[5][i][j] = z + 0.1;
  }
  std::fclose(f);
  return 0;
}

namespace {

// A block's grid points, kept inside the grid: the record of a block that
// was never made holds zeros.
struct BlockPoints {
  int i0, i1, j0, j1;
  explicit BlockPoints(const BlockRecord& r)
      : i0(std::max(r.IFirst - 1, 0)),
        i1(std::min(r.ILast, NoGridLinesI + 1)),
        j0(std::max(r.JFirst - 1, 0)),
        j1(std::min(r.JLast, NoGridLinesJ + 1)) {}
};

// One line "i j x y z…": each real as it reads back, so that `koordina.t`
// copied to `koordina` gives the grid computed with (six decimals where they
// hold the value, the form the files always had).
void GridPointLine(FILE* f, int i, int j, std::initializer_list<double> values) {
  std::fprintf(f, "%d %d ", i, j);
  PrintExactReals(f, values, "\n");
}

// Grid points of a block, i outer, j inner; `jShift` is subtracted from the
// j written.
void WriteBlockPoints(FILE* f, const BlockRecord& r, int jShift) {
  const BlockPoints p(r);
  for (int i = p.i0; i <= p.i1; ++i)
    for (int j = p.j0; j <= p.j1; ++j)
      GridPointLine(f, i, j - jShift, {GridX[i][j], GridY[i][j], GridZ[i][j][1]});
}

// A file of the list that cannot be opened stops the list there with its
// status text, which the caller reports.
bool Unopened(const char* name, const char* status = nullptr) {
  if (status)
    SetMessageText("%s(%s)", status, OutputOpenFailure());
  else
    SetMessageText("cannot open file '%s' (%s)", name, OutputOpenFailure());
  return false;
}

}  // namespace

// Each file is whole or not written.
bool WriteGridPointFiles() {
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  OutputFile out;
  if (!OpenOutput(out, "koomin.bed")) return Unopened("koomin.bed", "have not written 'koomin' file ");
  for (int i = 1; i <= ni - 1; ++i)
    for (int j = 1; j <= nj - 1; ++j)
      GridPointLine(out.f, i, j, {GridX[i][j], GridY[i][j], GridZ[i][j][1]});
  if (!CloseOutput(out)) return false;

  if (!OpenOutput(out, "koordina.t")) return Unopened("koordina.t", "have not written 'koordina.t' file ");
  for (int i = 1; i <= ni - 1; ++i)
    for (int j = 1; j <= nj - 1; ++j)
      GridPointLine(out.f, i, j, {GridX[i][j], GridY[i][j], GridZ[i][j][1], GridZ[i][j][nk]});
  if (!CloseOutput(out)) return false;

  if (!OpenOutput(out, "koordina.si1")) return Unopened("koordina.si1");
  WriteBlockPoints(out.f, Blocks[1], 0);
  if (!CloseOutput(out)) return false;

  if (NoBlocks > 1) {
    if (!OpenOutput(out, "koordina.si2")) return Unopened("koordina.si2");
    WriteBlockPoints(out.f, Blocks[2], Blocks[1].JLast);
    if (!CloseOutput(out)) return false;
  }

  if (!OpenOutput(out, "kookant")) return Unopened("kookant");
  const BlockRecord& r = Blocks[1];
  const BlockPoints p(r);
  for (int i = p.i0; i <= p.i1; ++i)
    for (int j = p.j0; j <= p.j1; ++j) {
      if (i != r.IFirst - 1 && i != r.ILast && j != r.JFirst - 1 && j != r.JLast) continue;
      GridPointLine(out.f, i, j, {GridX[i][j], GridY[i][j], GridZ[i][j][1], GridZ[i][j][nk]});
    }
  return CloseOutput(out);
}

}  // namespace telvo
