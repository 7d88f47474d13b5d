#include "flow/fast_discharge_terms.h"

#include "discret/group_discharge.h"
#include "discret/inflow_terms.h"
#include "flow/initialize_flow.h"
#include "model/model.h"

namespace telvo {

namespace {

void InflowGroup(int g, double Q) {
  const DischargeGroup& d = DischargeGroups[g];
  // The start-up sets the area only for a record discharge above 1e-20; a
  // series may still bring water.
  const double area = d.Area >= 1e-20 ? d.Area : GroupFaceArea(d);
  const double m0 = Q / (area + 1e-30);
  for (int n = 0; n < d.NoSurfaces && n < MaxGroupSurfaces; ++n) {
    const int f = d.Surfaces[n], c = GroupFaceCell(f);
    if (c == 0) continue;
    const double A = Fareas[f], m = m0 * A;
    for (int v = 0; v < 5; ++v) FastVars2[v][c] += m;
    CdischargeGroup[c] = g;
    // The inflow carries 0.001 m0 along the face normal, nothing vertical.
    CsourceSize[0][c] += 0.001 * m0 * m0 * Fvec_x[f] * Fsign[f] * A;
    CsourceSize[1][c] += 0.001 * m0 * m0 * Fvec_y[f] * Fsign[f] * A;
    CsourceSize[3][c] += d.InflowK * m;
    CsourceSize[4][c] += d.InflowEpsilon * m;
  }
}

}  // namespace

void FastDischargeTerms() {
  for (int c = 1; c <= NoCells; ++c) CdischargeGroup[c] = 0;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (d.NoSurfaces <= 0) continue;
    if (d.Inflow == 0) {
      MarkOutflowGroup(g);
    } else if (d.Inflow == 1) {
      const double Q = FastGroupDischarge(g);
      // A series value of 0 switches the group off for the moment.
      if (TimeiSedFlag > 0 && !(Q > 0.0)) continue;
      InflowGroup(g, Q);
    }
  }
}

}  // namespace telvo
