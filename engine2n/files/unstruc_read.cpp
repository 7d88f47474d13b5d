// Reader of the cell-list grid file `unstruc`, current and older layout.
//
// Every count is tested against its table before a record is read and every
// number that names a point, cell, face or block is tested against the counts
// of the file, so that nothing read can index past an array; every real is a
// finite number.  A refusal names the line and what was expected there, in
// the status text and as the last line of `boogie`.  A file that fails after
// its header leaves an empty cell list behind.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "files/text_scanner.h"
#include "files/unstruc.h"
#include "files/unstruc_listings.h"
#include "grid/build_log.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/cell_list_extent.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/text_input.h"

namespace telvo {

namespace {

constexpr int MaxFileBlocks = 99;
constexpr int MaxFileConnections = 200;

struct FileCounts {
  int points = 0, cells = 0, faces = 0, blocks = 0, connections = 0, pairs = 0, nested = 0;
};

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

void EmptyCellList() {
  NoteCellListExtent();
  NoPoints = NoCells = NoSurfaces = NoBlocks = NoConnections = NoConnSurfaces = NoNestEntries = 0;
  NoCellsSaved = NoSurfacesGrid = NoBlocksGrid = NoConnectionsGrid = NoConnSurfacesGrid = 0;
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) GridZ[i][j][0] = 0.0;
  NoteGridLost();
}

// "Error reading unstruc file, line N: ..." as the status text and the last
// line of `boogie`; the reader's code.
int RefusedAt(int code, int line, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int RefusedAt(int code, int line, const char* fmt, ...) {
  char what[160];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(what, sizeof what, fmt, ap);
  va_end(ap);
  Refuse("Error reading unstruc file, line %d: %s", line, what);
  return code;
}

// The record being read, for the refusal of a value that is not there: a
// format with up to two numbers, filled only when it is needed.
struct Record {
  const char* what = "";
  int a = 0, b = 0;
};

// The file's values in order, each refused with the record it belongs to.
class Values {
 public:
  explicit Values(FILE* f) : s_(f) {}
  void Now(const char* what, int a = 0, int b = 0) { at_ = {what, a, b}; }
  bool Int(int& v) { return Took(s_.Int(v)); }
  bool Real(double& v) { return Took(s_.Real(v)); }
  // A number, or the end of the file; false with the refusal otherwise.
  bool IntOrEnd(int& v, bool& ended) {
    const TextScanner::Got got = s_.Int(v);
    ended = got == TextScanner::Got::End;
    return ended || Took(got);
  }
  bool lineEnded() const { return s_.lineEnded(); }
  bool AtLineEnd() { return s_.AtLineEnd(); }
  // After a value: were the file cut right after it, inside its line,
  // nothing a run uses would be lost or changed.
  void CutChangesNothing() { cutChangesNothing_ = true; }
  // After the last record: 0 when the file ends there, with a line end;
  // otherwise the refusal.  A second grid or any text after the last record
  // would be dropped without a word (and letter H would write the file
  // without it).  A last line without its end may have been cut, perhaps
  // inside its last number; a file made by hand may as well have been saved
  // without it, as some editors do.  It is read, with a warning, where a cut
  // would change nothing.
  int AtEnd() {
    switch (s_.RestOfFile()) {
      case TextScanner::Rest::End:
        return 0;
      case TextScanner::Rest::EndInsideLine:
        if (cutChangesNothing_) {
          BoogiePrintf("Warning: unstruc line %d has no line end; read as whole\n", s_.line());
          return 0;
        }
        return Refuse(-5,
                      "the file ends inside the last line; if that line is whole and was saved without its line "
                      "end, add one");
      case TextScanner::Rest::Text:
        break;
    }
    return Refuse(-5, "%s after the last record, expected the end of the file", ShownWord(s_.word()).c_str());
  }
  int line() const { return s_.line(); }
  // The refusal of the failed value, or of a value that does not fit.
  int Failure() const { return failure_; }
  int Refuse(int code, const char* fmt, ...) __attribute__((format(printf, 3, 4))) {
    char what[160];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(what, sizeof what, fmt, ap);
    va_end(ap);
    failure_ = RefusedAt(code, s_.line(), "%s", what);
    return failure_;
  }

 private:
  bool Took(TextScanner::Got got) {
    if (got == TextScanner::Got::Value) {
      cutChangesNothing_ = false;
      return true;
    }
    char expected[128];
    std::snprintf(expected, sizeof expected, at_.what, at_.a, at_.b);
    Refuse(-5, "%s, expected %s", s_.Problem().c_str(), expected);
    return false;
  }

  TextScanner s_;
  Record at_;
  int failure_ = 0;
  bool cutChangesNothing_ = false;
};

// Grid points of column (i, j) from its bottom cell c and the top cell of its
// column.
void RebuildColumnCorners(int i, int j, int c, const FileCounts& n) {
  const int nk = NoGridLinesK;
  const int ci[4] = {i - 1, i, i, i - 1};
  const int cj[4] = {j - 1, j - 1, j, j};
  const int bottom[4] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c]};
  for (int q = 0; q < 4; ++q) {
    GridX[ci[q]][cj[q]] = Pointx[bottom[q]];
    GridY[ci[q]][cj[q]] = Pointy[bottom[q]];
  }
  GridPointExtent& e = UnstrucExtent;
  if (GridX[i][j] > e.xmax) e.xmax = GridX[i][j];
  if (GridX[i][j] < e.xmin) e.xmin = GridX[i][j];
  if (GridY[i][j] > e.ymax) e.ymax = GridY[i][j];
  if (GridY[i][j] < e.ymin) e.ymin = GridY[i][j];
  for (int q = 0; q < 4; ++q) {
    GridZ[ci[q]][cj[q]][1] = Pointz[bottom[q]];
    GridPointValues[0][ci[q]][cj[q]] = Pointz[bottom[q]];
  }
  // A column of the file may link its cells in a ring; the walk stops after
  // as many steps as there are cells.
  int top = c;
  for (int steps = 0; Ccellt[top] > 0 && steps < n.cells; ++steps) top = Ccellt[top];
  const int upper[4] = {Cpoint5[top], Cpoint6[top], Cpoint7[top], Cpoint8[top]};
  for (int q = 0; q < 4; ++q) {
    GridZ[ci[q]][cj[q]][nk] = Pointz[upper[q]];
    GridZ[ci[q]][cj[q]][nk + 1] = Pointz[upper[q]];
  }
}

