// Fuzz target of `wlinit` (initial water levels "i j level") and the fill of
// run letter G over the columns of the small grid.
#include "files/wlinit.h"
#include "harness.h"

namespace {
void Read() { telvo::ReadWlinit(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 262 1 0.01\n"), true);
  (void)ready;
  telvo::WlinitFileState = 0;
  telvo::fuzz::WriteInput("wlinit", data, size);
  telvo::fuzz::CallReader(Read);
  return 0;
}
