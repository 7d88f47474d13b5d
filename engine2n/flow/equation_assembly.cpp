/*
 * Completes an equation whose neighbour coefficients and sources are already set, working on the
 * shared arrays Cap and Csource. The time term and the neighbour sums both add to Cap, so either
 * may come first, but under-relaxation scales the finished Cap and has to follow both.
 * PrepareSolver then runs a multigrid or block correction step, or nothing, depending on the
 * iteration.
 */
#include "flow/equation_assembly.h"

#include "model/model.h"
#include "solvers/multigrid.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// Missing neighbours read entry 0, which keeps the index inside the array.
int Nb(int n) { return n > 0 ? n : 0; }

double OldNeighbourSum(int c) {
  return Cf_old[Nb(Ccelle[c])] * Cae[c] + Cf_old[Nb(Ccellw[c])] * Caw[c] + Cf_old[Nb(Ccelln[c])] * Can[c] +
         Cf_old[Nb(Ccells[c])] * Cas[c] + Cf_old[Nb(Ccellt[c])] * Cat[c] + Cf_old[Nb(Ccellb[c])] * Cab[c];
}

// One lateral side of a multi-connection cell.
double MultiSideSum(int c, bool secondOrder, int count, const Array2<double>& extra, const Array2<double>& extra2,
                    const Array1<double>& a, const Array1<double>& aa) {
  // Without listed neighbours the side keeps its single coefficient; with them the extra rows
  // replace it, so nothing is counted twice.
  if (count == 0) return a[c] + (secondOrder ? aa[c] : 0.0);
  double s = 0.0;
  for (int k = 0; k < count && k < extra.dim(1); ++k) {
    s += extra[c][k];
    if (secondOrder) s += extra2[c][k];
  }
  return s;
}

}  // namespace

void AddTimeTerm(int first, int last, bool timeWeighted) {
  const double w = TimeWeight;
  for (int c = first; c <= last; ++c) {
    const double a = 1000 * Volume[c] / TimeStep;
    Cap[c] += a;
    Csource[c] += a * Cf_old[c];
    // The factor is 1 at w = 0.5 and 4 at w = 0.8; w must stay below 1, where the divisor reaches
    // zero.
    if (timeWeighted && w > 1e-8) Csource[c] += w / (1 - w) * OldNeighbourSum(c);
  }
}

double NeighbourCoefficientSum(int c, bool secondOrder) {
  if (VerticalGridVariant >= 1 && !Cnomulte.empty()) {
    double s = Cat[c] + Cab[c];
    s += MultiSideSum(c, secondOrder, Cnomulte[c], CaeExtra, CaeExtra2, Cae, Caee);
    s += MultiSideSum(c, secondOrder, Cnomultw[c], CawExtra, CawExtra2, Caw, Caww);
    s += MultiSideSum(c, secondOrder, Cnomults[c], CasExtra, CasExtra2, Cas, Cass);
    s += MultiSideSum(c, secondOrder, Cnomultn[c], CanExtra, CanExtra2, Can, Cann);
    return s;
  }
  double s = Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c];
  if (secondOrder) s += Cann[c] + Cass[c] + Caee[c] + Caww[c] + Catt[c] + Cabb[c];
  return s;
}

void AddNeighbourSums(int first, int last, bool secondOrder) {
  // The second-order rows exist whenever a flag asked for them.
  secondOrder = secondOrder && !Caee.empty();
  for (int c = first; c <= last; ++c) Cap[c] += NeighbourCoefficientSum(c, secondOrder);
}

void UnderRelax(int first, int last, double r, const Array1<double>& value) {
  for (int c = first; c <= last; ++c) {
    // The division comes first because the source term uses the enlarged Cap: 80 with r = 0.8
    // becomes 100, and the source gains 20 times the value. Once the solution equals that value,
    // the two additions cancel.
    Cap[c] = Cap[c] / r;
    Csource[c] += Cap[c] * (1 - r) * value[c];
  }
}

// Rows 10 and 1 prepare at every inner iteration, 11 and 2 at the first one, and 12 and 3 only at
// the first of outer iteration 1.
SolverPreparation ChooseSolverPreparation(int m, int k, bool turbulence) {
  const bool multigrid = SurfaceMultigrid >= 1;
  switch (m) {
    case 10: return multigrid ? SolverPreparation::Multigrid : SolverPreparation::None;
    // The once-per-iteration multigrid rows serve the momentum and pressure
    // equations only.
    case 11: return multigrid && k == 1 && !turbulence ? SolverPreparation::Multigrid : SolverPreparation::None;
    case 12:
      return multigrid && k == 1 && Iter == 1 && !turbulence ? SolverPreparation::Multigrid : SolverPreparation::None;
    case 1: return SolverPreparation::BlockCorrection;
    case 2: return k == 1 ? SolverPreparation::BlockCorrection : SolverPreparation::None;
    case 3: return k == 1 && Iter == 1 ? SolverPreparation::BlockCorrection : SolverPreparation::None;
    default: return SolverPreparation::None;
  }
}

void PrepareSolver(int m, int k, bool turbulence) {
  switch (ChooseSolverPreparation(m, k, turbulence)) {
    case SolverPreparation::Multigrid: AlgMGSolve(); break;
    case SolverPreparation::BlockCorrection: BlockCorrection(); break;
    case SolverPreparation::None: break;
  }
}

}  // namespace telvo