const char* const CellFields[20] = {"corner point 1", "corner point 2", "corner point 3", "corner point 4",
                                    "corner point 5", "corner point 6", "corner point 7", "corner point 8",
                                    "south face",     "east face",      "north face",     "west face",
                                    "bottom face",    "top face",       "south neighbour", "east neighbour",
                                    "north neighbour", "west neighbour", "neighbour below", "neighbour above"};

// Points, cells and faces; 0, or the refusal's code.
int ReadCellList(Values& in, const FileCounts& n) {
  for (int p = 1; p <= n.points; ++p) {
    in.Now("x, y and z of point %d", p);
    if (!in.Real(Pointx[p]) || !in.Real(Pointy[p]) || !in.Real(Pointz[p])) return in.Failure();
  }
  for (int c = 1; c <= n.cells; ++c) {
    int* const v[20] = {&Cpoint1[c], &Cpoint2[c], &Cpoint3[c], &Cpoint4[c], &Cpoint5[c], &Cpoint6[c], &Cpoint7[c],
                        &Cpoint8[c], &Csurfs[c],  &Csurfe[c],  &Csurfn[c],  &Csurfw[c],  &Csurfb[c],  &Csurft[c],
                        &Ccells[c],  &Ccelle[c],  &Ccelln[c],  &Ccellw[c],  &Ccellb[c],  &Ccellt[c]};
    in.Now("the 20 integers of cell %d", c);
    for (int k = 0; k < 20; ++k) {
      if (!in.Int(*v[k])) return in.Failure();
      const int lo = k < 8 ? 1 : 0, hi = k < 8 ? n.points : k < 14 ? n.faces : n.cells;
      if (!InRange(*v[k], lo, hi))
        return in.Refuse(-5, "cell %d: %s %d, expected %d to %d", c, CellFields[k], *v[k], lo, hi);
    }
  }
  for (int s = 1; s <= n.faces; ++s) {
    int* const v[6] = {&Fpoint1[s], &Fpoint3[s], &Fpoint2[s], &Fpoint4[s], &Fcell1[s], &Fcell2[s]};
    in.Now("the 6 integers of face %d", s);
    for (int k = 0; k < 6; ++k) {
      if (!in.Int(*v[k])) return in.Failure();
      const int lo = k < 4 ? 1 : 0, hi = k < 4 ? n.points : n.cells;
      if (!InRange(*v[k], lo, hi))
        return in.Refuse(-5, "face %d: %s %d, expected %d to %d", s, k < 4 ? "corner point" : "cell", *v[k], lo, hi);
    }
  }
  return 0;
}

