/*
 * Fills the residual array of the equation being solved, cell by cell, from the coefficients,
 * source and field values as they stand.
 */
#include "discret/equation_residual_field.h"

#include <cmath>

#include "model/model.h"

namespace telvo {

namespace {

// The pressure correction is tested first, so its residual does not depend on KeepResiduals.
Array1<double>* ResidualTarget() {
  if (Equation == 4) return &Cpres_res;
  if (KeepResiduals != 1) return nullptr;
  switch (Equation) {
    case 1: return &Cvelx_res;
    case 2: return &Cvely_res;
    case 3: return &Cvelz_res;
    case 5: return &Ckinen_res;
    case 6: return &Cepsilon_res;
    default: return nullptr;
  }
}

// A missing neighbour reads as zero.
inline double Value(int n) { return n > 0 ? Cf[n] : 0.0; }

}  // namespace

void EquationResidualField(int first, int last) {
  Array1<double>* target = ResidualTarget();
  // The residual arrays exist only with "F 153" 1.
  if (target == nullptr || target->empty()) return;
  Array1<double>& r = *target;
  for (int c = first; c <= last; ++c) {
    if (Equation == 4) {
      r[c] = Csource[c];
      continue;
    }
    const double ap = Cap[c];
    if (std::isnan(ap) || ap >= 1e15 || ap == 0.0) {
      r[c] = 0.0;
      continue;
    }
    // Dividing by Cap gives the residual in the field's own unit: with neighbour terms 6, source
    // 2, Cap 4 and value 1.5 it is (8 - 6) / 4 = 0.5.
    r[c] = (Cae[c] * Value(Ccelle[c]) + Caw[c] * Value(Ccellw[c]) + Can[c] * Value(Ccelln[c]) +
            Cas[c] * Value(Ccells[c]) + Csource[c] - ap * Cf[c]) /
           ap;
  }
}

}  // namespace telvo
