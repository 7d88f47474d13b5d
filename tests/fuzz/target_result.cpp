// Fuzz target of the result file: run letter R's reader, once as the text
// file `result` and once as the binary copy `resultb` ("F 48" 15), on the
// small grid of a transient run (the reader copies into the old values).
#include "files/result_file.h"
#include "harness.h"
#include "model/model.h"

namespace {
void ReadBoth() {
  telvo::ResultFormat = 0;
  telvo::readres();
  telvo::ResultFormat = 15;
  telvo::readres();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 17 1.0\n"), true);
  (void)ready;
  telvo::fuzz::WriteInput("result", data, size);
  telvo::fuzz::WriteInput("resultb", data, size);
  telvo::fuzz::CallReader(ReadBoth);
  return 0;
}
