/*
 * Runs the start-up as a chain in which each stage calls the one before it, so a test can stop
 * after the first pass, after kread or after the allocation.
 */
#include "support/engine_stage.h"

#include "control/kread.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/child.h"

namespace telvo::test {

void ReadControlUpToChecks(const std::string& control) {
  WriteFile("control", control);
  telvo::KreadOpen();
  telvo::KreadDefaults();
  telvo::KreadFirstPass();
}

void ReadControl(const std::string& control) {
  ReadControlUpToChecks(control);
  telvo::KreadAfterPass();
}

void StartUpToAllocation(const std::string& control) {
  ReadControl(control);
  telvo::InitDoneFlag = 1;
  telvo::AllocateUnstructuredArrays();
}

}  // namespace telvo::test
