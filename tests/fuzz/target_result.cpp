// Fuzz target of the result file `result`: run letter R's reader of the text
// layout on the small grid of a transient run (the reader copies into the
// old values).
#include "files/result_file.h"
#include "harness.h"
#include "model/model.h"

namespace {
void ReadText() { (void)telvo::readres(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 17 1.0\n"), true);
  (void)ready;
  telvo::fuzz::WriteInput("result", data, size);
  telvo::fuzz::CallReader(ReadText);
  return 0;
}
