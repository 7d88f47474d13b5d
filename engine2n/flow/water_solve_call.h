// The state of one WaterSolve call that its steps share, and the steps'
// entries.  The driver (water_solve.cpp) holds the loops, the stop tests and
// the reports; each step lives in a file of its own.
#pragma once

#include "model/model.h"

namespace telvo {

struct WaterSolveCall {
  // The arrays that `Cf` and `Cf_old` held on entry: the pressure correction
  // is solved in them, and they go back into `Cf` and `Cf_old` after every
  // inner iteration and when the call ends.
  Array1<double> scratch, scratchOld;
  int k = 0;               // inner iteration
  double R = 10000.0;      // largest residual of the latest inner iteration
  double Rprev = 0.0;      // R one inner iteration earlier
  int Req = 0;             // its equation
  int flushes = 0;         // solution flushes of this call
  bool flushed = false;    // a flush in this inner iteration
  // Continuity figures of the pressure-correction step.
  double Cont = 0.0, DefMax = 0.0;
  int defectCell = 1;
};

// How a step leaves the inner iteration.
enum class StepEnd { Go, Return };

// Cf and Cf_old designate the kept arrays again.
void PutBackEquationArrays(WaterSolveCall& call);

// Holds the arrays that `Cf` and `Cf_old` own on entry for a whole driver
// call and gives them back, and clears `WaterflowBusy`, on every way out.
class CallHold {
 public:
  explicit CallHold(WaterSolveCall& call) : call_(call) {
    call_.scratch.swap(Cf);
    call_.scratchOld.swap(Cf_old);
    PutBackEquationArrays(call_);
  }
  ~CallHold() {
    Cf.release();
    Cf_old.release();
    Cf.swap(call_.scratch);
    Cf_old.swap(call_.scratchOld);
    WaterflowBusy = 0;
  }
  CallHold(const CallHold&) = delete;
  CallHold& operator=(const CallHold&) = delete;

 private:
  WaterSolveCall& call_;
};

// The steps of one inner iteration, in order.  "F 171" 2, 4 and 5 begin it
// with the pressure from pseudo-velocities.
StepEnd PseudoVelocityPressureStep(WaterSolveCall& call);
StepEnd MomentumStep(WaterSolveCall& call);
// "F 36" 6 ends the call inside it, with the surface update.
StepEnd PressureCorrectionStep(WaterSolveCall& call);
void TurbulenceSteps(WaterSolveCall& call);

// The momentum source of the water temperature against "F 75" (W).
void TemperatureBuoyancy();

// R, the largest of the six residuals (below 1e-90 cleared to 0), and its
// equation; a later equation takes it only when strictly larger, and with
// all six 0 the equation stays.  A residual that is not a number makes R
// one, which the divergence test takes.  Rprev keeps the R before.
void LargestResidual(WaterSolveCall& call);

// "P 11": the extra line under the residual lines.
void WqAmountLine();

// An engine write of the result file under `title` (null: the label of the
// previous write stays); a file that cannot be opened or written ends the
// process, except on a thread that returns on write failures (a desktop
// computation), where the failure is noted (model/output_file.h) and the
// computation goes on.
void WriteFlowResult(const char* title);

// The continuity test ("F 36" 0, "F 85" 0): a summed defect above 1e-6 of
// the continuity reference writes "Error in continuity", sets `ErrorFlag`,
// clears `WaterflowBusy` and closes the open `boogie`; true then.
bool ContinuityStop(const WaterSolveCall& call);

enum class InnerEnd { Go, EndInnerLoop, Return };
// Residuals, result writes, reports and the stopping rules.
InnerEnd EndOfInnerIteration(WaterSolveCall& call);

}  // namespace telvo
