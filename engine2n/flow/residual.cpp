// ComputeResidual / ComputeResidualRegion: one sum over the cells by the
// path that ChooseResidualPlan picks, each path a loop of its own.
#include "flow/residual.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flow/cell_links.h"
#include "flow/residual_log.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

ResidualPlan ChooseResidualPlan() {
  const int sou = SOUFlag[Equation];
  const bool keep = KeepResiduals == 1;
  // The residual fields take the plain stencils; the multi-connection sides
  // and the diagnostics belong to the runs that keep no field.
  if (Equation == 4) return {ResidualStencil::Pressure, keep, !keep};
  // With kept fields only flags 0 and 1 have a stencil, and another value yields Nothing, whose
  // sum is 0.0. Without them, the returns further down take every non-zero flag as second order.
  if (keep) {
    if (sou == 0) return {ResidualStencil::SevenPoint, true, false};
    if (sou == 1) return {ResidualStencil::ThirteenPoint, true, false};
    return {ResidualStencil::Nothing, false, false};
  }
  if (VerticalGridVariant > 0)
    return {sou == 0 ? ResidualStencil::MultiConnection : ResidualStencil::MultiConnectionSecond, false, false};
  return {sou == 0 ? ResidualStencil::SevenPoint : ResidualStencil::ThirteenPoint, false, true};
}

// The text goes in as an argument of "%s", so a percent sign inside it is not read as a format.
void ResidualReferenceStop(const char* line) { FatalStop(-4, "%s", line); }

