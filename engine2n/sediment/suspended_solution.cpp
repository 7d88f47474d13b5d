/*
 * Solves the concentration of each size by a plan drawn from the settings, which fixes the loop,
 * the solver and the iteration that moves the bed slope load. Each loop goes through SolveSize,
 * which makes `Cf` a view of that size's row of `Cconc`, so the row must be chosen before each
 * solve. The bed acts either after a solve, through the bed-cell rule, or before it, through a
 * pick-up flux. A false from SolveSize leaves the loop at once and goes up to the caller, while a
 * guard object gives `Cf` its own array back on each way out.
 */
#include "sediment/suspended_solution.h"

#include "flow/nested_block_feedback.h"
#include "model/model.h"
#include "sediment/bed_exchange.h"
#include "sediment/bed_slope_load.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

// Holds the array `Cf` owns on entry while `Cf` names concentrations.
class EquationVariableKept {
 public:
  // The swap takes the array over without copying its values and leaves `Cf` free to be aliased.
  EquationVariableKept() { kept_.swap(Cf); }
  // The alias is dropped before the swap; otherwise kept_ would end up holding a view of a `Cconc`
  // row.
  ~EquationVariableKept() {
    Cf.release();
    Cf.swap(kept_);
  }
  // A copy would swap `Cf` a second time when it is destroyed.
  EquationVariableKept(const EquationVariableKept&) = delete;
  EquationVariableKept& operator=(const EquationVariableKept&) = delete;

 private:
  Array1<double> kept_;
};

void ReportIteration(int it) { SetMessageText("Iter, %d   ", it); }

bool Missing() {
  ErrorFlag = 1;
  SetMessageText(" Error in array allocation       ");
  return false;
}

void PointAt(int s) { Cf.alias_row(Cconc, s); }

bool SolveSize(int s, const SuspendedPlan& p) {
  // Sizes count from 1, so size s needs at least s + 1 rows: with three rows, size 3 ends here.
  if (Cconc.empty() || s >= Cconc.dim(0)) return Missing();
  // The coefficients were assembled under equation 7's settings; the solve
  // takes the same ones for every size.
  Equation = 7;
  PointAt(s);
  switch (p.solver) {
    case ConcentrationSolver::Shared: solver(); break;
    case ConcentrationSolver::PerSize: solver2(s); break;
  }
  // Tested again because the clean-up below reads the array after the solver has run.
  if (Cconc.empty()) return Missing();
  for (int c = CellFirst; c <= CellLast; ++c)
    if (Cconc[s][c] < 1e-30) Cconc[s][c] = 0.0;
  return true;
}

// `Cf` may still name another size, as it does after the last solve of a loop over sizes, so it is
// pointed at s first.
void FeedBackNestedBlocks(int s) {
  PointAt(s);
  NestedBlockFeedback();
}

void BedSlopeIfDue(const SuspendedPlan& p, int it, int s) {
  if (it == p.bedSlopeIteration) BedSlopeLoad(s);
}

// The rule follows the solve, so what it sets reaches the next iteration; after the last one no
// solve follows.
bool BedCellOneSize(const SuspendedPlan& p) {
  for (int it = 0; it < SedimentIterations; ++it) {
    ReportIteration(it);
    if (!SolveSize(1, p)) return false;
    BedCellRule(1);
  }
  return true;
}

// The pick-up is taken once, ahead of the iterations. Feedback 12 runs before each solve and so
// uses the concentrations of the previous one, while feedback 2 runs once on the final values.
bool PickUpOneSizeLoop(const SuspendedPlan& p) {
  ReportLimitedPickUp(1, PickUpOneSize());
  for (int it = 0; it < SedimentIterations; ++it) {
    ReportIteration(it);
    BedSlopeIfDue(p, it, 1);
    if (NestFeedback == 12) FeedBackNestedBlocks(1);
    if (!SolveSize(1, p)) return false;
  }
  if (NestFeedback == 2) FeedBackNestedBlocks(1);
  return true;
}

bool BedCellSizes(const SuspendedPlan& p) {
  for (int it = 0; it < SedimentIterations; ++it) {
    ReportIteration(it);
    for (int s = 1; s <= NoSizes; ++s) {
      BedSlopeIfDue(p, it, s);
      // `Csource` is shared by the sizes and is cleared so that nothing carries over from the size
      // before.
      for (int c = CellFirst; c <= CellLast; ++c) Csource[c] = 0.0;
      if (!SolveSize(s, p)) return false;
      BedCellRule(s);
    }
  }
  return true;
}

