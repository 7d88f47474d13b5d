// Fuzz target of `control`: kread through its stages (opening, defaults,
// first pass, then the checks, the structured-grid allocation, the "B" pass
// and the start coordinates).  The structured arrays are kept from one input
// to the next while "G 1" gives the same sizes and given back when it does
// not.  Without "G 1" the grid is 20 x 20 x 11 lines here, not the default
// 300 x 300: the start coordinates of a large grid would take most of every
// run and teach the fuzzer nothing.  For the same reason the memory limit is
// lowered to 8 MB, so that a larger "G 1" is refused at once.
#include "control/kread.h"
#include "harness.h"
#include "model/alloc.h"
#include "model/memory_limit.h"
#include "model/model.h"

namespace {

bool HeldArraysFit() {
  using namespace telvo;
  if (GridZ.empty() || GridPointValues.empty()) return true;
  return GridZ.dim(0) == NoGridLinesI + 2 && GridZ.dim(1) == NoGridLinesJ + 2 && GridZ.dim(2) == NoGridLinesK + 2 &&
         GridPointValues.dim(0) == (CellActivityMode >= 1 ? 6 : 5);
}

void ReadControl() {
  telvo::KreadOpen();
  telvo::KreadDefaults();
  telvo::NoGridLinesI = telvo::NoGridLinesJ = 20;
  telvo::KreadFirstPass();
  if (!HeldArraysFit()) telvo::ReleaseStructuredArrays();
  telvo::KreadAfterPass();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  telvo::MemoryLimitOverride = 8LL << 20;
  telvo::fuzz::WriteInput("control", data, size);
  telvo::fuzz::CallReader(ReadControl);
  return 0;
}
