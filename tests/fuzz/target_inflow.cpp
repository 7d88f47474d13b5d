// Fuzz target of `inflow` (the inflow table of group 1), read as kread reads
// it after the control file.
#include "control/kread.h"
#include "harness.h"
#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartFixedCase("G 1 10 8 11 1\n"), true);
  (void)ready;
  telvo::NoInflowI = telvo::InflowMaxK = 0;
  telvo::fuzz::WriteInput("inflow", data, size);
  telvo::fuzz::CallReader(telvo::KreadInflow);
  return 0;
}
