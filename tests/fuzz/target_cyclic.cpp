// Fuzz target of `cyclic` (the periodic inflow profile of "F 174"), read as
// kread reads it after the control file.
#include "control/kread.h"
#include "harness.h"
#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartFixedCase("G 1 10 8 11 1\nF 174 1\n"), true);
  (void)ready;
  telvo::CyclicFlag = 0;
  telvo::fuzz::WriteInput("cyclic", data, size);
  telvo::fuzz::CallReader(telvo::KreadCyclic);
  return 0;
}