// The block lines; 0, or the refusal's code (-6 for a line that does not give
// its 19 values, -54 / -55 for a block beyond "G 1").
int ReadBlocks(Values& in, const FileCounts& n) {
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  for (int b = 1; b <= n.blocks; ++b) {
    BlockRecord& r = Blocks[b];
    int* const v[17] = {&r.IFirst,   &r.ILast,        &r.JFirst,      &r.JLast,     &r.NestLevel, &r.FixedLevels,
                        &r.NoLevels, &r.Mark1,        &r.Mark2,       &r.Mark3,     &r.FirstCell, &r.LastCell,
                        &r.FirstSurface, &r.LastSurface, &r.FirstPoint, &r.LastPoint, &r.Type};
    in.Now("the 19 values of block %d", b);
    for (int* x : v)
      if (!in.Int(*x)) return -6;
    if (!in.Real(r.BlockDepth) || !in.Real(r.BlockLevel)) return -6;
    const int line = in.line();
    if (r.ILast > 2) r.Active = 1;
    // The texts of today's status line, with what is wrong.
    if (r.JLast >= nj) {
      // The sum in 64 bits: a last index of INT_MAX is refused here too.
      Refuse("Error on 2nd integer, G 1 data set: unstruc line %d, block %d reaches j = %d, G 1 needs at least %lld, not %d",
             line, b, r.JLast, r.JLast + 1LL, nj);
      return -54;
    }
    if (r.ILast >= ni) {
      Refuse("Error on 1st integer, G 1 data set: unstruc line %d, block %d reaches i = %d, G 1 needs at least %lld, not %d",
             line, b, r.ILast, r.ILast + 1LL, ni);
      return -55;
    }
    if (r.IFirst < 1 || r.JFirst < 1)
      return in.Refuse(-5, "block %d starts at i = %d, j = %d, expected 1 or more", b, r.IFirst, r.JFirst);
    // A grid block without columns would give no cells.
    if (r.Type == 0 && (r.IFirst > r.ILast || r.JFirst > r.JLast))
      return in.Refuse(-5, "block %d: first index above last (i %d to %d, j %d to %d)", b, r.IFirst, r.ILast,
                       r.JFirst, r.JLast);
    // The ranges are used as loop bounds over the cell, face and point tables.
    if (!InRange(r.FirstCell, 0, MaxCeller - 1) || !InRange(r.LastCell, 0, MaxCeller - 1))
      return in.Refuse(-5, "block %d: cells %d to %d, expected 0 to %d", b, r.FirstCell, r.LastCell, MaxCeller - 1);
    if (!InRange(r.FirstSurface, 0, MaxFlater - 1) || !InRange(r.LastSurface, 0, MaxFlater - 1))
      return in.Refuse(-5, "block %d: faces %d to %d, expected 0 to %d", b, r.FirstSurface, r.LastSurface,
                       MaxFlater - 1);
    if (!InRange(r.FirstPoint, 0, MaxPoints - 1) || !InRange(r.LastPoint, 0, MaxPoints - 1))
      return in.Refuse(-5, "block %d: points %d to %d, expected 0 to %d", b, r.FirstPoint, r.LastPoint,
                       MaxPoints - 1);
  }
  return 0;
}

// A group whose highest level lies below nk leaves out the top cells of its
// columns (every column's top cell is level nk): that is warned, with nk as
// the level that takes them, the highest the desktop's discharge dialog
// shows.  A group that reaches nk takes every level up to the surface and is
// not warned.
bool LowLevelTo(const DischargeGroup& g) { return g.LevelTo < NoGridLinesK && g.Discharge > 1e-20; }

void LowLevelToWarning(int k, int flag) {
  BoogiePrintf("Warning, low value on TO integer in dialog box for discharge group %d\n", k);
  if (flag == 1) {
    BoogiePrintf("Advice: if you are not sure what you are doing: increase number to at least %d \n",
                 NoGridLinesK);
  } else {
    BoogiePrintf("Advice: if you are not sure what you are doing: increase number to at least %d,\n",
                 NoGridLinesK);
    BoogiePrintf("Regenerate the discharge groups and make a new unstruc file\n\n");
  }
}

