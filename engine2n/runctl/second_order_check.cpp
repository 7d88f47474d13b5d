#include "runctl/second_order_check.h"

#include <iterator>

#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

// The data set that set the flags: "F 63" 1 sets entries 8 and 9 only.
const char* FlagSource() {
  bool any = false, outsideF63 = false;
  for (int e = 0; e < (int)std::size(SOUFlag); ++e) {
    if (SOUFlag[e] != 1) continue;
    any = true;
    if (e != 8 && e != 9) outsideF63 = true;
  }
  if (!any) return nullptr;
  return outsideF63 ? "K 6" : "F 63";
}

}  // namespace

bool SecondOrderRefused() {
  const char* source = FlagSource();
  if (source == nullptr) return false;
  BoogiePrintf("Error: %s second-order upwind scheme is not available yet\n", source);
  SetMessageText("Error: %s second-order upwind scheme is not available yet", source);
  return true;
}

}  // namespace telvo
