// The sand slide: bed slopes steeper than the angle of repose brought back
// to it after a bed change.  "F 56"/"F 270" 200 turns every too-steep column
// plane down to the critical slope, 201 does so with a slope that depends on
// the flow direction, any other positive value is the number of passes of a
// relaxation along the column edges (through the bed layers when there are
// several grain sizes).
#pragma once

namespace telvo {

// Works in place on the grid-point bed levels and books every move in
// `BedLevelChange`; no point is taken below its `NonErodibleLevel`.
void SandSlideLimit();

}  // namespace telvo
