/*
 * Copies the flow unknowns to their old-value arrays and back over a cell range. A pair with an
 * empty old array is skipped both ways, so its present values stay.
 */
#include "flow/flow_fields.h"

#include "model/model.h"

namespace telvo {

namespace {

// References, so the copies reach the model's own arrays.
struct FieldPair {
  Array1<double>& now;
  Array1<double>& old;
};

// P last: the time steps of the driver keep it out.
FieldPair Pairs(int k) {
  switch (k) {
    case 0: return {Cvelx, Cvelx_old};
    case 1: return {Cvely, Cvely_old};
    case 2: return {Cvelz, Cvelz_old};
    case 3: return {Ckinen, Ckinen_old};
    case 4: return {Cepsilon, Cepsilon_old};
    default: return {Pres, Pres_old};
  }
}

}  // namespace

void KeepFlowFields(int first, int last, bool pressure) {
  for (int k = 0; k < (pressure ? 6 : 5); ++k) {
    const FieldPair p = Pairs(k);
    if (p.old.empty()) continue;
    for (int c = first; c <= last; ++c) p.old[c] = p.now[c];
  }
}

// Pressure always takes part here, so it returns to the last values stored in Pres_old, even if
// the latest keep left it out.
void RestoreFlowFields(int first, int last) {
  for (int k = 0; k < 6; ++k) {
    const FieldPair p = Pairs(k);
    if (p.old.empty()) continue;
    for (int c = first; c <= last; ++c) p.now[c] = p.old[c];
  }
}

}  // namespace telvo
