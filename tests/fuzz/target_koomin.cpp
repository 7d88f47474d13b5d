// Fuzz target of `koomin` (the non-erodible bed per grid point) on the
// channel's grid.
#include "files/grid_point_files.h"
#include "harness.h"

namespace {
void Read() { telvo::ReadKoomin(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartChannel(), true);
  (void)ready;
  telvo::fuzz::WriteInput("koomin", data, size);
  telvo::fuzz::CallReader(Read);
  return 0;
}
