// Agglomeration multigrid steps on the levels of BuildMultigridLevels:
// AlgMGSolve for the three-dimensional equations, AlgMGSurf for the
// five-point water-level equation, ColumnResidualCorrection for the
// residual-driven column correction.
#include "solvers/multigrid.h"

#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

constexpr double kSmallestCoarseCap = 1e-15;
constexpr double kCoarseCapReplacement = 100.0;
constexpr double kFixedValueMark = 1e15;

// The variable and residual field of a momentum or turbulence equation.
bool ResidualFields(int equation, Array1<double>*& value, Array1<double>*& residual) {
  switch (equation) {
    case 1: value = &Cvelx; residual = &Cvelx_res; break;
    case 2: value = &Cvely; residual = &Cvely_res; break;
    case 3: value = &Cvelz; residual = &Cvelz_res; break;
    case 5: value = &Ckinen; residual = &Ckinen_res; break;
    case 6: value = &Cepsilon; residual = &Cepsilon_res; break;
    default: return false;
  }
  return !value->empty() && !residual->empty();
}

// Outside faces of a group of up to four children (south-west, north-west,
// north-east, south-east); a missing child contributes nothing.
void SumOutsideFaces(int k, const int* c) {
  auto at = [](const Array1<double>& a, int cell) { return cell > 0 ? a[cell] : 0.0; };
  Caw[k] = at(Caw, c[0]) + at(Caw, c[1]);
  Cas[k] = at(Cas, c[0]) + at(Cas, c[3]);
  Can[k] = at(Can, c[1]) + at(Can, c[2]);
  Cae[k] = at(Cae, c[2]) + at(Cae, c[3]);
}

// Column sums of first-level cell k over its column: the four horizontal
// coefficients go into k, their total (replaced when the column has none,
// which would divide by zero) into `total`; returns the column sum of `extra`.
double SumColumn(int k, const Array1<double>& extra, double& total) {
  const int c1 = Cchildren[k][1], c2 = Cchildren[k][2];
  double x = 0, e = 0, w = 0, n = 0, so = 0;
  for (int c = c1; c >= 1 && c <= c2; ++c) {
    x += extra[c];
    e += Cae[c];
    w += Caw[c];
    n += Can[c];
    so += Cas[c];
  }
  Cae[k] = e;
  Caw[k] = w;
  Can[k] = n;
  Cas[k] = so;
  const double sum = Caw[k] + Cae[k] + Can[k] + Cas[k];
  total = sum < kSmallestCoarseCap ? kCoarseCapReplacement : sum;
  return x;
}

// Coarsest level down to the level above the first: 3 sweeps on each, then
// the children start from their parent's value.
void DescendToFirstLevel(int b, int last) {
  for (int r = last; r >= b + 1; --r) {
    const BlockRecord& rec = Blocks[r];
    if (rec.GridLevel > 2) Gauss2D(rec.FirstCell, rec.LastCell, 3);
    for (int k = rec.FirstCell; k <= rec.LastCell; ++k)
      for (int e = 1; e <= 4; ++e) {
        const int child = Cchildren[k][e];
        if (child > 0) Cf[child] = Cf[k];
      }
  }
}

// One sweep of the first level, on chunks of the threads when allowed.
void FirstLevelSweep(const BlockRecord& rec, bool chunks) {
  if (!chunks || !MultigridChunkedSweep()) {
    Gauss2D(rec.FirstCell, rec.LastCell, 1);
    return;
  }
  // Across a chunk's seams the sweep reads the level's values before it.
  Gauss2DChunks(rec.FirstCell, rec.LastCell, 1, NoThreads);
}

}  // namespace

void MultigridChunk(int first, int last, int P, int t, int& chunkFirst, int& chunkLast) {
  SolverChunk(first, last, P, t, chunkFirst, chunkLast);
}

bool MultigridChunkedSweep() { return NoThreads > 0 && ParallelRegionSwitch[8] != 1 && SolverVariant <= 26; }

