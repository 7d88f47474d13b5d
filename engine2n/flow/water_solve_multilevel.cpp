// WaterSolveMultiLevel reads as its steps: the level cells, the restriction
// from fine to coarse, then per outer iteration the solves from the coarsest
// level down, each followed by the prolongation of its change.
#include "flow/water_solve_multilevel.h"

#include <algorithm>
#include <vector>

#include "flow/cell_links.h"
#include "flow/face_fluxes.h"
#include "flow/initialize_flow.h"
#include "flow/iteration_schedule.h"
#include "flow/water_solve.h"
#include "grid/metric.h"
#include "grid/multilevel_cells.h"
#include "model/model.h"

namespace telvo {

namespace {

Array1<double>* const kFields[6] = {&Cvelx, &Cvely, &Cvelz, &Pres, &Ckinen, &Cepsilon};

int LevelBlock(int level) { return NoBlocks - NoGridLevels + level; }

// The level's cells, held to the cell list (block records also come from
// grid files).
template <typename Fn>
void ForLevelCells(int level, Fn fn) {
  const int b = LevelBlock(level);
  if (b < 1 || b >= MaxBlockRecords) return;
  const int last = std::min(Blocks[b].LastCell, NoCells);
  for (int c = std::max(Blocks[b].FirstCell, 1); c <= last; ++c) fn(c);
}

int Child(int c, int e) {
  const int n = Cchildren[c][e];
  return n >= 1 && n <= NoCells ? n : 0;
}

double ColumnMean(const Array1<double>& f, int c) {
  double s = 0.0;
  int n = 0;
  ForCellsUp(Child(c, 1), [&](int k) {
    s += f[k];
    ++n;
  });
  return n > 0 ? s / n : f[c];
}

double ChildMean(const Array1<double>& f, int c) {
  return 0.25 * (f[Child(c, 1)] + f[Child(c, 2)] + f[Child(c, 3)] + f[Child(c, 4)]);
}

double Floor(int field) { return field == 4 ? MinK : field == 5 ? 1e-15 : 0.0; }

// k and epsilon not above their floor are raised to it.
void Raise(int field, int c) {
  if (field < 4) return;
  Array1<double>& f = *kFields[field];
  if (!(f[c] > Floor(field))) f[c] = Floor(field);
}

void SetRanges(int level) {
  const BlockRecord& r = Blocks[LevelBlock(level)];
  CurrentLevel = level;
  CurrentBlock = LevelBlock(level);
  CellFirst = level == 1 ? 1 : r.FirstCell;
  SurfStart = level == 1 ? 1 : r.FirstSurface;
  CellLast = r.LastCell;
  SurfEnd = r.LastSurface;
}

// The level cells' values at the start of an outer iteration (cells from
// `first` on, field by field): a level hands down what it changed since.
struct LevelStart {
  int first = 0, count = 0;
  std::vector<double> values;
  double& at(int v, int c) { return values[(size_t)v * count + (c - first)]; }
  bool holds(int c) const { return c >= first && c < first + count; }
};
LevelStart Kept;

// Puts the grid editor's block back on every way out.
class BlockHold {
 public:
  BlockHold() : kept_(CurrentBlock) {}
  ~BlockHold() { CurrentBlock = kept_; }
  BlockHold(const BlockHold&) = delete;
  BlockHold& operator=(const BlockHold&) = delete;

