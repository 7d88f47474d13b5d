// Fuzz target of `fracres` alone in the multi-layer form (three bed layers
// of two sizes), which the restart target's two-layer form does not reach:
// run letter O's reader on the small grid with bed columns.
#include "files/restart_files.h"
#include "harness.h"
#include "model/model.h"

namespace {
void ReadFractions() { (void)telvo::ReadCompresCon2res(); }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready =
      (telvo::fuzz::StartSmallGrid("G 1 6 5 3 2\nF 37 3\nF 134 3\nF 64 30\nN 0 1 0.6\nN 0 2 0.4\n"), true);
  (void)ready;
  telvo::fuzz::WriteInput("fracres", data, size);
  telvo::fuzz::CallReader(ReadFractions);
  return 0;
}
