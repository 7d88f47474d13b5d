#include "discret/group_discharge.h"

#include "files/timei.h"
#include "model/model.h"

namespace telvo {

double CurrentGroupDischarge(int g) {
  const double record = DischargeGroups[g].Discharge;
  if (TimeiSedFlag == 0) return record;
  const double v = TimeiInterpolate(stime, TimeiSedRows, g);
  // The rows are in m3/s, the record already in kg/s.
  return v >= 0.0 ? 1000.0 * v : record;
}

}  // namespace telvo
