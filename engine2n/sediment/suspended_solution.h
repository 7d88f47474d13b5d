// The solution of the suspended-sediment equations of a time step, a fixed
// number of iterations ("F 4"), coupled to the bed as "F 37" chooses: 1
// fixes each bottom cell's concentration from the bed, 2 and 3 let the bed
// release a pick-up flux into it.
#pragma once

namespace telvo {

enum class SuspendedLoop {
  None,            // no sizes, or "F 37" not 1 to 3
  BedCellOneSize,  // "F 37" 1, one size: solve, then the bed-cell rule
  PickUpOneSize,   // "F 37" 2, one size: pick-up once, then the solves
  BedCellSizes,    // "F 37" 1, several sizes: per iteration and size, solve then the bed-cell rule
  LayerStack,      // "F 37" 3: per size, pick-up from the stack, then its solves
  PickUpSizes      // "F 37" 2, several sizes: pick-up of all sizes, then per iteration and size the solves
};

// `solver` on the shared rows, or `solver2` on the rows of the size.
enum class ConcentrationSolver { Shared, PerSize };

struct SuspendedPlan {
  SuspendedLoop loop = SuspendedLoop::None;
  ConcentrationSolver solver = ConcentrationSolver::Shared;
  int bedSlopeIteration = -1;  // the iteration (from 0) that runs BedSlopeLoad first; -1 none
};

// The plan of the present settings: sizes, "F 37", "F 78" and "F 4".
SuspendedPlan ChooseSuspendedPlan();

// Solves the equations that AssembleSuspendedSediment left.  `Cf` names the
// concentration of each size while it is solved; the array it owns on entry
// is back on return.  False when the concentration array is missing after
// a solve (`ErrorFlag` 1, " Error in array allocation       "): the time
// step ends there.  Allocates nothing.
bool SolveSuspendedSediment();

}  // namespace telvo
