// BlockCorrection: one correction value per grid line of a block, chosen so
// that the equation summed over every line holds; lines of constant j first,
// then lines of constant i, each system solved by the Thomas algorithm.
#include <algorithm>
#include <cmath>
#include <vector>

#include "model/model.h"
#include "solvers/solver_stencil.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

constexpr double FixedValueCap = 1e15;

// A cell with a fixed value keeps it: it neither moves with its line nor
// counts as moving in its neighbours' sums (a surface cell tied to the cell
// below would otherwise take away the only anchor of every line).
bool Fixed(int c) { return c > 0 && Cap[c] >= FixedValueCap; }

struct LineSums {
  double A = 0.0, U = 0.0, D = 0.0, R = 0.0;
};

// Calls fn for every cell of column (i, j), bottom up.
template <class Fn>
void ForColumn(int i, int j, Fn&& fn) {
  if (i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1)) return;
  int c = (int)GridZ[i][j][0];
  while (c > 0) {
    fn(c);
    c = Ccellt[c];
  }
}

double Residual(int c) {
  const double* x = Cf.data();
  double r = Csource[c] + Cae[c] * x[Ccelle[c]];
  r = r + Caw[c] * x[Ccellw[c]];
  r = r + Can[c] * x[Ccelln[c]];
  r = r + Cas[c] * x[Ccells[c]];
  r = r + Cat[c] * x[Ccellt[c]];
  r = r + Cab[c] * x[Ccellb[c]];
  return r - Cap[c] * x[c];
}

// Adds one cell to the sums of a line.  subA/subB are the in-line neighbour
// coefficients that count (the ends of the line leave theirs out); up/down
// are the coefficients of the neighbouring lines.
void AddCell(LineSums& s, int c, bool subA, double a1, bool subB, double a2, double up,
             double down) {
  if (Fixed(c)) return;
  double term = Cap[c];
  if (subA) term = term - a1;
  if (subB) term = term - a2;
  if (!Fixed(Ccellt[c])) term = term - Cat[c];
  if (!Fixed(Ccellb[c])) term = term - Cab[c];
  s.A += term;
  s.U += up;
  s.D += down;
  s.R += Residual(c);
}

// Line of constant j of block b.
LineSums JLine(const BlockRecord& b, int j) {
  LineSums s;
  for (int i = b.IFirst; i <= b.ILast; ++i)
    ForColumn(i, j, [&](int c) {
      AddCell(s, c, i != b.ILast && !Fixed(Ccelle[c]), Cae[c], i != b.IFirst && !Fixed(Ccellw[c]), Caw[c], Can[c],
              Cas[c]);
    });
  return s;
}

// Line of constant i of block b; `lowRow` is the row whose Cas stays in.
void ILine(LineSums& s, const BlockRecord& b, int i, int lowRow) {
  for (int j = b.JFirst; j <= b.JLast; ++j)
    ForColumn(i, j, [&](int c) {
      AddCell(s, c, j != b.JLast && !Fixed(Ccelln[c]), Can[c], j != lowRow && !Fixed(Ccells[c]), Cas[c], Cae[c],
              Caw[c]);
    });
}

void AddToJLine(const BlockRecord& b, int j, double d) {
  for (int i = b.IFirst; i <= b.ILast; ++i) ForColumn(i, j, [&](int c) {
    if (!Fixed(c)) Cf[c] += d;
  });
}

void AddToILine(const BlockRecord& b, int i, double d) {
  for (int j = b.JFirst; j <= b.JLast; ++j) ForColumn(i, j, [&](int c) {
    if (!Fixed(c)) Cf[c] += d;
  });
}

