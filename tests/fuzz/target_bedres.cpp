// Fuzz target of the bed file `bedres` (header, grid-point lines, column
// lines) on the small grid with bed columns of two-layer beds.
#include "files/bedres.h"
#include "grid/interpolate_variables.h"
#include "harness.h"
#include "model/model.h"

namespace {
void ReadBed() { (void)telvo::ReadBedres(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 37 1\nF 64 30\n"), telvo::InterpolateVariables(), true);
  (void)ready;
  telvo::fuzz::WriteInput("bedres", data, size);
  telvo::fuzz::CallReader(ReadBed);
  return 0;
}
