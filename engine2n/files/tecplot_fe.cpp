// A node's cells are those that have its mapped point as a corner, found in
// the four grid columns around that point's structured node among the nk + 1
// consecutive cell numbers from each column's bottom cell; where a column has
// no cells on a grid of several blocks, a neighbour walk from the diagonal
// column finds the joined block's cells instead.
#include "files/tecplot_fe.h"

#include <algorithm>
#include <cstdio>

#include "discret/momentum_diffusivities.h"
#include "files/extra_var_names.h"
#include "files/extra_var_values.h"
#include "files/numbered_names.h"
#include "files/point_map.h"
#include "files/tecplot_title.h"
#include "model/model.h"

namespace telvo {

namespace {

struct FeRange {
  int firstNode = 1, lastNode = 0, firstCell = 1, lastCell = 0, offset = 0;
};

int LastUnnestedBlock() {
  int last = 0;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
    if (Blocks[b].NestLevel == 0) last = b;
  return last;
}

// "F 268": 1 the unnested blocks, 2 the nested ones; anything else, and 2
// without a nested block, the whole list.
FeRange ChooseRange() {
  FeRange whole{1, NoPoints, 1, NoCells, 0};
  FeRange r;
  if (NestedBlockView == 1) {
    if (const int b = LastUnnestedBlock(); b != 0) {
      r.lastNode = Blocks[b].LastPoint;
      r.lastCell = Blocks[b].LastCell;
    }
  } else if (NestedBlockView == 2) {
    bool nested = false;
    for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
      if (Blocks[b].NestLevel != 1) continue;
      nested = true;
      r.lastNode = Blocks[b].LastPoint;
      r.lastCell = Blocks[b].LastCell;
      if (Blocks[b - 1].NestLevel == 0) {
        r.firstNode = Blocks[b].FirstPoint;
        r.firstCell = Blocks[b].FirstCell;
      }
    }
    if (!nested) r = whole;
  } else {
    r = whole;
  }
  // Block records of an older list may run past the current one.
  r.firstNode = std::max(r.firstNode, 1);
  r.firstCell = std::max(r.firstCell, 1);
  r.lastNode = (int)std::min<idx_t>({r.lastNode, NoPoints, Pointx.size() - 1, PointMap.size() - 1});
  r.lastCell = (int)std::min<idx_t>({r.lastCell, NoCells, Cpoint1.size() - 1});
  if (NestedBlockView == 2 && r.firstCell <= r.lastCell) r.offset = Cpoint1[r.firstCell] - 1;
  return r;
}

// One of the four searches around a node: the column, the two corners at
// which its cells touch the node, and where to look when it has no cells.
struct Search {
  int di, dj;
  const Array1<int>* cornerA;
  const Array1<int>* cornerB;
  int fi, fj;                     // column of the diagonal walk
  const Array1<int>* first[2];    // the walk's links, in order
  bool secondWay;                 // also the links swapped when the first way ends
};

const Search kSearches[4] = {
    {1, 1, &Cpoint1, &Cpoint5, 0, 0, {&Ccelln, &Ccelle}, false},
    {0, 0, &Cpoint3, &Cpoint7, 1, 1, {&Ccells, &Ccellw}, true},
    {0, 1, &Cpoint2, &Cpoint6, 1, 0, {&Ccelln, &Ccellw}, true},
    {1, 0, &Cpoint4, &Cpoint8, 0, 1, {&Ccells, &Ccelle}, true},
};

int SearchStart(const Search& s, int I, int J) {
  const int c0 = GridColumnBottom(I + s.di, J + s.dj);
  if (c0 != 0 || NoBlocks <= 1) return c0;
  const int b = GridColumnBottom(I + s.fi, J + s.fj);
  const int c = LinkedCell(*s.first[1], LinkedCell(*s.first[0], b));
  if (c != 0 || !s.secondWay) return c;
  return LinkedCell(*s.first[0], LinkedCell(*s.first[1], b));
}

// The sums of one node.
struct NodeSums {
  double u = 0, v = 0;
  int count = 0;
  double entry[MaxExtraVars] = {};
};

void AddCell(NodeSums& n, int c) {
  n.u += Cvelx[c];
  n.v += Cvely[c];
  ++n.count;
  for (int e = 0; e < NoExtraVars; ++e) {
    const ExtraVar& x = ExtraVars[e];
    ViewSedimentSize = x.Size;
    n.entry[e] += ExtraVarCellValue(x.Letter, c, EntrySelections(x.Letter, x.Level, x.Size));
  }
}

// The nearest grid point to (x, y) other than (skipI, skipJ), by the sum of
// the coordinate distances; the first of equal ones stays.
double NearestGridPoint(double x, double y, int skipI, int skipJ, int& bi, int& bj) {
  double best = 1000.0;
  bi = bj = -1;
  for (int i = 1; i <= NoGridLinesI && i < GridX.dim(0); ++i)
    for (int j = 1; j <= NoGridLinesJ && j < GridX.dim(1); ++j) {
      if (i == skipI && j == skipJ) continue;
      const double d = std::abs(GridX[i][j] - x) + std::abs(GridY[i][j] - y);
      if (d < best) {
        best = d;
        bi = i;
        bj = j;
      }
    }
  return best;
}

// Grid-point letters at a node: the nearest grid point's value, or the two
// nearest ones' weighted by distance.
void GridLetters(NodeSums& n, int p) {
  int i1, j1, i2, j2;
  const double d1 = NearestGridPoint(Pointx[p], Pointy[p], -1, -1, i1, j1);
  double d2 = 0.0, w = 0.0;
  if (!(d1 < 0.001)) {
    d2 = NearestGridPoint(Pointx[p], Pointy[p], i1, j1, i2, j2);
    w = d1 / (d1 + d2);
  }
  for (int e = 0; e < NoExtraVars; ++e) {
    const char letter = ExtraVars[e].Letter;
    if (!IsGridLetter(letter)) continue;
    if (d1 < 0.001)
      n.entry[e] = ExtraVarGridValue(letter, i1, j1);
    else
      n.entry[e] = w * ExtraVarGridValue(letter, i2, j2) + (1 - w) * ExtraVarGridValue(letter, i1, j1);
  }
}

void WriteNode(FILE* f, int p, int flagLimit, bool gridLetters, NodeSums& n) {
  const int points = (int)std::min<idx_t>(NoPoints, PointMap.size() - 1);
  const int m = PointMap[p] >= 1 && PointMap[p] <= points ? PointMap[p] : p;
  // The cells of m lie around m's own node.  From p's node the diagonal
  // walks reach them only inside a joined edge, never at its two ends, where
  // a redirected node would otherwise show 0.
  const int I = PointI[m], J = PointJ[m];
  n.u = n.v = 0;
  n.count = 0;
  std::fill(n.entry, n.entry + NoExtraVars, 0.0);
  for (const Search& s : kSearches) {
    const int c0 = SearchStart(s, I, J);
    if (c0 == 0) continue;
    const int last = (int)std::min<idx_t>({(idx_t)c0 + NoGridLinesK, NoCells, Cpoint1.size() - 1});
    for (int c = c0; c <= last; ++c)
      if ((*s.cornerA)[c] == m || (*s.cornerB)[c] == m) AddCell(n, c);
  }
  double ux = 0, uy = 0;
  if (n.count > 0) {
    const double r = 1.0 / n.count;
    ux = n.u * r;
    uy = n.v * r;
    for (int e = 0; e < NoExtraVars; ++e) n.entry[e] *= r;
  }
  if (gridLetters) GridLetters(n, p);
  std::fprintf(f, p > flagLimit ? "%lf %lf %lf %lf %lf 1" : "%lf %lf %lf %lf %lf 0", Pointx[p], Pointy[p], Pointz[p],
               ux, uy);
  for (int e = 0; e < NoExtraVars; ++e) std::fprintf(f, " %lf", n.entry[e]);
  std::fputs("\n", f);
}

void WriteNames(FILE* f) {
  std::fprintf(f, "VARIABLES=%cX1%c,%cX2%c,%cX3%c,%cUx%c,%cUy%c,%cNo%c", '"', '"', '"', '"', '"', '"', '"', '"', '"',
               '"', '"', '"');
  WriteExtraVarNames(f, TecplotNames::FiniteElement);
  std::fputs("\n", f);
}

}  // namespace

