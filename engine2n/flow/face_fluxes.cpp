// FaceFluxes: per face the interpolated velocity through the area vector,
// plus a correction K G from the pressures of the face's two cells and of
// the far neighbours beyond them (`Fnbb1`, `Fnbb2`).  Each variant is a loop
// of its own (a template instance), so no face tests a setting that its
// variant does not read.
#include "flow/face_fluxes.h"

#include <cmath>

#include "flow/cell_links.h"
#include "model/model.h"

namespace telvo {

FluxForm ChooseFluxForm() {
  // The piezometric and edge variants replace every scheme of "F 113".  The
  // whole pressure of wetting and drying ("F 236" 1) compares side faces at
  // constant elevation too, as its momentum equations do: along the grid
  // lines the weight of the water between cells at different heights gave
  // the faces beside a water's edge a flux of its own.
  if (SurfaceAlgorithm == 11 || CellActivityMode == 1) return FluxForm::Piezometric;
  if (CornerMode == 13) return FluxForm::Edge;
  if (FaceFluxVariant == 0 && ConvectionScheme == 0) return FluxForm::Plain;
  // A scheme of "F 113" makes the sixth "F 69" value irrelevant.
  switch (ConvectionScheme) {
    case 1: return FluxForm::Plain;
    case 2: return FluxForm::Scheme2;
    case 3: return FluxForm::Scheme3;
    case 4: return FluxForm::Scheme4;
    case 5: return FluxForm::Scheme5;
    case 6: return FluxForm::Scheme6;
    case 7: return FluxForm::Scheme7;
    case 8: return FluxForm::Scheme8;
    default: break;
  }
  if (FaceFluxVariant > 0) return FluxForm::Baroclinic;
  // "F 113" outside 0..8 without the baroclinic value: kept as it stands,
  // stored files may rely on it.
  return FluxForm::None;
}

namespace {

constexpr bool TimeWeighted(FluxForm F) {
  return F != FluxForm::Scheme5 && F != FluxForm::Scheme8 && F != FluxForm::Edge;
}
constexpr bool SideFiveTest(FluxForm F) { return F != FluxForm::Scheme8 && F != FluxForm::Edge; }

// A steady run has no previous-step velocities to average with; it then
// takes the new ones alone, whatever "F 61" says.
bool TimeAveraged() {
  return TimeWeight > 1e-8 && !Cvelx_old.empty() && !Cvely_old.empty() && !Cvelz_old.empty();
}

// Volume flux of the interpolated velocity (weights C, D) through face f.
template <bool Avg>
double VolumeFlux(int f, int c1, int c2, double C, double D) {
  double ux, uy, uz;
  if constexpr (Avg) {
    ux = (C * Cvelx[c1] + D * Cvelx[c2] + C * Cvelx_old[c1] + D * Cvelx_old[c2]) / 2;
    uy = (C * Cvely[c1] + D * Cvely[c2] + C * Cvely_old[c1] + D * Cvely_old[c2]) / 2;
    uz = (C * Cvelz[c1] + D * Cvelz[c2] + C * Cvelz_old[c1] + D * Cvelz_old[c2]) / 2;
  } else {
    ux = C * Cvelx[c1] + D * Cvelx[c2];
    uy = C * Cvely[c1] + D * Cvely[c2];
    uz = C * Cvelz[c1] + D * Cvelz[c2];
  }
  return ux * Fareax[f] + uy * Fareay[f] + uz * Fareaz[f];
}

// |E| at most 0.2 |V|, keeping the sign of E.
double Limited(double E, double V) {
  const double lim = 0.2 * std::fabs(V);
  return std::fabs(E) > lim ? std::copysign(lim, E) : E;
}

bool SingleCellColumn(int c) { return !IsCellLink(Ccellt[c]) && !IsCellLink(Ccellb[c]); }

// Half the difference of the face's two corner diagonals' level sums.
double CornerLevelDifference(int f) {
  return std::fabs(Pointz[Fpoint4[f]] + Pointz[Fpoint2[f]] - Pointz[Fpoint3[f]] - Pointz[Fpoint1[f]]) / 2;
}

// What the pressure term of a face needs.
struct FacePressures {
  int f, c1, c2;
  bool has1, has2;  // far neighbours beyond the first and the second cell
  int n1, n2;       // their numbers, 0 when missing
  double C, D, P1, P2, Pn1, Pn2;
};

// Gradients of the second-order one-sided fallback.
void OneSidedGradients(const FacePressures& p, double& g1, double& g2) {
  g1 = p.has1 ? (p.P2 - p.Pn1) / 2 : (4 * p.P2 - 3 * p.P1 - p.Pn2) / 2;
  g2 = p.has2 ? (p.Pn2 - p.P1) / 2 : (3 * p.P2 - 4 * p.P1 + p.Pn1) / 2;
}

// The pressure term G of variant F; false when the variant gives no
// correction at this face.
template <FluxForm F>
bool PressureTerm(const FacePressures& p, double unitWeight, double& G) {
  const double g1 = (p.P2 - p.Pn1) / 2, g2 = (p.Pn2 - p.P1) / 2;
  if constexpr (F == FluxForm::Plain || F == FluxForm::Scheme2 || F == FluxForm::Edge) {
    if (!p.has1 || !p.has2) return false;
    G = (p.P1 - p.P2) + p.C * g1 + p.D * g2;
  } else if constexpr (F == FluxForm::Scheme3 || F == FluxForm::Scheme4) {
    if (!p.has1 && !p.has2) return false;
    const double a1 = p.has1 ? g1 : p.P2 - p.P1, a2 = p.has2 ? g2 : p.P2 - p.P1;
    G = (p.P1 - p.P2) + p.C * a1 + p.D * a2;
  } else if constexpr (F == FluxForm::Scheme5 || F == FluxForm::Scheme6) {
    if (!p.has1 && !p.has2) return false;
    double a1, a2;
    OneSidedGradients(p, a1, a2);
    G = F == FluxForm::Scheme5 ? (p.P1 - p.P2) + p.C * a1 + p.D * a2 : (p.P1 - p.P2) + (a1 + a2) / 2;
  } else if constexpr (F == FluxForm::Scheme7 || F == FluxForm::Scheme8) {
    if (!p.has1 || !p.has2) return false;
    G = (p.P1 - p.P2) + (g1 + g2) / 2;
  } else if constexpr (F == FluxForm::Piezometric) {
    if (!p.has1 || !p.has2) return false;
    if (Ftype1[p.f] <= 4) {
      // Side faces compare P + 9810 z: a level water surface drives nothing.
      const double z1 = Czcenter[p.c1], z2 = Czcenter[p.c2], zn1 = Czcenter[p.n1], zn2 = Czcenter[p.n2];
      G = (p.P1 + 9810 * z1) - (p.P2 + 9810 * z2) + p.C * ((p.P2 - p.Pn1) / 2 + 4905 * (z2 - zn1)) +
          p.D * ((p.Pn2 - p.P1) / 2 + 4905 * (zn2 - z1));
    } else {
      G = (p.P1 - p.P2) + p.C * g1 + p.D * g2;
    }
  } else if constexpr (F == FluxForm::Baroclinic) {
    if (!p.has1 && !p.has2) return false;
    double a1, a2;
    OneSidedGradients(p, a1, a2);
    // The baroclinic terms are relative density times metres; the factor of
    // the momentum source makes them pascals.
    const int t1 = Ftype1[p.f], t2 = Ftype2[p.f];
    double fb = 0.0;
    if (t1 == 1 || t2 == 1) {
      a1 += Cbaro1[p.c1] * unitWeight / 2;
      a2 += Cbaro1[p.c2] * unitWeight / 2;
      fb = Fbaro[p.f] * unitWeight;
    } else if (t1 == 2 || t2 == 2) {
      a1 += Cbaro2[p.c1] * unitWeight / 2;
      a2 += Cbaro2[p.c2] * unitWeight / 2;
      fb = Fbaro[p.f] * unitWeight;
    }
    G = (p.P1 - p.P2) + p.C * a1 + p.D * a2 - fb;
  } else {
    return false;
  }
  return true;
}

template <FluxForm F, bool Avg>
void FaceLoop(int first, int last) {
  const double relax = std::fabs(RhieChowRelaxation);
  const double invRelaxU = RelaxUInverse;
  const bool dropSideFive = SideFiveTest(F) && DensityFaceMode >= 10;
  const double unitWeight = 9810.0 * DensityFlag;
  const double minDepth = MinDepth1, levelLimit = DepthLimit2;
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    if (!IsCellLink(c1) || !IsCellLink(c2)) {
      Fflux[f] = 0.0;
      continue;
    }
    FacePressures p;
    p.f = f;
    p.c1 = c1;
    p.c2 = c2;
    p.C = Fdist2[f] / (Fdist1[f] + Fdist2[f]);
    p.D = 1 - p.C;
    const double V = VolumeFlux<Avg>(f, c1, c2, p.C, p.D);
    p.has1 = IsCellLink(Fnbb1[f]);
    p.has2 = IsCellLink(Fnbb2[f]);
    p.n1 = CellOrZero(Fnbb1[f]);
    p.n2 = CellOrZero(Fnbb2[f]);
    p.P1 = Pres[c1];
    p.P2 = Pres[c2];
    p.Pn1 = Pres[p.n1];
    p.Pn2 = Pres[p.n2];
    double E = 0.0, G;
    if (PressureTerm<F>(p, unitWeight, G)) {
      const double A = Fareas[f];
      double K = relax * (p.C * CinvAp[c1] + p.D * CinvAp[c2]) * invRelaxU * A * A;
      if constexpr (F == FluxForm::Edge)
        if (Ctrekant[c1] > 0 || Ctrekant[c2] > 0) K *= 2;
      E = K * G;
      if constexpr (F == FluxForm::Scheme4 || F == FluxForm::Scheme7) E = Limited(E, V);
      if constexpr (F == FluxForm::Scheme8)
        if (Ctrekant[c1] > 0 || Ctrekant[c2] > 0) E = Limited(E, V);
      if constexpr (F == FluxForm::Scheme5)
        if (SingleCellColumn(c1) && SingleCellColumn(c2) && (Ckdist[c1] < minDepth || Ckdist[c2] < minDepth))
          E = 0.0;
      if (dropSideFive && (Ftype1[f] == 5 || Ftype2[f] == 5)) E = 0.0;
    }
    Fflux[f] = 1000 * (V + E);
    if constexpr (F == FluxForm::Scheme2)
      if (CornerLevelDifference(f) < levelLimit) Fflux[f] = 0.0;
  }
}

template <FluxForm F>
void FaceLoopOf(int first, int last) {
  if (TimeWeighted(F) && TimeAveraged())
    FaceLoop<F, true>(first, last);
  else
    FaceLoop<F, false>(first, last);
}

// The flow across the block-boundary faces is carried by the
// interface fluxes, not by the face loop.
void ClearNestFaces() {
  if (NestSurf.empty()) return;
  const idx_t entries = NoNestEntries < NestSurf.size() ? NoNestEntries : NestSurf.size() - 1;
  for (idx_t e = 1; e <= entries; ++e) {
    const int s = NestSurf[e];
    if (s >= 1 && s < Fflux.size()) Fflux[s] = 0.0;
  }
}

// Sum of the fluxes through face `side` of the listed neighbours of cell i.
double ListedSum(const Array1<int>& count, const Array2<int>& list, const Array1<int>& side, int i) {
  double s = 0.0;
  const int n = count[i];
  if (n < 1) return s;
  const int m = list[i][0];
  for (int k = 0; k < n; ++k) {
    const int u = m + k;
    if (u < 1 || u > NoCells) break;
    s += Fflux[side[u]];
  }
  return s;
}

// A side with several neighbours ("F 137") carries the sum of
// their faces' fluxes.
void MultiConnectionSums() {
  if (VerticalGridVariant <= 0 || Cnomulte.empty() || Cmulte.empty()) return;
  for (int i = 1; i <= NoCells; ++i) {
    if (Cnomulte[i] > 0) Fflux[Csurfe[i]] = ListedSum(Cnomulte, Cmulte, Csurfw, i);
    if (Cnomultw[i] > 0) Fflux[Csurfw[i]] = ListedSum(Cnomultw, Cmultw, Csurfe, i);
    if (Cnomults[i] > 0) Fflux[Csurfs[i]] = ListedSum(Cnomults, Cmults, Csurfn, i);
    if (Cnomultn[i] > 0) Fflux[Csurfn[i]] = ListedSum(Cnomultn, Cmultn, Csurfs, i);
  }
}

double HorizontalSpeed(int c) { return std::sqrt(Cvelx[c] * Cvelx[c] + Cvely[c] * Cvely[c]); }

// With "F 203" 4, flat cells of a column pass at most a fraction
// of their horizontal flow through the face between them.
void LimitThinTopFaces(int first, int last) {
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    if (!IsCellLink(c1) || !IsCellLink(c2) || (Ftype1[f] != 6 && Ftype2[f] != 6)) continue;
    const double r = (Ckdist[c1] + Ckdist[c2]) / (Cidist[c1] + Cjdist[c1] + Cidist[c2] + Cjdist[c2]);
    if (!(r < 0.01)) continue;
    const double L = r * (HorizontalSpeed(c1) + HorizontalSpeed(c2)) / 2 * Fareas[f] * 1000;
    Fflux[f] = std::fmin(std::fmax(Fflux[f], -L), L);
  }
}

