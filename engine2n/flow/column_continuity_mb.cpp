/*
 * Picks a column walk from `ColumnContinuityMode`, then enters each column of CellFirst..CellLast
 * once, at its top or its bottom cell. All but the inflow walks sum `Csource` into the fluxes of
 * the inner horizontal faces and then take W from those faces. The inflow walks set W first and
 * derive the faces from it.
 */
#include "flow/column_continuity_mb.h"

#include "flow/cell_links.h"
#include "flow/column_walk.h"
#include "model/model.h"

namespace telvo {

ColumnWalkMB ChooseColumnWalkMB(int mode) {
  switch (mode) {
    case 0: return ColumnWalkMB::FromTop;
    case 1: return ColumnWalkMB::FromBottom;
    case 2: return ColumnWalkMB::FromInflow;
    case 3: return ColumnWalkMB::FromInflowRelaxed;
    case 4: return ColumnWalkMB::BalancedFromTop;
    default: return ColumnWalkMB::None;
  }
}

namespace {

double TopArea(int c) { return Fareas[CellOrZero(Csurft[c])]; }

// A link of 0 or less is dropped here, so element 0, which `Flux` reads for a missing face, is
// never written.
void FaceFlux(int face, double f) {
  if (face > 0) Fflux[face] = f;
}

double Flux(int face) { return Fflux[CellOrZero(face)]; }

void WFromFaces(int top) {
  ForColumnDown(top, [](int c) { Cvelz[c] = 0.0005 * (Flux(Csurft[c]) + Flux(Csurfb[c])) / TopArea(c); });
}

// Continuity of each cell below the surface, whose face carries nothing.
void FromTop(int top) {
  // Sources 3, -1, 2 from the top down give -3 and -2 on the two inner faces; the last sum, -4, is
  // not stored.
  double f = 0.0;
  ForColumnDown(top, [&](int c) {
    f = f - Csource[c];
    if (IsCellLink(Ccellb[c])) FaceFlux(Csurfb[c], f);
  });
  WFromFaces(top);
}

// The same from the bed, whose face carries nothing; the surface face is
// left as it is.
void FromBottom(int bottom) {
  double f = 0.0;
  // Ends as the last cell visited, because `WFromFaces` walks downward.
  int top = bottom;
  ForCellsUp(bottom, [&](int c) {
    f = f + Csource[c];
    if (IsCellLink(Ccellt[c])) FaceFlux(Csurft[c], f);
    top = c;
  });
  WFromFaces(top);
}

void FromInflow(int bottom, bool relaxed) {
  ForCellsUp(bottom, [&](int c) {
    // With steady sources the relaxed form settles at the unrelaxed value: 0.0002 / (1 - 0.8) =
    // 0.001.
    Cvelz[c] = relaxed ? 0.8 * Cvelz[c] - 0.0002 * Csource[c] / TopArea(c) : -0.001 * Csource[c] / TopArea(c);
  });
  // Needs a second pass, since each face uses the new W of the cell above too.
  ForCellsUp(bottom, [&](int c) {
    const int t = Ccellt[c];
    if (!IsCellLink(t) || Csurft[c] <= 0) return;
    double& F = Fflux[Csurft[c]];
    F = relaxed ? 0.8 * F + 100 * (Cvelz[c] + Cvelz[t]) * TopArea(c) : 500 * (Cvelz[c] + Cvelz[t]) * TopArea(c);
  });
}

void Balanced(int top) {
  double s = 0.0, h = 0.0;
  ForColumnDown(top, [&](int c) {
    s += Csource[c];
    h += Ckdist[c];
  });
  // Sources 6 and 0 with heights 1 and 2 give r = 2 and become 4 and -4, which sum to 0.
  const double r = s / (h + 1e-20);
  ForColumnDown(top, [&](int c) { Csource[c] -= Ckdist[c] * r; });
  FromTop(top);
}

}  // namespace

void ColumnContinuityMB() {
  const ColumnWalkMB v = ChooseColumnWalkMB(ColumnContinuityMode);
  if (v == ColumnWalkMB::None) return;
  for (int c = CellFirst; c <= CellLast; ++c) {
    // A column of one cell is neither top nor bottom and is skipped.
    const bool top = !IsCellLink(Ccellt[c]) && IsCellLink(Ccellb[c]);
    const bool bottom = !IsCellLink(Ccellb[c]) && IsCellLink(Ccellt[c]);
    switch (v) {
      case ColumnWalkMB::FromTop: if (top) FromTop(c); break;
      case ColumnWalkMB::FromBottom: if (bottom) FromBottom(c); break;
      case ColumnWalkMB::FromInflow: if (bottom) FromInflow(c, false); break;
      case ColumnWalkMB::FromInflowRelaxed: if (bottom) FromInflow(c, true); break;
      case ColumnWalkMB::BalancedFromTop: if (top) Balanced(c); break;
      case ColumnWalkMB::None: break;
    }
  }
}

}  // namespace telvo