// Here the size is the outer loop: one size finishes all its iterations before the next takes its
// pick-up.
bool LayerStack(const SuspendedPlan& p) {
  for (int s = 1; s <= NoSizes; ++s) {
    PickUpStack(s);
    for (int it = 0; it < SedimentIterations; ++it) {
      ReportIteration(it);
      BedSlopeIfDue(p, it, s);
      if (!SolveSize(s, p)) return false;
    }
  }
  return true;
}

bool PickUpSizesLoop(const SuspendedPlan& p) {
  if (F253Option == 0)
    for (int s = 1; s <= NoSizes; ++s) ReportLimitedPickUp(s, PickUpSizes(s));
  for (int it = 0; it < SedimentIterations; ++it) {
    ReportIteration(it);
    for (int s = 1; s <= NoSizes; ++s) {
      BedSlopeIfDue(p, it, s);
      if (!SolveSize(s, p)) return false;
    }
  }
  if (NestFeedback == 2)
    for (int s = 1; s <= NoSizes; ++s) FeedBackNestedBlocks(s);
  return true;
}

SuspendedLoop ChooseLoop() {
  if (NoSizes < 1) return SuspendedLoop::None;
  switch (SedimentMode) {
    case 1: return NoSizes == 1 ? SuspendedLoop::BedCellOneSize : SuspendedLoop::BedCellSizes;
    case 2: return NoSizes == 1 ? SuspendedLoop::PickUpOneSize : SuspendedLoop::PickUpSizes;
    case 3: return SuspendedLoop::LayerStack;
    default: return SuspendedLoop::None;
  }
}

// The per-size rows exist only with two or more sizes: a one-size stack is
// solved on the shared rows its pick-up went into.
ConcentrationSolver ChooseSolver(SuspendedLoop loop) {
  switch (loop) {
    case SuspendedLoop::BedCellSizes:
    case SuspendedLoop::PickUpSizes: return ConcentrationSolver::PerSize;
    case SuspendedLoop::LayerStack: return NoSizes >= 2 ? ConcentrationSolver::PerSize : ConcentrationSolver::Shared;
    default: return ConcentrationSolver::Shared;
  }
}

// "F 78" 1 moves the bed load in the second iteration, 3 half way through.
int ChooseBedSlopeIteration(SuspendedLoop loop) {
  // Integer division: 5 iterations give 2, the third pass. A single iteration gives 0, while a
  // plan that asks for iteration 1 then never reaches it.
  const int half = SedimentIterations / 2;
  switch (loop) {
    case SuspendedLoop::BedCellSizes:
    case SuspendedLoop::PickUpSizes: return ContinuityVariant == 1 ? 1 : ContinuityVariant == 3 ? half : -1;
    case SuspendedLoop::LayerStack: return ContinuityVariant == 1 ? 1 : -1;
    case SuspendedLoop::PickUpOneSize: return ContinuityVariant == 3 ? half : -1;
    default: return -1;
  }
}

}  // namespace

SuspendedPlan ChooseSuspendedPlan() {
  SuspendedPlan p;
  p.loop = ChooseLoop();
  // The solver and the slope iteration both depend on the loop, so the loop is chosen first.
  p.solver = ChooseSolver(p.loop);
  p.bedSlopeIteration = ChooseBedSlopeIteration(p.loop);
  return p;
}

bool SolveSuspendedSediment() {
  const SuspendedPlan p = ChooseSuspendedPlan();
  if (p.loop == SuspendedLoop::None) return true;
  if (Cconc.empty()) return Missing();
  EquationVariableKept kept;
  switch (p.loop) {
    case SuspendedLoop::BedCellOneSize: return BedCellOneSize(p);
    case SuspendedLoop::PickUpOneSize: return PickUpOneSizeLoop(p);
    case SuspendedLoop::BedCellSizes: return BedCellSizes(p);
    case SuspendedLoop::LayerStack: return LayerStack(p);
    case SuspendedLoop::PickUpSizes: return PickUpSizesLoop(p);
    case SuspendedLoop::None: break;
  }
  return true;
}

}  // namespace telvo
