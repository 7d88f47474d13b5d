// What the level-correction equations of the surface share: a clean
// equation to assemble into, and the columns held at a reference level.
#pragma once

namespace telvo {

// Cells first..last: the neighbour coefficients (with `diagonals` also
// `Cann`, `Caww`, `Cass`, `Caee`), `Cat`, `Cab` and `Csource` 0, `Cap` 1e-4,
// `Cf` 0.
void ClearLevelEquation(int first, int last, bool diagonals);

// The column of bottom cell c held at `level`: `Cap` = 1e20 and `Csource` =
// 1e20 x (level - the top level of the column's top cell).
void TieColumn(int c, double level);

// The bottom cell under `iSurfLocal` held at `ZRef` (nothing without a
// reference cell).
void TieReferenceColumn();

// Every face cell of discharge group g (Fcell1, else Fcell2) that is a
// bottom cell held at `level`; nothing for a group outside 1..9.
void TieGroupColumns(int g, double level);

}  // namespace telvo