int WriteTecplotFe() {
  const WrittenEddyViscosityScope eddy;
  OutputFile out;
  FILE* f = OpenResultSideFile(out, Tec3Series, "tecplfe.dat");
  if (!f) return UnopenedOutput("tecplfe.dat");
  std::lock_guard<std::mutex> lock(PointArraysLock);
  FillPointIndices();
  const FeRange r = ChooseRange();
  BuildPointMap();
  const int unnested = LastUnnestedBlock();
  const int flagLimit = unnested != 0 ? Blocks[unnested].LastPoint : 0;
  bool gridLetters = false;
  for (int e = 0; e < NoExtraVars; ++e) gridLetters = gridLetters || IsGridLetter(ExtraVars[e].Letter);

  std::fprintf(f, "TITLE = %cFE_%s %s%c\n", '"', TecplotTitle().c_str(), ResultTitle, '"');
  WriteNames(f);
  std::fprintf(f, "ZONE N=%d,E=%d,F=FEPOINT, ET=BRICK\n", r.lastNode - r.firstNode + 1, r.lastCell - r.firstCell + 1);
  NodeSums sums;
  for (int p = r.firstNode; p <= r.lastNode; ++p) WriteNode(f, p, flagLimit, gridLetters, sums);
  const int o = r.offset;
  for (int c = r.firstCell; c <= r.lastCell; ++c)
    std::fprintf(f, "%d %d %d %d %d %d %d %d\n", Cpoint1[c] - o, Cpoint2[c] - o, Cpoint3[c] - o, Cpoint4[c] - o,
                 Cpoint5[c] - o, Cpoint6[c] - o, Cpoint7[c] - o, Cpoint8[c] - o);
  return CloseOutput(out) ? 0 : -3;
}

}  // namespace telvo
