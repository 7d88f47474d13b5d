// "Waterflow parameters" (application map): the dialog filled from the
// settings; after OK every setting it shows is stored at once.  Enabled once
// the control file has been read, so the dialog never shows, and never
// overwrites, settings that the reader is still filling.  It writes settings
// only, so it is allowed while a computation runs; the total iterations then
// stay as the computation started with them.
#include "gui/dialogs/cwaterpar.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "model/alloc.h"
#include "model/model.h"

namespace telvo {

namespace {

void StoreWaterflowParameters(const Cwaterpar& d) {
  for (int e = 1; e <= Cwaterpar::NoEquations; ++e) {
    Relax[e] = d.relax[e];
    SolverIterations[e] = d.iterations[e];
    SolverMode[e] = d.blockCorrection[e];
  }
  // A second-order flag needs its second-neighbour arrays before it is set;
  // without memory for them the flags stay as they were.
  bool sou = false;
  for (int e : Cwaterpar::SouEquations) sou = sou || d.sou[e] != 0;
  if (!sou || AllocateSecondOrderArrays())
    for (int e : Cwaterpar::SouEquations) SOUFlag[e] = d.sou[e];
  TimeStep = d.timeStep;
  InnerIterMax = d.innerIterations;
  if (!d.totalIterationsFixed) iterGlobalMax = d.totalIterations;
  Roughness = d.roughness;
  AllOutflowCorr = d.allOutflowCorr;
  RhieChowRelaxation = d.rhieChowRelaxation;
  WallLawSides = d.wallLawSides;
  BlockCorrection2 = d.blockCorrection2;
}

void OnWaterflowParameters() {
  Cwaterpar dialog;
  // Also stored while a computation runs: told as an edit at once.
  if (dialog.exec() == 1) TrackEdit(Unsaved::Parameters, [&dialog] { StoreWaterflowParameters(dialog); });
}

const bool kWaterflowParameters =
    RegisterCommands(CommandMap::Application, {{32928, {OnWaterflowParameters, UpdateWhenControlRead}}});

}  // namespace

}  // namespace telvo
