// Fuzz target of the binary result file `resultb` ("F 48" 15): run letter R's
// reader on the small grid of a transient run (the reader copies into the
// old values).
#include "files/result_file.h"
#include "harness.h"
#include "model/model.h"

namespace {
void ReadBinary() { (void)telvo::readres(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 17 1.0\nF 48 15\n"), true);
  (void)ready;
  telvo::fuzz::WriteInput("resultb", data, size);
  telvo::fuzz::CallReader(ReadBinary);
  return 0;
}
