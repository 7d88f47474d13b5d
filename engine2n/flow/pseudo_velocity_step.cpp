// The pseudo-velocity pressure step of "F 171" 2, 4 and 5: the momentum
// equations assembled without the pressure force give velocities û; the
// pressure itself is solved from the continuity defect of their face
// fluxes.  With 5 the velocities follow explicitly from û and the new
// pressure gradient, and the step ends with their continuity residual.
//
// The face flux of û is the one every other face flux follows: the flux of
// the velocities û + d (pressure force) with the pressure so far, with that
// pressure's difference across the face added back (u_f = û_f - d_f dp).
// Taken as the plain interpolation of û (with a quadratic one beside a
// boundary), the pressure equation was another relation than the face
// fluxes of the velocities it gives, under relaxation and beside every
// boundary: a pressure correction stayed at every iteration and the
// residuals levelled off near 2e-2 (2 and 5), or the sections carried 0.2 %
// too much or too little (4).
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
#include "flow/water_solve_call.h"
#include "model/model.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

int Nb(int n) { return n > 0 ? n : 0; }

Array1<double>& Velocity(int e) { return e == 1 ? Cvelx : e == 2 ? Cvely : Cvelz; }
Array1<double>& OldVelocity(int e) { return e == 1 ? Cvelx_old : e == 2 ? Cvely_old : Cvelz_old; }
Array1<double>& Pseudo(int e) { return e == 1 ? Cvelx2 : e == 2 ? Cvely2 : Cvelz2; }
Array1<double>& Predicted(int e) { return e == 1 ? CvelxPredicted : e == 2 ? CvelyPredicted : CvelzPredicted; }

// Every source of the momentum step but the pressure force, the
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

// The time term, the closed cells, the neighbour sums and the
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

// û = (sum a_nb u_nb + source) / a_P of U, for every component.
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

// The velocities û + d (pressure force) of the pressure in `Pres`, component
// by component, into `target`'s arrays; slot 0, the missing neighbour, reads
// zero.
void VelocitiesFromPressure(Array1<double>& (*target)(int e)) {
  const int first = CellFirst, last = CellLast;
  for (int e = 1; e <= 3; ++e) {
    Equation = e;
    for (int c = first; c <= last; ++c) Csource[c] = 0.0;
    PressureGradientSource(first, last);
    Array1<double>& u = target(e);
    const Array1<double>& hat = Pseudo(e);
    u[0] = 0.0;
    for (int c = first; c <= last; ++c) u[c] = Csource[c] * CinvAp[c] + hat[c];
  }
}

// While it lives the velocities designate the predicted velocities.
class PredictedVelocityView {
 public:
  PredictedVelocityView() { Swap(); }
  ~PredictedVelocityView() { Swap(); }
  PredictedVelocityView(const PredictedVelocityView&) = delete;
  PredictedVelocityView& operator=(const PredictedVelocityView&) = delete;

 private:
  static void Swap() {
    Cvelx.swap(CvelxPredicted);
    Cvely.swap(CvelyPredicted);
    Cvelz.swap(CvelzPredicted);
  }
};

// The pressure equation, solved for `Pres` itself.  Its source is
// the continuity defect of the face fluxes of the predicted velocities with
// the pressure so far, each face's pressure difference added back.
void PressureEquation(WaterSolveCall& call) {
  // The predicted velocities, of û and the pressure so far.
  VelocitiesFromPressure(Predicted);
  Equation = 4;
  {
    PredictedVelocityView view;
    FaceFluxes(SurfStart, SurfEnd);
  }
  Cf.alias(Pres);
  pressure_coeff();
  pressure_fluxes();
  if (NoNestEntries > 0) InterfaceFluxes();
  for (int c = CellFirst; c <= CellLast; ++c) {
    const double s = Can[c] + Cas[c] + Cae[c] + Caw[c] + Cat[c] + Cab[c];
    Csource[c] -= Cae[c] * Pres[Nb(Ccelle[c])] + Caw[c] * Pres[Nb(Ccellw[c])] + Can[c] * Pres[Nb(Ccelln[c])] +
                  Cas[c] * Pres[Nb(Ccells[c])] + Cat[c] * Pres[Nb(Ccellt[c])] + Cab[c] * Pres[Nb(Ccellb[c])] -
                  s * Pres[c];
    Cap[c] = s < 1e-30 ? 1.0 : s;
  }
  PrepareSolver(SolverMode[4], call.k, false);
  solver();
  PutBackEquationArrays(call);
}

// With "F 171" 5: the velocities from û and the new pressure, and
// their continuity residual.
void ExplicitVelocities() {
  VelocitiesFromPressure(Velocity);
  Equation = 4;
  FaceFluxes(SurfStart, SurfEnd);
  // The groups' faces carry no flux of their own: their discharges count
  // as in the pressure correction, else the defect of a balanced flow is
  // the groups' inflow and outflow, and the residual never falls.
  pressure_fluxes();
  MaxResidual[4] = 0.0;
  ComputeResidual(CellFirst, CellLast);
}

}  // namespace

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
  // Momentum equations are now assembled: the momentum step of 2 and 4
  // takes the face fluxes of its velocities anew (the pressure equation
  // leaves its own in `Fflux`).
  FluxRefresh = 1;
  PressureEquation(call);
  if (CoupledSolveMode == 5) ExplicitVelocities();
  return StepEnd::Go;
}

}  // namespace telvo
