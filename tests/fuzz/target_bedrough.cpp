// Fuzz target of `bedrough` (roughness per column "B i j ks") on the
// channel's grid.
#include "files/bedrough.h"
#include "harness.h"
#include "model/model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static double roughnessAtStart = 0.0;
  static const bool ready = (telvo::fuzz::StartChannel(), roughnessAtStart = telvo::Roughness, true);
  (void)ready;
  telvo::Roughness = roughnessAtStart;
  telvo::fuzz::WriteInput("bedrough", data, size);
  telvo::fuzz::CallReader(telvo::ReadBedrough);
  return 0;
}
