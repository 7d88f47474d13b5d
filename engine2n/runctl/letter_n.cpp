// Run letter N of "F 2": the elastic stress computation, when "F 248" is 1.
#include "control/dataset_registry.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "sediment/solve_stress.h"

namespace telvo {

namespace {

int LetterN() {
  if (StressFlag == 1) SolveStress();
  return 0;
}

}  // namespace

TELVO_REGISTER(SetLetterAction('N', LetterN));

}  // namespace telvo
