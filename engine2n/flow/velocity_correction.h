// The cell velocity correction of the pressure-correction step: the base
// rule and the variants of "F 157" for shallow, thin or corner cells.
#pragma once

namespace telvo {

enum class VelocityRule {
  Base,               // every cell, U, V and W
  BaseOrdinaryCells,  // "F 157" 50: cells of class 0 only
  BaseWithoutW,       // third "F 69" value not 0 or 2
  Variant1,           // thin cells only with a neighbour above, below or all round
  Variant2,           // as 1, and the column's bottom cell held on two sides
  Variant3,           // U and V limited in shallow columns
  Variant4,           // corner cells: one factor for both directions
  Variant5,           // corner cells: limited U correction
  Variant6,           // scaled by the square of the depth ratio
  Variant7,           // thin cells only with a neighbour or open faces
  Variant10,          // one-sided differences at thin faces
  Variant20,          // as 10, with the far neighbours
  Variant30,          // "F 36" 11: cells below the top
  None                // no velocity corrected
};

// The rule of the present "F 157", third "F 69" value and "F 36".
VelocityRule ChooseVelocityRule();

// U, V, W of cells first..last from the pressure correction p' in `Cf`.
void CorrectVelocities(int first, int last);

}  // namespace telvo