// A group line that cannot be meant; 0, or the refusal's code.  The levels
// of a group in use are counted from 2 (a column's bottom cell) to nk (its top
// cell): a range that is reversed or lies beyond them maps no face, and letter
// H would then write the group without its faces.  The discharge is held to
// the bound of "F 237".
int GroupRefused(Values& in, int k, int faces) {
  const DischargeGroup& g = DischargeGroups[k];
  const double limit = 1000 * MaxGroupDischarge;
  if (!(std::fabs(g.Discharge) <= limit))
    return in.Refuse(-5, "discharge group %d: discharge %g, expected at most %g (F 237's %g m3/s)", k,
                     g.Discharge, limit, MaxGroupDischarge);
  if (faces == 0 && !(std::fabs(g.Discharge) > 1e-20)) return 0;
  if (g.LevelFrom > g.LevelTo)
    return in.Refuse(-5, "discharge group %d: levels %d to %d, expected the first not above the last", k,
                     g.LevelFrom, g.LevelTo);
  if (g.LevelFrom > NoGridLinesK || g.LevelTo < 2)
    return in.Refuse(-5, "discharge group %d: levels %d to %d, beyond the grid's levels 2 to %d", k, g.LevelFrom,
                     g.LevelTo, NoGridLinesK);
  return 0;
}

// Discharge groups 1 to 9 (layout flag 0 or 1); 0, or the refusal's code.
// A face listed twice in a group, or in two groups, is told with its lines.
int ReadGroups(Values& in, int flag, const FileCounts& n) {
  ListingLines lines[NoDischargeGroupRecords];
  for (int k = 1; k <= 9; ++k) {
    DischargeGroup& g = DischargeGroups[k];
    int faces = 0, points = g.NoPoints;
    in.Now(flag == 1 ? "the 9 values of discharge group %d" : "the 8 values of discharge group %d", k);
    int* const v[5] = {&g.Inflow, &g.ZeroGradient, &g.Component, &g.LevelFrom, &g.LevelTo};
    for (int* x : v)
      if (!in.Int(*x)) return in.Failure();
    if (!in.Int(faces) || (flag == 1 && !in.Int(points))) return in.Failure();
    if (!in.Real(g.Discharge) || !in.Real(g.Concentration)) return in.Failure();
    if (!InRange(faces, 0, MaxGroupSurfaces))
      return in.Refuse(-5, "discharge group %d: %d faces, expected 0 to %d", k, faces, MaxGroupSurfaces);
    if (!InRange(points, 0, MaxGroupPoints))
      return in.Refuse(-5, "discharge group %d: %d points, expected 0 to %d", k, points, MaxGroupPoints);
    if (const int r = GroupRefused(in, k, faces)) return r;
    g.NoSurfaces = faces;
    g.NoPoints = points;
    if (LowLevelTo(g)) LowLevelToWarning(k, flag);
    for (int s = 0; s < faces; ++s) {
      in.Now("face %d of discharge group %d", s + 1, k);
      if (!in.Int(g.Surfaces[s])) return in.Failure();
      if (!InRange(g.Surfaces[s], 0, n.faces))
        return in.Refuse(-5, "discharge group %d: face %d, expected 0 to %d", k, g.Surfaces[s], n.faces);
      lines[k].Note(s, in.line());
    }
    WarnRepeatedGroupFaces(k, lines[k]);
    if (flag != 1) continue;
    for (int q = 0; q < points; ++q) {
      in.Now("x and y of point %d of discharge group %d", q + 1, k);
      if (!in.Real(g.X[q]) || !in.Real(g.Y[q])) return in.Failure();
    }
  }
  WarnFacesInTwoGroups(lines);
  return 0;
}

