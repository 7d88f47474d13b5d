// Fuzz target of `timei` (time series and monitor sets) in a transient run of
// the channel, whose two groups have faces.
#include "files/timei.h"
#include "harness.h"

namespace {
void Read() { telvo::ReadTimei(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartChannel("F 17 1.0\n"), true);
  (void)ready;
  telvo::fuzz::WriteInput("timei", data, size);
  telvo::fuzz::CallReader(Read);
  return 0;
}
