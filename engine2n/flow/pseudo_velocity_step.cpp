// The pseudo-velocity pressure step of "F 171" 2, 4 and 5: the momentum
// equations assembled without the pressure force give velocities û; the
// pressure itself is solved from the continuity defect of their face
// fluxes.  With 5 the velocities follow explicitly from û and the new
// pressure gradient, and the step ends with their continuity residual.
#include <utility>

#include "discret/baroclinic.h"
#include "discret/coriolis.h"
#include "discret/eddy_viscosity.h"
#include "discret/inflow_boundary.h"
#include "discret/power_law_coefficients.h"
#include "discret/pressure_gradient.h"
#include "discret/surface_slope.h"
#include "discret/vegetation.h"
#include "discret/wall_laws.h"
#include "discret/wind.h"
#include "flow/assembly_ranges.h"
#include "flow/equation_assembly.h"
#include "flow/face_fluxes.h"
#include "flow/flow_dumps.h"
#include "flow/interface_fluxes.h"
#include "flow/pressure_coeff.h"
#include "flow/pressure_fluxes.h"
#include "flow/residual.h"
#include "flow/pseudo_velocity_step.h"
#include "flow/water_solve_call.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

int Nb(int n) { return n > 0 ? n : 0; }

Array1<double>& Velocity(int e) { return e == 1 ? Cvelx : e == 2 ? Cvely : Cvelz; }
Array1<double>& OldVelocity(int e) { return e == 1 ? Cvelx_old : e == 2 ? Cvely_old : Cvelz_old; }
Array1<double>& Pseudo(int e) { return e == 1 ? Cvelx2 : e == 2 ? Cvely2 : Cvelz2; }

// While it lives the velocities designate the pseudo-velocities and "F 21"
// is 0; both come back on every way out.
class PseudoVelocityView {
 public:
  PseudoVelocityView() : kept_(RhieChowRelaxation) {
    RhieChowRelaxation = 0.0;
    Swap();
  }
  ~PseudoVelocityView() {
    Swap();
    RhieChowRelaxation = kept_;
  }
  PseudoVelocityView(const PseudoVelocityView&) = delete;
  PseudoVelocityView& operator=(const PseudoVelocityView&) = delete;

 private:
  static void Swap() {
    Cvelx.swap(Cvelx2);
    Cvely.swap(Cvely2);
    Cvelz.swap(Cvelz2);
  }
  double kept_;
};

// Item 2.3: every source of the momentum step but the pressure force, the
// weight of the water, the sediment buoyancy and the edge-cell terms.
void SourcesWithoutPressure(int e) {
  const int first = CellFirst, last = CellLast;
  for (int c = first; c <= last; ++c) Cap[c] = Csource[c] = 0.0;
  if (!(TurbulenceModel >= 4 && TurbulenceModel <= 7 && F120Flag != 0)) WallLaws(first, last);
  SetInflowBoundary();
  if (VegetationMode >= 1) VegetationSource();
  if (F135Option >= 1) SurfaceSlopeSource(e);
  if (NoNestEntries > 0) InterfaceFluxes();
  if (WindSpeed > 1e-10 && e != 3) WindStressSource(e);
  if (WaterTemperature == 1 && !ReferenceTemperatureFlag) BaroclinicSource();
  if (ReferenceTemperatureFlag && e == 3) TemperatureBuoyancy();
  if (CoriolisFlag == 1) CoriolisSource();
}

// Item 2.4: the time term, the closed cells, the neighbour sums and the
// relaxation, as the momentum step has them.
void Assembly(int e) {
  const int first = CellFirst, last = CellLast;
  const Array1<double>& u = Velocity(e);
  if (TransientVariant == 0 && TimeStep > 1e-8) AddTimeTerm(first, last, true);
  if (F96Option == 1)
    for (int c = first; c <= last; ++c)
      if (Cclosed[c] == 1) Cap[c] += 1000 * Volume[c];
  AddNeighbourSums(first, last, SOUFlag[e] == 1);
  for (int c = first; c <= last; ++c) {
    Cap[c] = Cap[c] * RelaxUInverse;
    Csource[c] += Cap[c] * (1 - RelaxU) * u[c];
  }
  if (TransientVariant != 0 && TimeStep > 1e-8) AddTimeTerm(first, last, true);
}

// The cell beyond neighbour n on the same side.
int Beyond(const Array1<int>& side, int n) { return n > 0 ? Nb(side[n]) : 0; }

