#include "grid/cell_rule_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "grid/cell_loop.h"
#include "grid/cell_rule_depth.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr double MarksExponent = 0.6;

// N of column (i, j), L and C of grid point (i, j).
int N(int i, int j) { return ColNoCellsUsed[i][j]; }

// A face is marked with the count step `delta` across it when the step is
// larger than the first "F 232" value and the bed slopes the matching way,
// seen from the grid points a, b of the low side's outer line to c, d of the
// high side's.
void MarkFace(int& mark, int delta, int ai, int aj, int bi, int bj, int ci, int cj, int di, int dj) {
  const double dx = GridX[ci][cj] + GridX[di][dj] - GridX[ai][aj] - GridX[bi][bj];
  const double dy = GridY[ci][cj] + GridY[di][dj] - GridY[ai][aj] - GridY[bi][bj];
  const double s = 0.25 * (GridZ[ci][cj][1] + GridZ[di][dj][1] - GridZ[ai][aj][1] - GridZ[bi][bj][1]) /
                   (0.5 * std::sqrt(dx * dx + dy * dy) + 1e-20);
  if ((delta < -Rule9Option1 && s > Rule9Value) || (delta > Rule9Option1 && s < Rule9Value)) mark = delta;
}

void MarkSteps(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast - 1; ++i)
      MarkFace(ColMarkI[i][j], N(i + 1, j) - N(i, j), i - 1, j, i - 1, j - 1, i + 1, j, i + 1, j - 1);
  for (int j = r.JFirst; j <= r.JLast - 1; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i)
      MarkFace(ColMarkJ[i][j], N(i, j + 1) - N(i, j), i, j - 1, i - 1, j - 1, i, j + 1, i - 1, j + 1);
}

// The four faces that meet at grid point (i, j).
void FacesAt(int i, int j, int f[4]) {
  f[0] = ColMarkI[i][j];
  f[1] = ColMarkI[i][j + 1];
  f[2] = ColMarkJ[i][j];
  f[3] = ColMarkJ[i + 1][j];
}

// K: the smallest absolute mark at a point (0 where none is marked).
void CornerSizes(const BlockRecord& r) {
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) {
      int f[4], k = 0;
      FacesAt(i, j, f);
      for (int v : f)
        if (v != 0 && (k == 0 || std::abs(v) < k)) k = std::abs(v);
      ColMarkK[i][j] = k;
    }
}

// C: the number of marked faces at a point; a line that reaches the block's
// outer lines counts as passing through.
void CornerCounts(const BlockRecord& r) {
  for (int j = r.JFirst - 1; j <= r.JLast; ++j)
    for (int i = r.IFirst - 1; i <= r.ILast; ++i) {
      int f[4];
      FacesAt(i, j, f);
      ColWorkC[i][j] = (f[0] != 0) + (f[1] != 0) + (f[2] != 0) + (f[3] != 0);
    }
  auto edge = [](int i, int j) {
    if (ColWorkC[i][j] == 1) ColWorkC[i][j] = 2;
  };
  for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
    edge(r.IFirst - 1, j);
    edge(r.ILast, j);
  }
  for (int i = r.IFirst; i <= r.ILast - 1; ++i) {
    edge(i, r.JFirst - 1);
    edge(i, r.JLast);
  }
}

// Sets a mark to the count step between two columns when that step is 2 or more.
void ExtendMark(int& mark, int step) {
  if (std::abs(step) >= 2) mark = step;
}

// "F 232" second value 1: two line ends joined by one face lose it; another
// line end is carried on through its point.
void CleanLines(const BlockRecord& r) {
  auto& C = ColWorkC;
  for (int pass = 0; pass < 10; ++pass) {
    for (int j = r.JFirst; j <= r.JLast - 1; ++j)
      for (int i = r.IFirst; i <= r.ILast - 1; ++i) {
        if (C[i][j] != 1) continue;
        if (C[i - 1][j] == 1) {
          C[i][j] = C[i - 1][j] = 0;
          ColMarkJ[i][j] = 0;
        } else if (C[i][j - 1] == 1) {
          C[i][j] = C[i][j - 1] = 0;
          ColMarkI[i][j] = 0;
        } else {
          if (ColMarkI[i][j] != 0) ExtendMark(ColMarkI[i][j + 1], N(i + 1, j + 1) - N(i, j + 1));
          if (ColMarkI[i][j + 1] != 0) ExtendMark(ColMarkI[i][j], N(i + 1, j) - N(i, j));
          if (ColMarkJ[i][j] != 0) ExtendMark(ColMarkJ[i + 1][j], N(i + 1, j + 1) - N(i + 1, j));
          if (ColMarkJ[i + 1][j] != 0) ExtendMark(ColMarkJ[i][j], N(i, j + 1) - N(i, j));
        }
      }
    CornerCounts(r);
  }
  CornerSizes(r);
}