int MultigridFirstRecord() {
  const int b = NoBlocks + 1;
  if (b < 1 || b >= MaxBlockRecords || NoMGLevels < 2 || Blocks[b].Type != 2) return 0;
  if (b + NoMGLevels - 2 >= MaxBlockRecords) return 0;
  return b;
}

void AlgMGSolve() {
  const int b = MultigridFirstRecord();
  if (b == 0 || Cchildren.empty()) return;
  const int last = b + NoMGLevels - 2;
  const BlockRecord& first = Blocks[b];

  if (Equation == 4) {
    // Pressure correction: column sums, then group sums; the solution replaces.
    for (int k = first.FirstCell; k <= first.LastCell; ++k) {
      Csource[k] = SumColumn(k, Csource, Cap[k]);
      Cf[k] = 0.0;
    }
    if (SurfaceMultigrid >= 2) {
      for (int r = b + 1; r <= last; ++r)
        for (int k = Blocks[r].FirstCell; k <= Blocks[r].LastCell; ++k) {
          const int c[4] = {Cchildren[k][1], Cchildren[k][2], Cchildren[k][3], Cchildren[k][4]};
          double s = 0;
          for (int e = 0; e < 4; ++e)
            if (c[e] > 0) s += Csource[c[e]];
          Csource[k] = s;
          SumOutsideFaces(k, c);
          const double sum = Caw[k] + Can[k] + Cas[k] + Cae[k];
          Cap[k] = sum >= kSmallestCoarseCap ? sum : kCoarseCapReplacement;
          Cf[k] = 0.0;
        }
      DescendToFirstLevel(b, last);
    }
    FirstLevelSweep(first, true);
    for (int k = first.FirstCell; k <= first.LastCell; ++k)
      for (int c = Cchildren[k][1]; c >= 1 && c <= Cchildren[k][2]; ++c) Cf[c] = Cf[k];
    return;
  }

  // Correction form for the momentum and turbulence equations.
  Array1<double>* value;
  Array1<double>* residual;
  if (!ResidualFields(Equation, value, residual)) return;
  const Array1<double>& R = *residual;
  for (int k = first.FirstCell; k <= first.LastCell; ++k) {
    double A;
    const double r = SumColumn(k, R, A);
    const int count = Cchildren[k][2] - Cchildren[k][1] + 1;
    Csource[k] = count > 0 ? r / count * A : 0.0;
    Cap[k] = 2.0 * A;
    Cf[k] = 0.0;
  }
  if (SurfaceMultigrid >= 2) {
    for (int r = b + 1; r <= last; ++r)
      for (int k = Blocks[r].FirstCell; k <= Blocks[r].LastCell; ++k) {
        const int c[4] = {Cchildren[k][1], Cchildren[k][2], Cchildren[k][3], Cchildren[k][4]};
        double collected = 0;
        int n = 0;
        for (int e = 0; e < 4; ++e)
          if (c[e] > 0) {
            collected += Csource[c[e]] / Cap[c[e]];
            ++n;
          }
        SumOutsideFaces(k, c);
        const double sum = Caw[k] + Cas[k] + Can[k] + Cae[k];
        Cap[k] = sum >= kSmallestCoarseCap ? sum : kCoarseCapReplacement;
        Csource[k] = Cap[k] / (n + 1e-20) * collected;
        Cap[k] = 2.0 * Cap[k];
        Cf[k] = 0.0;
      }
    DescendToFirstLevel(b, last);
  }
  FirstLevelSweep(first, false);
  for (int k = first.FirstCell; k <= first.LastCell; ++k)
    for (int c = Cchildren[k][1]; c >= 1 && c <= Cchildren[k][2]; ++c) Cf[c] = Cf[c] + Cf[k];
}

