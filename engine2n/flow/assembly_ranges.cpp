#include "flow/assembly_ranges.h"

#include <algorithm>

#include "flow/equation_assembly.h"
#include "flow/wet_dry_steps.h"
#include "model/model.h"

namespace telvo {

namespace {

Array1<double>& Velocity(int e) { return e == 1 ? Cvelx : e == 2 ? Cvely : Cvelz; }

void Fill(int first, int last, double v, Array1<double>* const (&a)[6]) {
  for (auto* x : a)
    for (int c = first; c <= last; ++c) (*x)[c] = v;
}

// The edge and corner cells of "F 235" 1, 21 and 5.
void TriangleCellTerms(const Array1<double>& u, int first, int last) {
  if (CornerMode != 1 && CornerMode != 21 && CornerMode != 5) return;
  // A steady run has no previous-step values: the current ones stand in.
  const Array1<double>& held = CornerMode == 1 && !Cf_old.empty() ? Cf_old : u;
  for (int c = first; c <= last; ++c) {
    if (Ctrekant[c] == 0) continue;
    if (CornerMode == 5) {
      Csource[c] = 0.0;
    } else {
      const double a = 1000 * Volume[c] / TimeStep;
      Cap[c] += a;
      Csource[c] += a * held[c];
    }
  }
}

// The first cell whose U centre coefficient is not a number from
// 1e-30 to 1e20, or 0.
int BadCentreCoefficient(int first, int last) {
  for (int c = first; c <= last; ++c)
    if (!(Cap[c] >= 1e-30 && Cap[c] <= 1e20)) return c;
  return 0;
}

}  // namespace

void ResetMomentumCoefficients(int first, int last) {
  Fill(first, last, DebugCoefFill == 1 ? -10.0 : 0.0, {&Cae, &Caw, &Can, &Cas, &Cat, &Cab});
  if (SOUFlag[1] == 1 && !Caee.empty() && (DebugCoefFill == 0 || DebugCoefFill == 2))
    Fill(first, last, DebugCoefFill == 2 ? -10.0 : 0.0, {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb});
}

void ResetTurbulenceCoefficients(int equation, int first, int last) {
  Fill(first, last, 0.0, {&Cae, &Caw, &Can, &Cas, &Cat, &Cab});
  if (SOUFlag[equation] == 1 && !Caee.empty()) Fill(first, last, 0.0, {&Caee, &Caww, &Cann, &Cass, &Catt, &Cabb});
  for (int c = first; c <= last; ++c) Cap[c] = Csource[c] = 0.0;
}

namespace {

// The cells whose velocities wetting and drying holds at 0 keep 0 in the
// solve itself, a fixed value like any of a huge a_P: solved with the rest
// and set to 0 only afterwards, they gave their active neighbours values
// that no longer stood, and the momentum residual of those never fell.
// Their 1/a_P (taken before) stays that of their equation.
void HoldStillCells(int first, int last) {
  const HeldCells held = ActivityHeldCells();
  const int a = std::max(first, held.first), b = std::min(last, held.last);
  for (int c = a; c <= b; ++c)
    if (held.Holds(c)) {
      Cap[c] = 1e20;
      Csource[c] = 0.0;
    }
}

}  // namespace

int MomentumAssemblyRange(int e, int first, int last) {
  const Array1<double>& u = Velocity(e);
  if (TransientVariant == 0 && TimeStep > 1e-8) AddTimeTerm(first, last, true);
  if (F96Option == 1)
    for (int c = first; c <= last; ++c)
      if (Cclosed[c] == 1) Cap[c] += 1000 * Volume[c];
  TriangleCellTerms(u, first, last);
  AddNeighbourSums(first, last, SOUFlag[e] == 1);
  for (int c = first; c <= last; ++c) {
    Cap[c] = Cap[c] * RelaxUInverse;
    Csource[c] += Cap[c] * (1 - RelaxU) * u[c];
  }
  // SIMPLEC: 1 / (a_P / r - sum a_nb), which stays finite without sources.
  if (CoupledSolveMode == 1 && e == 1)
    for (int c = first; c <= last; ++c) {
      const double d = Cap[c] - NeighbourCoefficientSum(c, SOUFlag[e] == 1 && !Caee.empty());
      CinvAp2[c] = d > 1e-30 ? 1.0 / d : 1.0 / Cap[c];
    }
  if (CornerMode == 11)
    for (int c = first; c <= last; ++c)
      if (Ctrekant[c] != 0) {
        Csource[c] += Cap[c] * u[c];
        Cap[c] = 2 * Cap[c];
      }
  if (TransientVariant != 0 && TimeStep > 1e-8) AddTimeTerm(first, last, true);
  if (e == 1) {
    if (MomentumCapTestHook) MomentumCapTestHook(first, last);
    if (const int bad = BadCentreCoefficient(first, last)) return bad;
    for (int c = first; c <= last; ++c) CinvAp[c] = 1.0 / Cap[c];
  }
  HoldStillCells(first, last);
  return 0;
}

void PressureCentreRange(int first, int last) {
  for (int c = first; c <= last; ++c) {
    const double s = Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c];
    Cap[c] = s < 1e-30 ? 1.0 : s;
  }
  // The correction of a surface cell follows the cell below, extrapolated
  // to zero at the surface.
  if (SurfaceAlgorithm >= 13 && SurfaceAlgorithm <= 19)
    for (int c = first; c <= last; ++c) {
      const int b = Ccellb[c];
      if (Ccellt[c] != 0 || b <= 0) continue;
      Cap[c] = 1e20;
      Cab[c] = 1e20 * Ckdist[c] / (2 * Ckdist[c] + Ckdist[b]);
    }
  if (F104Flag != 0)
    for (int c = first; c <= last; ++c) {
      const int missing = (Ccelle[c] < 1) + (Ccells[c] < 1) + (Ccelln[c] < 1) + (Ccellw[c] < 1);
      if (missing >= 3 && Ccellt[c] < 1 && Ccellb[c] < 1) Cap[c] += F104Flag * Volume[c];
    }
}

void TurbulenceAssemblyRange(int equation, int first, int last, double relax, const Array1<double>& f) {
  if (TimeStep > 1e-8) AddTimeTerm(first, last, true);
  AddNeighbourSums(first, last, SOUFlag[equation] == 1);
  UnderRelax(first, last, relax, f);
}

}  // namespace telvo