// Surface sources, the bottom-cell grid and the nested elements; 0, or the
// refusal's code.
int ReadRest(Values& in, const FileCounts& n) {
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  // A file without cells (a new case, made by hand: letter Y builds the
  // cells) may end here without its last line end.  Every value from here on
  // is then a cell number, which must be 0 (a missing bottom cell is 0 too),
  // or the discharge of a surface source without cells, which no run uses:
  // a cut inside the last line would change nothing.  In a file with cells a
  // cut may have shortened a cell number or dropped bottom-cell rows.
  const bool noCells = n.cells == 0;
  for (int r = 0; r < NoSurfSourceRecords; ++r) {
    SurfSource& s = SurfSources[r];
    int cells = s.NoCells;
    in.Now("component, cells and discharge of surface source %d", r);
    if (!in.Int(s.Component) || !in.Int(cells) || !in.Real(s.Discharge)) return in.Failure();
    if (!InRange(cells, 0, MaxSurfSourceCells))
      return in.Refuse(-5, "surface source %d: %d cells, expected 0 to %d", r, cells, MaxSurfSourceCells);
    s.NoCells = cells;
    if (noCells && cells == 0) in.CutChangesNothing();
    ListingLines lines;
    for (int c = 1; c <= cells; ++c) {
      in.Now("cell %d of surface source %d", c, r);
      if (!in.Int(s.Cells[c])) return in.Failure();
      if (!InRange(s.Cells[c], 0, n.cells))
        return in.Refuse(-5, "surface source %d: cell %d, expected 0 to %d", r, s.Cells[c], n.cells);
      if (noCells) in.CutChangesNothing();
      lines.Note(c - 1, in.line());
    }
    WarnRepeatedSourceCells(r, lines);
  }

  // The bottom cell of each column, a row of nj + 1 per i; a row ends early
  // at its line end, and the grid ends early with the file (the rest is 0).
  UnstrucExtent = GridPointExtent{};
  bool ended = false;
  for (int i = 1; i <= ni + 1; ++i) {
    int j = 1;
    for (; j <= nj + 1 && !ended; ++j) {
      int cell = 0;
      in.Now("the bottom cell of column (%d,%d)", i, j);
      if (!in.IntOrEnd(cell, ended)) return in.Failure();
      if (ended) break;
      if (!InRange(cell, 0, n.cells))
        return in.Refuse(-5, "column (%d,%d): bottom cell %d, expected 0 to %d", i, j, cell, n.cells);
      if (noCells) in.CutChangesNothing();
      GridZ[i][j][0] = (double)cell;
      if (cell > 0) RebuildColumnCorners(i, j, cell, n);
      if (in.lineEnded()) {
        ++j;
        break;
      }
      // A row longer than the grid's (a file of another "G 1") would shift
      // every later entry into the next row.
      if (j == nj + 1 && !in.AtLineEnd())
        return in.Refuse(-5,
                         "the bottom-cell row i = %d holds more than %d entries, expected %d (the second G 1 value "
                         "+ 1)",
                         i, nj + 1, nj + 1);
    }
    for (; j <= nj + 1; ++j) GridZ[i][j][0] = 0.0;
  }

  for (int e = 1; e <= n.nested; ++e) {
    in.Now("the 5 values of nested element %d", e);
    if (!in.Int(NestTag[e]) || !in.Int(NestSurf[e]) || !in.Int(NestCell[e]) || !in.Int(NestBlock[e]) ||
        !in.Real(NestFlux[e]))
      return in.Failure();
    if (!InRange(NestSurf[e], 0, n.faces) || !InRange(NestCell[e], 0, n.cells) || !InRange(NestBlock[e], 0, n.blocks))
      return in.Refuse(-5, "nested element %d: face %d, cell %d or block %d beyond the file's counts", e, NestSurf[e],
                       NestCell[e], NestBlock[e]);
    for (int q = 0; q < 4; ++q) {
      in.Now("donor %d of nested element %d", q + 1, e);
      if (!in.Int(NestDonor[e][q]) || !in.Real(NestWeights[e][q]) || !in.Real(NestDir[e][q][0]) ||
          !in.Real(NestDir[e][q][1]) || !in.Real(NestDir[e][q][2]))
        return in.Failure();
      if (!InRange(NestDonor[e][q], 0, n.cells))
        return in.Refuse(-5, "nested element %d: donor cell %d, expected 0 to %d", e, NestDonor[e][q], n.cells);
    }
  }
  return 0;
}

