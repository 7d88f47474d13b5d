// Fuzz target of `vegdata` (vegetation profiles per column and time, "F 115"
// 1 with two data sets of "F 201") on the small grid, its columns numbered
// once beforehand as the reader's first call would.
#include "files/vegdata.h"
#include "grid/interpolate_variables.h"
#include "harness.h"
#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 115 1\nF 201 1 4 2\n"), telvo::InterpolateVariables(), true);
  (void)ready;
  telvo::fuzz::WriteInput("vegdata", data, size);
  telvo::fuzz::CallReader(telvo::ReadVegdata);
  return 0;
}
