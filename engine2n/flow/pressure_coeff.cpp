// pressure_coeff: a = 1000 A^2 d per face, the storage term of the water-level
// variant ("F 271" 1) or the side-face area floor ("F 184" 1), and the
// multi-connection neighbours of "F 137".
#include "flow/pressure_coeff.h"

#include <algorithm>

#include "flow/cell_links.h"
#include "model/model.h"
#include "model/threads.h"
#include "solvers/solvers.h"

namespace telvo {

double PressureFaceCoefficient(int s, int c1, int c2, double A) {
  const double d = (CinvAp[c1] * Fdist2[s] + CinvAp[c2] * Fdist1[s]) / (Fdist1[s] + Fdist2[s]);
  return 1000 * A * A * d;
}

namespace {

// The slot of a cell's coefficient on side code t; null outside 1..6.
Array1<double>* SideSlot(int t) {
  switch (t) {
    case 1: return &Cas;
    case 2: return &Cae;
    case 3: return &Can;
    case 4: return &Caw;
    case 5: return &Cab;
    case 6: return &Cat;
    default: return nullptr;
  }
}

void Store(int c, int t, double a) {
  if (!IsCellLink(c)) return;
  if (Array1<double>* slot = SideSlot(t)) (*slot)[c] = a;
}

// The free-surface storage of the water-level variant, spread over the
// cells of the first cell's column.  A steady run has no storage.
double StorageTerm(int c1, int c2) {
  if (!(TimeStep > 1e-8) || Ccolumn.empty() || Bnocells.empty()) return 0.0;
  const int col = Ccolumn[c1];
  if (col < 1 || col >= Bnocells.size() || Bnocells[col] < 1) return 0.0;
  return (Fareas[Csurft[c1]] + Fareas[Csurft[c2]]) * 0.125 / (9.81 * TimeStep) / Bnocells[col];
}

// Each extra neighbour m of a side of cell p takes the coefficient
// of the face between them, in the cell's extra row and in m's slot of the
// opposite side; the cell's ordinary slot then carries nothing.
void ExtraSide(int p, const Array1<int>& count, const Array2<int>& list, Array2<double>& extra,
               const Array1<int>& mFace, Array1<double>& mSlot, Array1<double>& pSlot, bool pFirst) {
  const int n = count[p];
  if (n <= 0) return;
  const int m0 = list[p][0];
  const int room = (int)std::min<idx_t>(n, extra.dim(1));
  for (int k = 0; k < room; ++k) {
    const int m = m0 + k;
    if (m < 1 || m > NoCells) break;
    const int s = mFace[m];
    // The west or south cell of the pair is the face's first cell.
    const double a = pFirst ? PressureFaceCoefficient(s, p, m, Fareas[s]) : PressureFaceCoefficient(s, m, p, Fareas[s]);
    extra[p][k] = a;
    mSlot[m] = a;
  }
  pSlot[p] = 0.0;
}

void MultiConnectionCoefficients() {
  if (Cnomulte.empty() || Cmulte.empty() || CaeExtra.empty()) return;
  for (int p = CellFirst; p <= CellLast; ++p) {
    ExtraSide(p, Cnomulte, Cmulte, CaeExtra, Csurfw, Caw, Cae, true);
    ExtraSide(p, Cnomultw, Cmultw, CawExtra, Csurfe, Cae, Caw, false);
    ExtraSide(p, Cnomultn, Cmultn, CanExtra, Csurfs, Cas, Can, true);
    ExtraSide(p, Cnomults, Cmults, CasExtra, Csurfn, Can, Cas, false);
  }
}

}  // namespace

void PressureCoeffFaces(int first, int last) {
  // "F 271" 1 is the water-level variant; 0 and every other value take the
  // ordinary coefficients.
  const bool levelVariant = WaterLevelEquation == 1;
  const bool floor = !levelVariant && F184Flag == 1;
  for (int s = first; s <= last; ++s) {
    const int c1 = Fcell1[s], c2 = Fcell2[s];
    double a = 0.0;
    if (IsCellLink(c1) && IsCellLink(c2)) {
      // Faces inside a column join consecutively numbered cells.
      const bool side = c1 != c2 - 1;
      double A = Fareas[s];
      if (floor && side) A = std::max(A, 0.05 * (Careaz[c1] + Careaz[c2]));
      a = PressureFaceCoefficient(s, c1, c2, A);
      if (levelVariant && side) a += StorageTerm(c1, c2);
    }
    Store(c1, Ftype1[s], a);
    Store(c2, Ftype2[s], a);
  }
}

void pressure_coeff() {
  const int first = SurfStart, last = SurfEnd;
  // Extra neighbours share coefficient slots across faces: one thread then.
  const int P = VerticalGridVariant >= 1 || NoThreads < 1 ? 1 : NoThreads;
  if (P == 1) {
    PressureCoeffFaces(first, last);
  } else {
    OnTeam(P, [first, last, P](int t) {
      int a, b;
      SolverChunk(first, last, P, t, a, b);
      PressureCoeffFaces(a, b);
    });
  }
  if (VerticalGridVariant >= 1) MultiConnectionCoefficients();
}

}  // namespace telvo
