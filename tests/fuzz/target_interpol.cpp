// Fuzz target of the point list `interpol` with the point results that use
// it: the profiles of "F 48" 2, the section discharges of 14 and the
// section file of 12, on the small grid.
#include "files/point_results.h"
#include "harness.h"
#include "model/model.h"

namespace {
void WriteAll() {
  for (const int f48 : {2, 14, 4}) {
    telvo::ResultFormat = f48;
    (void)telvo::WritePointResults();
  }
  (void)telvo::WriteSectionVtk();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid(), true);
  (void)ready;
  telvo::fuzz::WriteInput("interpol", data, size);
  telvo::fuzz::CallReader(WriteAll);
  return 0;
}
