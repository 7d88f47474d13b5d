// The weight of suspended sediment in the vertical momentum equation ("F 18").
#pragma once

namespace telvo {

// When "F 18" is above 0.001, subtracts from `Csource` of the cells
// CellFirst..CellLast the weight 1000 × 9.81 × "F 11" density × "F 18" ×
// the concentration of row 0 of `Cconc`, per unit volume.  The driver calls
// it while the W equation is assembled.  Serial.
void SedimentBuoyancySource();

}  // namespace telvo
