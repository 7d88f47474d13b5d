// The pressure force of the fast driver's coupled system.
#pragma once

namespace telvo {

// Subtracts from rows 0 to 2 of `CsourceSize` over CellFirst..CellLast the
// pressure force on each cell: per grid direction the difference of `Pres`
// across the cell (half the difference of the two neighbours, one-sided at
// the end of a line, 0 without neighbours or beside a negative marker; with
// the fifth "F 69" value second-order ends in i and j) times half the sum of
// the matching area-vector components of the cell's two opposite faces.
// The W row takes only the vertical difference times the top face's
// `Fareaz`.
void FastPressureGradient();

}  // namespace telvo
