// The pressure force of the momentum equation being assembled.
#pragma once

namespace telvo {

// The formulations of "F 114" (`FarNeighbourMode`).
enum class PressureForm {
  None,                    // 7, 8 and below 0: no pressure force
  Plain,                   // 0
  Hydrostatic,             // 1: lateral differences at constant elevation
  SecondOrderHydrostatic,  // 2: the same, second order at the ends of a line
  SecondOrder,             // 3
  SlopeCorrected,          // 4: the local vertical gradient removes the tilt
  PlainLateral,            // 5: as 0 without the vertical term in U and V
  CellGradient,            // 6: neighbour columns taken at the cell's elevation
  NarrowFace,              // 9 to 19
  FarNeighbour,            // 20 and above
};

PressureForm ChoosePressureForm(int farNeighbourMode);

// Subtracts the pressure force of equation `Equation` (1 U, 2 V, any other
// W) from `Csource` of the cells first..last, by the formulation "F 114"
// holds at the call.  Writes nothing else, so disjoint ranges may run on
// different threads at once; allocates nothing.
void PressureGradientSource(int first, int last);

}  // namespace telvo