// One tridiagonal system over line numbers L1..Ln (entry L1 - 1 starts the
// recursion at zero); sums(L) gives a line's sums, add(L, d) its correction.
template <class Sums, class Add>
void SolveLines(int L1, int Ln, Sums&& sums, Add&& add) {
  double* w1 = BlockCorrWork1.data();
  double* w2 = BlockCorrWork2.data();
  w1[L1 - 1] = 0.0;
  w2[L1 - 1] = 0.0;
  for (int L = L1; L <= Ln; ++L) {
    const LineSums s = sums(L);
    double den = s.A - s.D * w1[L - 1];
    // A vanishing denominator gives the line practically no correction.
    if (std::fabs(den / (s.A + 1e-20)) < 1e-10) den = 1e30;
    w1[L] = s.U / den;
    w2[L] = (s.D * w2[L - 1] + s.R) / den;
  }
  double d = 0.0;
  for (int L = Ln; L >= L1; --L) {
    d = d * w1[L] + w2[L];
    add(L, d);
  }
}

bool Corrected(const BlockRecord& b) { return b.Type == 0 && b.Active == 1; }

// Pass 1 of the chained variant numbers the lines of all blocks from 2, so
// the work arrays grow with the blocks beyond their allocated length.
void EnsureWork() {
  int need = std::max({NoGridLinesI, NoGridLinesJ, NoGridLinesK}) + 2;
  int chained = 0;
  for (int n = 1; n <= NoBlocks; ++n) {
    const BlockRecord& b = Blocks[n];
    need = std::max({need, b.ILast + 2, b.JLast + 2});
    if (Corrected(b)) chained += std::max(0, b.JLast - b.JFirst + 1);
  }
  need = std::max(need, chained + 2);
  if (BlockCorrWork1.size() < need) BlockCorrWork1.allocate(need);
  if (BlockCorrWork2.size() < need) BlockCorrWork2.allocate(need);
}

void VariantA() {
  for (int n = 1; n <= NoBlocks; ++n) {
    const BlockRecord& b = Blocks[n];
    if (!Corrected(b) || b.JLast < b.JFirst) continue;
    SolveLines(b.JFirst, b.JLast, [&](int j) { return JLine(b, j); },
               [&](int j, double d) { AddToJLine(b, j, d); });
  }
  for (int n = 1; n <= NoBlocks; ++n) {
    const BlockRecord& b = Blocks[n];
    if (!Corrected(b) || b.ILast < b.IFirst) continue;
    SolveLines(b.IFirst, b.ILast, [&](int i) {
                 LineSums s;
                 ILine(s, b, i, b.JFirst);
                 return s;
               },
               [&](int i, double d) { AddToILine(b, i, d); });
  }
}

void VariantB() {
  struct Line {
    int block, j;
  };
  std::vector<Line> lines(2);  // line numbers start at 2
  for (int n = 1; n <= NoBlocks; ++n) {
    const BlockRecord& b = Blocks[n];
    if (!Corrected(b)) continue;
    for (int j = b.JFirst; j <= b.JLast; ++j) lines.push_back({n, j});
  }
  const int Ln = (int)lines.size() - 1;
  if (Ln >= 2)
    SolveLines(2, Ln, [&](int L) { return JLine(Blocks[lines[L].block], lines[L].j); },
               [&](int L, double d) { AddToJLine(Blocks[lines[L].block], lines[L].j, d); });

  int imax = 2;
  for (int n = 1; n <= NoBlocks; ++n)
    if (Corrected(Blocks[n])) imax = std::max(imax, Blocks[n].ILast);
  // The global i-lines take every ordinary block, active or not, over its
  // own j range whatever its i range.
  SolveLines(
      2, imax,
      [&](int i) {
        LineSums s;
        for (int n = 1; n <= NoBlocks; ++n) {
          if (Blocks[n].Type == 0) ILine(s, Blocks[n], i, 2);
        }
        return s;
      },
      [&](int i, double d) {
        for (int n = 1; n <= NoBlocks; ++n)
          if (Blocks[n].Type == 0) AddToILine(Blocks[n], i, d);
      });
}

}  // namespace

void BlockCorrection() {
  if (SOUFlag[Equation] != 0 && SecondNeighboursAllocated()) return;
  if (VerticalGridVariant >= 1) return;
  if (BlockCorrection2 != 0 && BlockCorrection2 != 1) return;
  if (GridZ.empty()) return;
  EnsureWork();
  if (BlockCorrection2 == 0)
    VariantA();
  else
    VariantB();
}

}  // namespace telvo
