// The flow of a sediment time step: the flow drivers that "F 170", "F 68"
// and "F 152" choose, run once per "G 25" pass.  The Waterflow command's and
// run letter W's own choices are in runctl/compute_threads.
#pragma once

namespace telvo {

enum class SedimentFlow {
  None,                  // no flow driver
  WaterSolveFast,        // "F 170" 1 or more
  WaterSolve,            // "F 68" 0
  WaterSolveMultiLevel,  // "F 152" 1 or more
  WaterSolveMB,          // "F 68" 1
  WaterSolveMB2D,        // "F 68" 3
  MB2DThenWaterSolve,    // "F 68" 4
  GroupAreas             // "F 68" 2: the discharge areas only
};

// The choice of the present settings.
SedimentFlow ChooseSedimentFlow();

// Runs the chosen driver once on the present ranges.
void RunSedimentFlow(SedimentFlow f);

// True when the choice runs a flow driver (which then advances the time).
bool RunsFlowDriver(SedimentFlow f);

// The flow of a time step: every pass on its blocks.  False when a flow driver
// failed (`ErrorFlag` 1): the result is then written as "Written from
// morphology due to error" and the step must end the run.  `flowRan` tells
// whether any driver ran.
bool SedimentFlowStep(bool& flowRan);

// "F 68" 2: the area of every discharge record with a discharge, summed
// over its faces.
void RecomputeGroupAreas();

}  // namespace telvo
