// What the level-correction equations of the surface share: a clean
// equation to assemble into, the columns held at a reference level, and the
// solve that moves the corner levels.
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

// A subcritical column whose direction weights give none of its neighbours
// a weight and whose flow leaves the grid (the neighbour in the main
// direction of its top cell's velocity is missing: an outflow column beside
// a wall, whose side flow runs towards the wall) weighs nothing that could
// carry the reference level to it: its correction would stay 0 while the
// corner points it shares move, and the surface upstream of it, which
// follows it, would drift.  Its level comes from the outflow edge, so it is
// held at `ZRef`, as a column of the reference group is.  A column without
// neighbours, one at a Froude number of 1 or above, and one in still water
// keep the row they have.  c is the bottom cell, `weights` the sum of its
// neighbour weights, Fr its Froude number.
void HoldWeightlessOutflowColumn(int c, double weights, double Fr);

// The copy level of the reference grid point ("F 91") set to `ZRef`.
void ReferencePointCopyAtZRef();

// After the assembly: `Cf` = 0 for the cells first..last,
// `SolveLevelEquation`(width), with `check` the coefficient check, then
// Cf[0] = 0 and each corner point moved by the mean correction of its
// columns.
void SolveLevelCorrections(int width, int first, int last, bool check);

}  // namespace telvo
