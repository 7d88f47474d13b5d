// WaterQualitySolve reads top-down as its algorithm: the set-up of the shared
// coefficients, the passes (time steps) with their inner iterations over the
// constituents, and the check of the end.  The flow, the grid and the eddy
// viscosity stay fixed for the whole call.
#include "wq/water_quality_solve.h"

#include <algorithm>
#include <cmath>

#include "discret/eddy_viscosity.h"
#include "discret/inflow_boundary.h"
#include "discret/power_law_coefficients.h"
#include "files/timeo.h"
#include "flow/equation_assembly.h"
#include "flow/face_fluxes.h"
#include "flow/initialize_flow.h"
#include "flow/interface_fluxes.h"
#include "grid/metric.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/threads.h"
#include "solvers/solvers.h"
#include "wq/constituent_sources.h"

namespace telvo {

namespace {

bool Transient() { return TimeStep > 1e-8; }

// The constituents that exist: "F 50", within the rows allocated.
int Constituents() { return Cwq.empty() ? 0 : (int)std::min<idx_t>(NoWq, Cwq.dim(0)); }

// body(first, last) over "F 206" chunks of the cells 1..`NoCells`; every
// loop given here touches only its own cell, so the chunks give the serial
// result bit for bit.
template <class Body>
void ForCellChunks(Body&& body) {
  const int P = NoThreads > 1 ? NoThreads : 1;
  if (P == 1) {
    body(1, NoCells);
    return;
  }
  OnTeam(P, [&](int t) {
    int a, b;
    SolverChunk(1, NoCells, P, t, a, b);
    body(a, b);
  });
}

// A range is in force when a grid build or a driver has set it.  After the
// letters U and R nothing has (the cells 0..0), and the computation then
// takes the whole cell list: the constituents of the flow read from
// `result` are the usual case.
void RangesInForce() {
  if (CellFirst < 1 || CellLast < CellFirst) {
    CellFirst = 1;
    CellLast = NoCells;
  }
  if (SurfStart < 1 || SurfEnd < SurfStart) {
    SurfStart = 1;
    SurfEnd = NoSurfaces;
  }
}

// The centre coefficient of every cell from the shared neighbour
// coefficients, with the storage term of a transient run: the form every
// solve starts from, so that the implicit terms one constituent's sources
// added never reach the next solve.
void RenewCentreCoefficients(bool secondOrder) {
  const bool transient = Transient();
  const double dt = TimeStep;
  ForCellChunks([&](int first, int last) {
    for (int c = first; c <= last; ++c) Cap[c] = 0.0;
    AddNeighbourSums(first, last, secondOrder);
    if (transient)
      for (int c = first; c <= last; ++c) Cap[c] += 1000.0 * Volume[c] / dt;
  });
}

// Holds the array that `Cf` names on entry for a pass: each solve points
// `Cf` at a constituent, and `Cf` names the held array again after it and
// when the pass ends.  Swaps only: nothing is allocated.
class EquationVariableHold {
 public:
  EquationVariableHold() {
    held_.swap(Cf);
    Cf.alias(held_);
  }
  ~EquationVariableHold() {
    Cf.release();
    Cf.swap(held_);
  }
  EquationVariableHold(const EquationVariableHold&) = delete;
  EquationVariableHold& operator=(const EquationVariableHold&) = delete;

  void Solve(int k) {
    Cf.alias_row(Cwq, k);
    solver();
    solver();
    Cf.alias(held_);
  }

 private:
  Array1<double> held_;
};

// The start of a solve's source: the storage of the previous step, or
// nothing in a steady run (there over the cell range only).
void StartSource(int k) {
  if (Transient() && !Cwq_old.empty()) {
    const double dt = TimeStep;
    ForCellChunks([&](int first, int last) {
      for (int c = first; c <= last; ++c) Csource[c] = 1000.0 * Volume[c] * Cwq_old[k][c] / dt;
    });
    return;
  }
  for (int c = CellFirst; c <= CellLast; ++c) Csource[c] = 0.0;
}

void KeepPreviousStep() {
  if (Cwq_old.empty()) return;
  const int n = Constituents();
  ForCellChunks([&](int first, int last) {
    for (int k = 0; k < n; ++k)
      for (int c = first; c <= last; ++c) Cwq_old[k][c] = Cwq[k][c];
  });
}

}  // namespace

int WaterQualitySetUp() {
  BoogiePrintf("Started components\n");
  metric();
  InitializeFlow();
  RangesInForce();
  if (ArraysReady == 0) {
    SetInflowBoundary();
    FaceFluxes(SurfStart, SurfEnd);
  }
  ArraysReady = 1;
  Equation = 8;
  EddyViscosity(CellFirst, CellLast);
  for (int c = CellFirst; c <= CellLast; ++c) Cap[c] = 0.0;
  stime = 0.0;
  PowerLawCoefficientsActive(SurfStart, SurfEnd);
  // The water surface carries no neighbour coefficient.
  for (int c = 1; c <= NoCells; ++c)
    if (Ccellt[c] == 0) Cat[c] = 0.0;
  RenewCentreCoefficients(SOUFlag[8] == 1);
  // A transient computation always starts from zero concentrations.
  if (Transient())
    for (int k = 0; k < Constituents(); ++k)
      for (int c = 1; c <= NoCells; ++c) Cwq[k][c] = 0.0;
  if (NoNestEntries > 0) InterfaceFluxes();
  if (Transient() && NoTimeoGroups > 0) CreateTimeo();
  // Exactly 1e-8 runs "K 1" passes of the steady form.
  return TimeStep >= 1e-8 ? iterGlobalMax : 1;
}

void WaterQualityPass(int p) {
  if (Transient()) {
    KeepPreviousStep();
    // The sources of the first step are taken at stime = TimeStep.
    stime += TimeStep;
  }
  const int n = Constituents();
  EquationVariableHold hold;
  for (int j = 0; j < InnerIterMax; ++j)
    for (int k = 0; k < n; ++k) {
      SetMessageText("Loop0 %d %d %d", p, j, k);
      Equation = 8 + k;
      StartSource(k);
      ConstituentSources();
      if (NoNestEntries > 0) InterfaceFluxes();
      hold.Solve(k);
      RenewCentreCoefficients(SOUFlag[Equation] == 1);
    }
  // One row per time step: letter q of a monitor group shows a constituent.
  if (Transient() && NoTimeoGroups > 0) WriteTimeo();
}

bool WaterQualityFinite() {
  const int n = Constituents();
  for (int c = 1; c <= NoCells; ++c)
    for (int k = 0; k < n; ++k)
      if (!std::isfinite(Cwq[k][c])) {
        BoogiePrintf("Error: water-quality constituent %d is not finite in cell %d\n", k, c);
        SetMessageText("Error: water-quality constituent %d is not finite in cell %d", k, c);
        ErrorFlag = 1;
        return false;
      }
  return true;
}

void WaterQualitySolve() {
  const int passes = WaterQualitySetUp();
  for (int p = 0; p < passes; ++p) WaterQualityPass(p);
  // A diverging solve or a bad process record must not end as a success.
  if (passes > 0) WaterQualityFinite();
}

}  // namespace telvo
