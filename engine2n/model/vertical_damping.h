// Whether the w equation damps vertical motion in a stable temperature
// layering: with the water temperature (F 67 1) in a constituent F 50
// leaves, a density effect (F 40 above 0) and F 69's first value 1 or more,
// a G 40 profile switches it on by being given, whatever starts the
// temperature (G 41 0 or F 69's seventh value may lay their start over its
// profile).  F 75's reference temperature takes the place of every density
// term.  One rule for the w equation and for the warnings that call a G 40
// unused.
#pragma once

#include "model/model_sizes.h"
#include "model/settings_flow.h"
#include "model/settings_sediment.h"
#include "model/settings_tables.h"

namespace telvo {

inline bool StartProfileDampsVerticalVelocity() {
  return WaterTemperature == 1 && DensityFlag > 0 && NoWq >= 1 && DensityGradMode >= 1 && NoWqProfile >= 1 &&
         !ReferenceTemperatureFlag;
}

}  // namespace telvo
