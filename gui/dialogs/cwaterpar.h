// The water-flow parameters dialog (137, "Waterflow Calculation
// Parameters"): per equation (1 x-velocity, 2 y-velocity, 3 z-velocity,
// 4 pressure, 5 k, 6 epsilon) the relaxation, the solver sweeps, block
// correction and second-order upwind; then the time step, the iteration
// counts, the roughness and the switches of the flow computation.  Filled
// from the settings; the command "Waterflow parameters" copies every member
// back at once after OK.  Each number field takes the range the control
// file's reader accepts for its data set (setting_ranges.h); a box whose
// setting holds neither 0 nor 1 (a "K 5" value of 3, an "F 70" value of 3)
// shows partly ticked and keeps that value unless the user changes it.
// While a computation runs, or is paused, the total iterations are shown
// and not changed: the computation keeps the count it started with.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class Cwaterpar : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit Cwaterpar(QWidget* parent = nullptr);

  static constexpr int NoEquations = 6;
  // The equations with a SOU box: pressure has none, so sou[4] is neither
  // shown nor stored.
  static constexpr int SouEquations[] = {1, 2, 3, 5, 6};

  // By equation 1..NoEquations (index 0 unused).
  double relax[7] = {};
  int iterations[7] = {};
  int blockCorrection[7] = {};
  int sou[7] = {};

  double timeStep = 0;
  int innerIterations = 0;
  int totalIterations = 0;
  double roughness = 0;
  int allOutflowCorr = 0;
  double rhieChowRelaxation = 0;
  int wallLawSides = 0;
  int blockCorrection2 = 0;
  // True when the total iterations are only shown (a computation runs).
  bool totalIterationsFixed = false;
};

}  // namespace telvo
