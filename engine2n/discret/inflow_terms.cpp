/*
 * Decides a group's role, finds the cell behind a face and adds one face's inflow to the centre
 * coefficient and source of the current equation.
 */
#include "discret/inflow_terms.h"

#include "model/model.h"

namespace telvo {

GroupRole RoleOf(int g, double q) {
  const int inflow = DischargeGroups[g].Inflow;
  // Tested first, so an inflow group with q = -5 becomes an outflow.
  if (inflow == 0 || q < 0.0) return GroupRole::Outflow;
  if (inflow == 1 && q > 0.0) return GroupRole::Inflow;
  return GroupRole::None;
}

int GroupFaceCell(int face) {
  if (face < 1 || face > NoSurfaces) return 0;
  const int c = Fcell1[face] != 0 ? Fcell1[face] : Fcell2[face];
  return c >= 1 && c <= NoCells ? c : 0;
}

void MarkOutflowGroup(int g) {
  const DischargeGroup& d = DischargeGroups[g];
  for (int n = 0; n < d.NoSurfaces; ++n) {
    const int P = GroupFaceCell(d.Surfaces[n]);
    if (P) CdischargeGroup[P] = -g;
  }
}

void AddInflowFace(int g, int face, int P, double m, double u, double k, double eps, VMomentum v) {
  const double A = Fareas[face];
  const double s = Fsign[face];
  // Added for every equation, while the source depends on it: in equation 5 this face's source
  // over its coefficient is exactly k.
  Cap[P] += A * m;
  CdischargeGroup[P] = g;
  switch (Equation) {
    case 1:
      Csource[P] += m * u * Fvec_x[face] * s * A;
      break;
    case 2:
      if (v == VMomentum::Carried) Csource[P] += m * u * Fvec_y[face] * s * A;
      break;
    case 5:
      Csource[P] += k * m * A;
      break;
    case 6:
      Csource[P] += eps * m * A;
      break;
    default:
      break;
  }
}

}  // namespace telvo