// The top face of a cell carries the cell's own velocity.
// Through the free surface only with "F 226" 1: the column-level method
// ("F 36" 50) keeps its surface closed, since its pressure correction has
// no condition there (the surface face has no coefficient), and a surface
// flux that no correction can change left the correction equation without
// a solution while the discharges of the groups are fixed; the water that
// reaches a column goes into the column's level instead.
void TopFacesFromCellVelocity(int first, int last) {
  const bool avg = TimeAveraged(), surface = TopSurfaceFlux == 1;
  for (int f = first; f <= last; ++f) {
    const int c = Fcell1[f];
    if (!IsCellLink(c) || Csurft[c] != f) continue;
    if (!surface && !IsCellLink(Fcell2[f])) continue;
    double u = Cvelx[c], v = Cvely[c], w = Cvelz[c];
    if (avg) {
      u = (u + Cvelx_old[c]) / 2;
      v = (v + Cvely_old[c]) / 2;
      w = (w + Cvelz_old[c]) / 2;
    }
    Fflux[f] = 1000 * (u * Fareax[f] + v * Fareay[f] + w * Fareaz[f]);
  }
}

}  // namespace

void FaceFluxesRange(int first, int last) {
  switch (ChooseFluxForm()) {
    case FluxForm::Plain: FaceLoopOf<FluxForm::Plain>(first, last); break;
    case FluxForm::Scheme2: FaceLoopOf<FluxForm::Scheme2>(first, last); break;
    case FluxForm::Scheme3: FaceLoopOf<FluxForm::Scheme3>(first, last); break;
    case FluxForm::Scheme4: FaceLoopOf<FluxForm::Scheme4>(first, last); break;
    case FluxForm::Scheme5: FaceLoopOf<FluxForm::Scheme5>(first, last); break;
    case FluxForm::Scheme6: FaceLoopOf<FluxForm::Scheme6>(first, last); break;
    case FluxForm::Scheme7: FaceLoopOf<FluxForm::Scheme7>(first, last); break;
    case FluxForm::Scheme8: FaceLoopOf<FluxForm::Scheme8>(first, last); break;
    case FluxForm::Edge: FaceLoopOf<FluxForm::Edge>(first, last); break;
    case FluxForm::Piezometric: FaceLoopOf<FluxForm::Piezometric>(first, last); break;
    case FluxForm::Baroclinic: FaceLoopOf<FluxForm::Baroclinic>(first, last); break;
    case FluxForm::None: break;
  }
}

void FaceFluxesFinish(int first, int last) {
  ClearNestFaces();
  MultiConnectionSums();
  if (ThinFaceFluxLimit == 4) LimitThinTopFaces(first, last);
  if (SurfaceAlgorithm == 50 || TopSurfaceFlux == 1) TopFacesFromCellVelocity(first, last);
}

void FaceFluxes(int first, int last) {
  FaceFluxesRange(first, last);
  FaceFluxesFinish(first, last);
}

}  // namespace telvo
