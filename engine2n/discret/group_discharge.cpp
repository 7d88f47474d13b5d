#include "discret/group_discharge.h"

#include "files/timei.h"
#include "model/model.h"

namespace telvo {

double CurrentGroupDischarge(int g) {
  if (TimeiSedFlag == 0) return DischargeGroups[g].Discharge;
  // The rows are in m3/s, the record in kg/s.
  return 1000.0 * TimeiInterpolate(stime, TimeiSedRows, g);
}

double FastGroupDischarge(int g) {
  const double Q = CurrentGroupDischarge(g);
  return TimeiSedFlag > 0 && Q < 0.0 ? DischargeGroups[g].Discharge : Q;
}

}  // namespace telvo