void AlgMGSurf() {
  const int b = MultigridFirstRecord();
  if (b == 0 || Cchildren.empty()) return;
  const int last = b + NoMGLevels - 2;
  const BlockRecord& first = Blocks[b];
  for (int k = first.FirstCell; k <= first.LastCell; ++k) {
    const int c = Cchildren[k][1];
    if (c < 1) continue;
    Csource[k] = Csource[c];
    Cae[k] = Cae[c];
    Caw[k] = Caw[c];
    Can[k] = Can[c];
    Cas[k] = Cas[c];
    Cap[k] = Cap[c];
    Cf[k] = 0.0;
  }
  if (SurfaceMultigrid >= 2) {
    for (int r = b + 1; r <= last; ++r)
      for (int k = Blocks[r].FirstCell; k <= Blocks[r].LastCell; ++k) {
        const int c[4] = {Cchildren[k][1], Cchildren[k][2], Cchildren[k][3], Cchildren[k][4]};
        double s = 0, cap = 0;
        for (int e = 0; e < 4; ++e)
          if (c[e] > 0) s += Csource[c[e]];
        // A fixed child keeps its coarse cell near the fixed value.
        for (int e = 0; e < 4; ++e)
          if (c[e] > 0 && Cap[c[e]] > kFixedValueMark) cap += Cap[c[e]];
        Csource[k] = s;
        SumOutsideFaces(k, c);
        const double sum = cap + Caw[k] + Can[k] + Cas[k] + Cae[k];
        Cap[k] = sum >= kSmallestCoarseCap ? sum : kCoarseCapReplacement;
        Cf[k] = 0.0;
      }
    DescendToFirstLevel(b, last);
  }
  FirstLevelSweep(first, true);
  for (int k = first.FirstCell; k <= first.LastCell; ++k) {
    const int c = Cchildren[k][1];
    if (c >= 1) Cf[c] = Cf[k];
  }
}

void ColumnResidualCorrection(int levels) {
  const int b = MultigridFirstRecord();
  if (b == 0 || Cchildren.empty()) return;
  Array1<double>* value;
  Array1<double>* residual;
  if (!ResidualFields(Equation, value, residual)) return;
  Array1<double>& R = *residual;
  Array1<double>& V = *value;
  const int d = levels < SurfaceMultigrid ? levels : SurfaceMultigrid;
  const BlockRecord& first = Blocks[b];

  // 1. Column means into the first-level cells, through each cell's column.
  for (int k = first.FirstCell; k <= first.LastCell; ++k) {
    const int c1 = Cchildren[k][1], c2 = Cchildren[k][2];
    double sum = 0;
    int n = 0;
    for (int c = c1; c >= 1 && c <= c2; ++c) {
      sum += R[c];
      ++n;
    }
    R[k] = n > 0 ? sum / n : 0.0;
  }
  // 2. Restriction and smoothing on the coarser levels 3..d.
  const int top = b + d - 2 < b + NoMGLevels - 2 ? b + d - 2 : b + NoMGLevels - 2;
  if (d >= 2) {
    for (int r = b + 1; r <= top; ++r)
      for (int k = Blocks[r].FirstCell; k <= Blocks[r].LastCell; ++k) {
        double sum = 0;
        int n = 0;
        for (int e = 1; e <= 4; ++e)
          if (Cchildren[k][e] > 0) {
            sum += R[Cchildren[k][e]];
            ++n;
          }
        // A level cell without children keeps what it has.
        if (n > 0) R[k] = sum / n;
      }
    Cf.alias(R);
    for (int r = top; r >= b + 1; --r) {
      const BlockRecord& rec = Blocks[r];
      if (rec.GridLevel > 0) Gauss2D(rec.FirstCell, rec.LastCell, 5);
      for (int k = rec.FirstCell; k <= rec.LastCell; ++k)
        for (int e = 1; e <= 4; ++e) {
          const int c = Cchildren[k][e];
          if (c > 0) R[c] = (R[c] + R[k]) * 0.5;
        }
    }
  }
  // 3. One sweep of the first level on whatever Cf names.
  Gauss2D(first.FirstCell, first.LastCell, 1);
  // 4. Each column takes its first-level value as a correction.
  for (int k = first.FirstCell; k <= first.LastCell; ++k)
    for (int c = Cchildren[k][1]; c >= 1 && c <= Cchildren[k][2]; ++c) V[c] = V[c] + R[k];
}

}  // namespace telvo
