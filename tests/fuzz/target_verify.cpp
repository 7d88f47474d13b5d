// Fuzz target of `verify`: the desktop's read of the measured points and
// vectors into its fixed table.
#include "gui/view/verify.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  telvo::fuzz::EnterScratch();
  telvo::fuzz::WriteInput("verify", data, size);
  telvo::fuzz::CallReader(telvo::ReadVerifyFile);
  return 0;
}
