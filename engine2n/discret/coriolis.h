// The Coriolis force of the horizontal momentum equations ("F 51", "F 80").
#pragma once

namespace telvo {

// When "F 51" or "F 80" was given, for `Equation` 1 (U) or 2 (V) and the
// cells CellFirst..CellLast: the Coriolis force 1000 f v (U) or −1000 f u (V)
// per unit volume into `Csource`, and the stabilising term
// |1000 f u' − 1000 u| × R into `Cap` (u' = v for U, u for V;
// R = "F 80" second value × sqrt(2 × Volume × Ckdist)).  Serial.
void CoriolisSource();

}  // namespace telvo
