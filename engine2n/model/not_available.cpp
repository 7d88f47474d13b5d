/*
 * Reports a refused request in log and status, then flags it.
 */
#include "model/not_available.h"

#include "model/boogie.h"
#include "model/runstate.h"

namespace telvo {

void RefuseNotAvailable(const char* what) {
  BoogiePrintf("Error: %s is not available yet\n", what);
  SetMessageText("Error: %s is not available yet\n", what);
  // Only a flag: the caller runs on unless it returns.
  ErrorFlag = 1;
}

}  // namespace telvo