 private:
  int kept_;
};

}  // namespace

void RestrictLevel(int level) {
  Cvelx[0] = Cvely[0] = Cvelz[0] = Pres[0] = Ckinen[0] = Cepsilon[0] = 0.0;
  for (Array1<double>* f : kFields)
    ForLevelCells(level, [&](int c) { (*f)[c] = level == 2 ? ColumnMean(*f, c) : ChildMean(*f, c); });
}

void KeepLevelValues() {
  ForgetLevelValues();
  const int b2 = LevelBlock(2), top = LevelBlock(NoGridLevels);
  if (NoGridLevels < 2 || b2 < 1 || top >= MaxBlockRecords) return;
  const int first = std::max(Blocks[b2].FirstCell, 1);
  const int last = std::min(Blocks[top].LastCell, NoCells);
  if (last < first) return;
  Kept.first = first;
  Kept.count = last - first + 1;
  Kept.values.resize((size_t)6 * Kept.count);
  for (int v = 0; v < 6; ++v)
    for (int c = first; c <= last; ++c) Kept.at(v, c) = (*kFields[v])[c];
}

void ForgetLevelValues() { Kept.count = 0; }

void ProlongLevel(int level) {
  Cvelx[0] = Cvely[0] = Cvelz[0] = Pres[0] = Ckinen[0] = Cepsilon[0] = 0.0;
  for (int v = 0; v < 6; ++v) {
    Array1<double>& f = *kFields[v];
    ForLevelCells(level, [&](int c) {
      // Once the finer level has moved since the restriction, its mean
      // would also hand down, at every outer iteration, how far the coarse
      // level's own solution lies from it, and the base grid could never
      // settle: then the change since the outer iteration began.
      const double from = Kept.holds(c) ? Kept.at(v, c) : level == 2 ? ColumnMean(f, c) : ChildMean(f, c);
      const double d = f[c] - from;
      if (level == 2) {
        ForCellsUp(Child(c, 1), [&](int k) { f[k] += d; });
        ForCellsUp(Child(c, 1), [&](int k) { Raise(v, k); });
        return;
      }
      for (int e = 1; e <= 4; ++e)
        if (const int k = Child(c, e)) f[k] += d;
      for (int e = 1; e <= 4; ++e)
        if (const int k = Child(c, e)) Raise(v, k);
    });
  }
}

void WaterSolveMultiLevel() {
  BlockHold hold;
  // One level is the base grid alone: there is nothing to build.
  const bool build = NoGridLevels >= 2 && (NoBlocks < 1 || Blocks[NoBlocks].GridLevel == 0);
  if (build && BuildMultiLevelCells() < 0) {
    SetMessageText(" Error in grid generation, see boogie ");
    ErrorFlag = 1;
    WaterflowBusy = 0;
    return;
  }
  // The first computation on these arrays starts the base grid as the
  // first level's solve would (the start values), and every call then
  // starts the coarse levels from the base grid's field: a run from a
  // written field (K 1 0, read back by R) computes what a run from the start
  // does, whose coarse levels would otherwise keep the start values that no
  // file holds.  The coarsest level's faces then take their fluxes from its
  // field, as that first solve gives them, where this call made the field
  // or the levels (the faces of levels built before, or read, keep theirs).
  const bool start = ArraysReady == 0;
  if (start) {
    metric();
    InitializeFlow();
    ResidualSum = 0.0;
    InnerIterSum = OuterIterCount = 0;
    ArraysReady = 1;
  }
  if (NoGridLevels >= 2)
    for (int L = 2; L <= NoGridLevels; ++L) {
      SetRanges(L);
      RestrictLevel(L);
    }
  if (start || build) {
    if (!start) metric();
    SetRanges(NoGridLevels);
    FaceFluxes(SurfStart, SurfEnd);
  }
  const int N = SedimentMode <= 0 ? iterGlobalMax : SedimentStepIterations(20);
  // The storage is sized before the iterations.  The first outer iteration
  // hands down against the finer levels' means (its levels start from the
  // restriction, or from what the start-up of their solves gives them).
  KeepLevelValues();
  ForgetLevelValues();
  for (int n = 1; n <= N; ++n) {
    if (SedimentMode == 0) Iter = n;
    if (n > 1) KeepLevelValues();
    for (int L = NoGridLevels; L >= 1; --L) {
      SetRanges(L);
      WaterSolve();
      // A level that diverged or failed hands nothing sound down.
      if (ErrorFlag == 1) return;
      if (L >= 2) ProlongLevel(L);
    }
  }
  WaterflowBusy = 0;
}

}  // namespace telvo