namespace {

double F(int n) { return Cf[CellOrZero(n)]; }

// The neighbour of n on the same side as n lies from the cell.
int Beyond(const Array1<int>& side, int n) { return IsCellLink(n) ? CellOrZero(side[n]) : 0; }

// All six arrays must be present, since SecondNeighbourTerms indexes each of them without a check.
bool SecondNeighbourArrays() {
  return !Caee.empty() && !Caww.empty() && !Cann.empty() && !Cass.empty() && !Catt.empty() && !Cabb.empty();
}

double NeighbourTerms(int P) {
  return Caw[P] * F(Ccellw[P]) + Cae[P] * F(Ccelle[P]) + Can[P] * F(Ccelln[P]) + Cas[P] * F(Ccells[P]) +
         Cat[P] * F(Ccellt[P]) + Cab[P] * F(Ccellb[P]);
}

double SecondNeighbourTerms(int P) {
  return Caww[P] * F(Beyond(Ccellw, Ccellw[P])) + Caee[P] * F(Beyond(Ccelle, Ccelle[P])) +
         Cann[P] * F(Beyond(Ccelln, Ccelln[P])) + Cass[P] * F(Beyond(Ccells, Ccells[P])) +
         Catt[P] * F(Beyond(Ccellt, Ccellt[P])) + Cabb[P] * F(Beyond(Ccellb, Ccellb[P]));
}

// One lateral side of a multi-connection cell.
struct MultiSide {
  const Array1<int>& count;
  const Array2<int>& list;
  const Array2<double>& extra;
  const Array2<double>& extra2;
  const Array1<double>& a;   // the ordinary coefficient of the side
  const Array1<double>* aa;  // its second-neighbour coefficient
  const Array1<int>& next;   // the neighbour array of the side
};

// A side with a positive count replaces its ordinary coefficient by the extra ones, while a count
// of zero or less falls back to the single neighbour. The listed neighbours are consecutive cells:
// with m0 = 120 and n = 3 the sum runs over cells 120, 121 and 122 with extra entries 0, 1 and 2.
template <bool Second>
double SideTerm(const MultiSide& m, int P) {
  const int n = m.count[P];
  if (n <= 0) {
    double t = m.a[P] * F(m.next[P]);
    if constexpr (Second) t += (*m.aa)[P] * F(Beyond(m.next, m.next[P]));
    return t;
  }
  double t = 0.0;
  const int m0 = m.list[P][0];
  // The count may exceed the second dimension of the extra array, so the smaller of the two bounds
  // the loop.
  const int room = (int)std::min<idx_t>(n, m.extra.dim(1));
  for (int k = 0; k < room; ++k) {
    const int u = m0 + k;
    // The numbers ascend from m0, so the sum ends at the first one outside 1..NoCells, and a list
    // entry of 0 contributes nothing.
    if (u < 1 || u > NoCells) break;
    t += m.extra[P][k] * Cf[u];
    if constexpr (Second) t += m.extra2[P][k] * F(m.next[u]);
  }
  return t;
}

// The stencil is a template parameter, so the choice is made once per range and the cell loop
// carries no branch for it.
template <ResidualStencil S>
double CellResidual(int P) {
  if constexpr (S == ResidualStencil::Pressure) {
    return Csource[P];
  } else if constexpr (S == ResidualStencil::SevenPoint) {
    return NeighbourTerms(P) + Csource[P] - Cap[P] * Cf[P];
  } else if constexpr (S == ResidualStencil::ThirteenPoint) {
    return NeighbourTerms(P) + SecondNeighbourTerms(P) + Csource[P] - Cap[P] * Cf[P];
  } else {
    constexpr bool second = S == ResidualStencil::MultiConnectionSecond;
    const MultiSide sides[4] = {{Cnomultw, Cmultw, CawExtra, CawExtra2, Caw, &Caww, Ccellw},
                                {Cnomulte, Cmulte, CaeExtra, CaeExtra2, Cae, &Caee, Ccelle},
                                {Cnomultn, Cmultn, CanExtra, CanExtra2, Can, &Cann, Ccelln},
                                {Cnomults, Cmults, CasExtra, CasExtra2, Cas, &Cass, Ccells}};
    double t = 0.0;
    for (const MultiSide& m : sides) t += SideTerm<second>(m, P);
    // Only the four lateral sides can have several neighbours; top and bottom take their single
    // one, without second-neighbour terms even in the second-order form.
    return t + Cat[P] * F(Ccellt[P]) + Cab[P] * F(Ccellb[P]) + Csource[P] - Cap[P] * Cf[P];
  }
}

Array1<double>* FieldOf(int equation) {
  switch (equation) {
    case 1: return &Cvelx_res;
    case 2: return &Cvely_res;
    case 3: return &Cvelz_res;
    case 4: return &Cpres_res;
    case 5: return &Ckinen_res;
    case 6: return &Cepsilon_res;
    default: return nullptr;
  }
}

// The sum takes the undivided |R|, while the field keeps the signed value. Skipped cells add
// nothing, and their field entries keep what they held before.
template <ResidualStencil S>
double SumOf(int first, int last, const ResidualPlan& plan, double thr) {
  Array1<double>* fieldArray = plan.field ? FieldOf(Equation) : nullptr;
  // An unallocated field is treated as none, so the sum is still formed without writing.
  if (fieldArray && fieldArray->empty()) fieldArray = nullptr;
  double sum = 0.0;
  for (int P = first; P <= last; ++P) {
    // A value held fixed by a huge a_P is not part of the equation.
    if constexpr (S != ResidualStencil::Pressure)
      if (Cap[P] >= 1e15) continue;
    const double R = CellResidual<S>(P);
    sum += std::fabs(R);
    // Dividing by the centre coefficient turns the residual into a change of the cell's value: R =
    // 6 with Cap = 3 stores 2, while the sum gets 6. The pressure defect is stored as it is.
    if (fieldArray) (*fieldArray)[P] = S == ResidualStencil::Pressure ? R : R / Cap[P];
    if (plan.logged) {
      // Outside the pressure equation 10000 is a second limit: with thr = 50000 a residual of
      // 20000 is still logged.
      const bool large = S == ResidualStencil::Pressure ? std::fabs(R) > thr
                                                        : std::fabs(R) > thr || std::fabs(R) > 10000;
      if (large) LogLargeResidual(P, R, S);
    }
  }
  return sum;
}

// An equation outside 1..6 gets 0.0, which both public functions turn into a stop before dividing.
double Reference() { return Equation >= 1 && Equation <= 6 ? ResidualRef[Equation] : 0.0; }

// The sum of |R| over first..last by the present path.
double RangeResidualSum(int first, int last) {
  // The plan is then lowered to what the allocated arrays can serve, because the cell loops index
  // them unchecked. The order counts: a multi-connection plan that has just lost its second
  // neighbours must still pass the test for the extra arrays, and may end as SevenPoint.
  ResidualPlan plan = ChooseResidualPlan();
  // Second-neighbour coefficients exist only where a second-order scheme
  // was allocated for; without them those terms are 0.
  if (!SecondNeighbourArrays()) {
    if (plan.stencil == ResidualStencil::ThirteenPoint) plan.stencil = ResidualStencil::SevenPoint;
    if (plan.stencil == ResidualStencil::MultiConnectionSecond) plan.stencil = ResidualStencil::MultiConnection;
  }
  if ((plan.stencil == ResidualStencil::MultiConnection || plan.stencil == ResidualStencil::MultiConnectionSecond) &&
      (Cnomulte.empty() || CaeExtra.empty()))
    plan.stencil = ResidualStencil::SevenPoint;
  if (plan.stencil == ResidualStencil::MultiConnectionSecond && CaeExtra2.empty())
    plan.stencil = ResidualStencil::MultiConnection;
  // The logging limit is the scaled reference spread evenly over the cells, but at least 0.01.
  // With a scale of 1 and a reference of 500, 10000 cells give 0.05, while 100000 cells give
  // 0.005, which is raised to 0.01.
  double thr = ResidualScale * Reference() / (NoCells > 0 ? NoCells : 1);
  if (thr < 0.01) thr = 0.01;
  switch (plan.stencil) {
    case ResidualStencil::Pressure: return SumOf<ResidualStencil::Pressure>(first, last, plan, thr);
    case ResidualStencil::SevenPoint: return SumOf<ResidualStencil::SevenPoint>(first, last, plan, thr);
    case ResidualStencil::ThirteenPoint: return SumOf<ResidualStencil::ThirteenPoint>(first, last, plan, thr);
    case ResidualStencil::MultiConnection: return SumOf<ResidualStencil::MultiConnection>(first, last, plan, thr);
    case ResidualStencil::MultiConnectionSecond:
      return SumOf<ResidualStencil::MultiConnectionSecond>(first, last, plan, thr);
    case ResidualStencil::Nothing: return 0.0;
  }
  return 0.0;
}

}  // namespace

// The result is added to MaxResidual, so the caller has to zero that entry first, as
// SimplePressure does. The shared entry is also why chunks use ComputeResidualRegion instead.
void ComputeResidual(int first, int last) {
  const double sum = RangeResidualSum(first, last);
  const double ref = Reference();
  // The negated comparison also catches a NaN reference, which a plain "less than" test would let
  // through to the division.
  if (!(ref >= 1e-10)) {
    char line[80];
    std::snprintf(line, sizeof line, "Error, residual not set for Equation no. %d\n", Equation);
    ResidualReferenceStop(line);
  }
  MaxResidual[Equation] += sum / ref;
}

// Each chunk divides by the same reference, so the shares can simply be added after the join.
// Nothing shared is summed here, but the residual fields are written at the chunk's own cells.
double ComputeResidualRegion(int first, int last) {
  const double sum = RangeResidualSum(first, last);
  const double ref = Reference();
  if (!(ref >= 1e-10)) ResidualReferenceStop("Error residual not set\n");
  return sum / ref;
}

}  // namespace telvo