// Item 2.6: û = (sum a_nb u_nb + source) / a_P of U, for every component.
void PseudoVelocities(int e) {
  const Array1<double>& u = Velocity(e);
  Array1<double>& hat = Pseudo(e);
  const bool second = SOUFlag[e] == 1 && !Caee.empty();
  for (int c = CellFirst; c <= CellLast; ++c) {
    double s = Cae[c] * u[Nb(Ccelle[c])] + Caw[c] * u[Nb(Ccellw[c])] + Can[c] * u[Nb(Ccelln[c])] +
               Cas[c] * u[Nb(Ccells[c])] + Cat[c] * u[Nb(Ccellt[c])] + Cab[c] * u[Nb(Ccellb[c])];
    if (second)
      s += Caee[c] * u[Beyond(Ccelle, Ccelle[c])] + Caww[c] * u[Beyond(Ccellw, Ccellw[c])] +
           Cann[c] * u[Beyond(Ccelln, Ccelln[c])] + Cass[c] * u[Beyond(Ccells, Ccells[c])] +
           Catt[c] * u[Beyond(Ccellt, Ccellt[c])] + Cabb[c] * u[Beyond(Ccellb, Ccellb[c])];
    hat[c] = (s + Csource[c]) * CinvAp[c];
  }
}

// Item 3: the pressure equation, solved for `Pres` itself.
void PressureEquation(WaterSolveCall& call) {
  Equation = 4;
  {
    PseudoVelocityView view;
    Cf.alias(Pres);
    if (FluxRefresh == 1) FaceFluxes(SurfStart, SurfEnd);
    ThreePointFaceFluxes(SurfStart, SurfEnd);
  }
  pressure_coeff();
  pressure_fluxes();
  if (NoNestEntries > 0) InterfaceFluxes();
  for (int c = CellFirst; c <= CellLast; ++c) {
    const double s = Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c];
    Cap[c] = s < 1e-30 ? 1.0 : s;
  }
  PrepareSolver(SolverMode[4], call.k, false);
  solver();
  PutBackEquationArrays(call);
}

// Item 4 ("F 171" 5): the velocities from û and the new pressure, and
// their continuity residual.
void ExplicitVelocities() {
  const int first = CellFirst, last = CellLast;
  for (int e = 1; e <= 3; ++e) {
    Equation = e;
    for (int c = first; c <= last; ++c) Csource[c] = 0.0;
    PressureGradientSource(first, last);
    Array1<double>& u = Velocity(e);
    const Array1<double>& hat = Pseudo(e);
    for (int c = first; c <= last; ++c) u[c] = Csource[c] * CinvAp[c] + hat[c];
  }
  Equation = 4;
  FaceFluxes(SurfStart, SurfEnd);
  // The groups' faces carry no flux of their own: their discharges count
  // as in the pressure correction, else the defect of a balanced flow is
  // the groups' inflow and outflow, and the residual never falls.
  pressure_fluxes();
  MaxResidual[4] = 0.0;
  ComputeResidual(first, last);
}

}  // namespace

// Item 3.3.  The Part's weights 0.375, 0.75 and 0.125 add up to 1.25 and
// would give a uniform flow a quarter more flux at these faces; the far
// cell's weight is taken as -0.125, which makes the three those of the
// quadratic through the cells.
void ThreePointFaceFluxes(int first, int last) {
  for (int f = first; f <= last; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    if (c1 < 1 || c2 < 1) continue;
    const int b1 = Fnbb1[f], b2 = Fnbb2[f];
    double w1, w2;
    int b;
    if (b1 < 1 && b2 >= 1) {
      w1 = 0.375, w2 = 0.75, b = b2;
    } else if (b1 >= 1 && b2 < 1) {
      w1 = 0.75, w2 = 0.375, b = b1;
    } else {
      continue;
    }
    auto at = [&](const Array1<double>& v) { return w1 * v[c1] + w2 * v[c2] - 0.125 * v[b]; };
    Fflux[f] = 1000 * (at(Cvelx) * Fareax[f] + at(Cvely) * Fareay[f] + at(Cvelz) * Fareaz[f]);
  }
}

StepEnd PseudoVelocityPressureStep(WaterSolveCall& call) {
  Equation = 1;
  EddyViscosity(CellFirst, CellLast);
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  const int last = ColumnContinuityMode != 0 ? 2 : 3;
  for (int e = 1; e <= last; ++e) {
    Equation = e;
    Cf_old.alias(OldVelocity(e));
    if (SOUFlag[e] != SOUFlag[e == 1 ? 1 : e - 1]) PowerLawCoefficientsActive(SurfStart, SurfEnd);
    SourcesWithoutPressure(e);
    Assembly(e);
    if (e == 1) {
      if (MomentumCapTestHook) MomentumCapTestHook(CellFirst, CellLast);
      for (int c = CellFirst; c <= CellLast; ++c)
        if (!(Cap[c] >= 1e-30 && Cap[c] <= 1e20)) {
          CapErrorReport(c, 1);
          PutBackEquationArrays(call);
          return StepEnd::Return;
        }
      for (int c = CellFirst; c <= CellLast; ++c) CinvAp[c] = 1.0 / Cap[c];
    }
    PseudoVelocities(e);
  }
  // Momentum equations are now assembled (with 5 the momentum step never
  // runs): the pressure comes from the pseudo-velocities' own face fluxes,
  // not from those of the last velocities.
  FluxRefresh = 1;
  PressureEquation(call);
  if (CoupledSolveMode == 5) ExplicitVelocities();
  return StepEnd::Go;
}

}  // namespace telvo