// The records after the header; 0, or the refusal's code.
int ReadRecords(Values& in, int flag, const FileCounts& n) {
  if (int r = ReadCellList(in, n)) return r;
  if (int r = ReadBlocks(in, n)) return r;
  const int ni = NoGridLinesI, nj = NoGridLinesJ;
  for (int c = 0; c < n.connections; ++c) {
    Connection& k = Connections[c];
    in.Now("the 4 grid indexes of connection %d", c + 1);
    if (!in.Int(k.i1) || !in.Int(k.i2) || !in.Int(k.j1) || !in.Int(k.j2)) return in.Failure();
    if (!InRange(k.i1, 0, ni + 1) || !InRange(k.i2, 0, ni + 1) || !InRange(k.j1, 0, nj + 1) ||
        !InRange(k.j2, 0, nj + 1))
      return in.Refuse(-5, "connection %d: i %d to %d, j %d to %d, beyond the G 1 grid", c + 1, k.i1, k.i2, k.j1,
                       k.j2);
  }
  for (int e = 1; e <= n.pairs; ++e) {
    in.Now("the 2 faces of connecting pair %d", e);
    if (!in.Int(ConnSurfaces[e][0]) || !in.Int(ConnSurfaces[e][1])) return in.Failure();
    if (!InRange(ConnSurfaces[e][0], 0, n.faces) || !InRange(ConnSurfaces[e][1], 0, n.faces))
      return in.Refuse(-5, "connecting pair %d: faces %d and %d, expected 0 to %d", e, ConnSurfaces[e][0],
                       ConnSurfaces[e][1], n.faces);
  }
  if (flag == 0 || flag == 1)
    if (int r = ReadGroups(in, flag, n)) return r;
  if (int r = ReadRest(in, n)) return r;
  return in.AtEnd();
}

// The header's counts against the tables; 0, or the refusal's code.
int CountsRefused(const FileCounts& n) {
  struct Capacity {
    const char* name;
    int count, room;
  };
  const Capacity tables[] = {{"points", n.points, MaxPoints - 1},
                             {"cells", n.cells, MaxCeller - 1},
                             {"faces", n.faces, MaxFlater - 1},
                             {"connecting pairs", n.pairs, MaxEdges - 1},
                             {"nested elements", n.nested, NestTag.empty() ? 0 : MaxNested - 1}};
  for (const Capacity& t : tables) {
    if (t.count < 0) return RefusedAt(-5, 1, "%d %s, expected 0 or more", t.count, t.name);
    if (t.count > t.room) return RefusedAt(-5, 1, "%d %s, room for %d: %s", t.count, t.name, t.room, CapacityText);
  }
  if (!InRange(n.blocks, 0, MaxFileBlocks))
    return RefusedAt(-5, 1, "%d blocks, expected 0 to %d", n.blocks, MaxFileBlocks);
  if (!InRange(n.connections, 0, MaxFileConnections))
    return RefusedAt(-5, 1, "%d connections, expected 0 to %d", n.connections, MaxFileConnections);
  return 0;
}

}  // namespace

int ReadUnstrucFile() {
  if (!EnsureUnstructuredArrays()) return -1;
  FILE* f = OpenTextForReading("unstruc");
  if (!f) {
    const std::string why = UnopenedInputText("unstruc");
    BoogiePrintf("Error: can not open unstruc file\n");
    Refuse("%s", why.c_str());
    return -4;
  }
  Values in(f);
  FileCounts n;
  int first = 0;
  in.Now("the 8 integers of the header");
  int* const header[7] = {&first, &n.cells, &n.faces, &n.blocks, &n.connections, &n.pairs, &n.nested};
  bool ok = true;
  for (int* v : header) ok = ok && in.Int(*v);
  if (ok && n.blocks < NoG25Blocks) FatalStop(1, "Error on first integer on G 25 data set in control file\n");
  // The first value is the point count of the older layout, or the layout
  // flag of the current one, followed by the point count.
  int flag = first;
  n.points = first;
  if (ok && first < 11 && first != 0) {
    in.Now("the 8 integers of the header");
    ok = in.Int(n.points);
  } else {
    flag = 0;
  }
  if (!ok || CountsRefused(n) != 0) {
    std::fclose(f);
    EmptyCellList();
    return -5;
  }
  // The file's grid may be smaller than the one it replaces.
  NoteCellListExtent();
  NoPoints = n.points;
  NoCells = NoCellsSaved = n.cells;
  NoSurfaces = NoSurfacesGrid = n.faces;
  NoBlocks = NoBlocksGrid = n.blocks;
  NoConnections = NoConnectionsGrid = n.connections;
  NoConnSurfaces = NoConnSurfacesGrid = n.pairs;
  NoNestEntries = n.nested;
  const int r = ReadRecords(in, flag, n);
  std::fclose(f);
  if (r < 0) {
    EmptyCellList();
    return r;
  }
  // A file of blocks and groups without cells is a case that letter Y builds.
  NoteGridMade(n.cells >= 1 ? "" : "unstruc holds none (letter Y builds them)");
  return SetUpAfterUnstrucRead();
}

}  // namespace telvo