// Faces between two columns that step the same way on the same side are
// marked too; counts and sizes stay.
void FillSteps(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast - 1; ++i) {
      const int delta = N(i + 1, j) - N(i, j);
      if (delta == 0 || ColMarkI[i][j] != 0) continue;
      if ((ColMarkJ[i][j] >= 2 && ColMarkJ[i + 1][j] >= 2) ||
          (ColMarkJ[i][j - 1] <= -2 && ColMarkJ[i + 1][j - 1] <= -2))
        ColMarkI[i][j] = delta;
    }
  for (int j = r.JFirst; j <= r.JLast - 1; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      const int delta = N(i, j + 1) - N(i, j);
      if (delta == 0 || ColMarkJ[i][j] != 0) continue;
      if ((ColMarkI[i][j] >= 2 && ColMarkI[i][j + 1] >= 2) ||
          (ColMarkI[i - 1][j] <= -2 && ColMarkI[i - 1][j + 1] <= -2))
        ColMarkJ[i][j] = delta;
    }
}

// A mark line that ends inside the block loses a level at its end point.
void ShortenLineEnds(const BlockRecord& r) {
  for (int j = r.JFirst; j <= r.JLast - 1; ++j)
    for (int i = r.IFirst; i <= r.ILast - 1; ++i)
      if (ColWorkC[i][j] == 1) ColNoCells[i][j] -= 1;
}

// The marks of the faces south, east, north and west of column (i, j).
int SideMark(int i, int j, int side) {
  switch (side) {
    case 1:
      return ColMarkJ[i][j - 1];
    case 2:
      return ColMarkI[i][j];
    case 3:
      return ColMarkJ[i][j];
    default:
      return ColMarkI[i - 1][j];
  }
}

// At corner n the column steps down by 2 or more across one of its two faces
// there while the other is unmarked.
bool StepAtCorner(int i, int j, int n) {
  const int s = SideMark(i, j, 1), e = SideMark(i, j, 2), no = SideMark(i, j, 3), w = SideMark(i, j, 4);
  switch (n) {
    case 1:
      return (w >= 2 && s == 0) || (w == 0 && s >= 2);
    case 2:
      return (s >= 2 && e == 0) || (s == 0 && e <= -2);
    case 3:
      return (no <= -2 && e == 0) || (no == 0 && e <= -2);
    default:
      return (no <= -2 && w == 0) || (no == 0 && w >= 2);
  }
}

void MarkedLevels(const CellSpot& s, int n, int pi, int pj, double& bottom, double& top) {
  const int nk = NoGridLinesK, L = ColNoCells[pi][pj], C = ColWorkC[pi][pj], K = ColMarkK[pi][pj];
  const double r = 1.0 / ((L - 1) + 1e-20);
  const bool step = C == 2 && K >= 2 && StepAtCorner(s.i, s.j, n);
  double f = (nk - s.k + 1) * r;
  if (f > 1) {
    if (C <= 0)
      f = s.m == 1 ? 1.0 : 1.0 - r;
    else if (C == 1)
      f = 1.0;
    else if (step)
      f = std::min(f, s.m == 1 ? 1.0 + K * r : 1.0 + (K - 1) * r);
  }
  double g = (nk - s.k) * r;
  if (C <= 0)
    g = std::min(g, 1.0 - r);
  else if (C == 1)
    g = std::min(g, 1.0);
  else if (step)
    g = std::min(g, 1.0 + (K - 1) * r);
  // A point of one level has no layer thickness to continue below its bed.
  if (L == 1) {
    f = std::min(f, 1.0);
    g = std::min(g, 1.0);
  }
  if (f < 1e-10) f = 0.0;
  if (g < 1e-10) g = 0.0;
  bottom = LevelBelowSurface(pi, pj, f);
  top = LevelBelowSurface(pi, pj, g);
}

}  // namespace

int CellRuleMarks(double D) {
  for (int b = 1; b <= NoBlocks; ++b) {
    if (RuleSkipsBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    BlockStart(b);
    // Only blocks of FixedLevels 1 are numbered: the others get no cells.
    if (r.FixedLevels == 1) {
      SetPointLevels(r, [D](double d) { return ThresholdLevelCount(d, D, MarksExponent); });
      SetColumnCounts(r);
      NumberFromTheSurface(r);
      MarkSteps(r);
      CornerSizes(r);
      CornerCounts(r);
      if (Rule9Option2 == 1) CleanLines(r);
      FillSteps(r);
      ShortenLineEnds(r);
      auto links = [&r](const CellSpot& s, int* nb) {
        for (int side = 1; side <= 4; ++side)
          nb[side] = LinkAcross(s, s.i + SideDi[side], s.j + SideDj[side], AtBlockEdge(r, s.i, s.j, side),
                                SideMark(s.i, s.j, side) != 0);
      };
      if (int stop = MakeRuleCells(b, MarkedLevels, links, KeepPlaces{})) return stop;
    }
    BlockEnd(b);
  }
  return 0;
}

}  // namespace telvo
