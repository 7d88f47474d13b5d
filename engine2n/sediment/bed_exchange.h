// The exchange between the suspension and the bed in a sediment time step:
// the bed-cell rule, which fixes the concentration of each bottom cell from
// the bed ("F 37" 1), and the pick-up rule, which lets the bed release a
// flux into the bottom cell ("F 37" 2 from the active layer, 3 from the top
// of a layer stack).  Each works on one size over ColumnStart..ColumnEnd,
// on the columns with a bottom cell, and reads `BedSolidFractionInverse`.
#pragma once

namespace telvo {

// Sediment of size s that column col can give in a time step (kg of water
// equivalent): layer 1 alone with one size; with several sizes size s of
// layer 1 and, on a bed of more than two layers, of the deeper layers the
// armouring test lets through; with "F 160" (several sizes) the weighted
// mean over the column and its eight neighbours.
double AvailableBedSediment(int s, int col);

// Fixes the bottom cell's concentration of size s at max(c_min, min(c_avail,
// c_pot)), stores it and ties its equation row to it (centre 1e30, source
// 1e30 x value).
void BedCellRule(int s);

// The columns a pick-up visited and those where the sediment the bed can
// give in the step, not the transport, set the pick-up (the active layer of
// "F 106" is too thin for the time step); cohesive beds are not counted as
// limited.
struct PickUpCount {
  int columns = 0, limited = 0;
  void Count(bool isLimited) {
    ++columns;
    limited += isLimited;
  }
};

// The pick-up E of one size from the active layer, added to `Csource`.
PickUpCount PickUpOneSize();
// Of size s of several, with the available sediment of the bed-cell rule,
// added to `CsourceSize`[s].
PickUpCount PickUpSizes(int s);

// One line in `boogie` when the bed's supply limited the pick-up of size s
// in more than a tenth of the columns.
void ReportLimitedPickUp(int s, const PickUpCount& n);
// Of size s from the top layer `Bnolayers` of a layer stack, added to
// `CsourceSize`[s] (`Csource` with one size).
void PickUpStack(int s);

// Each pick-up stores E in `Berosion`[s] of the column.

}  // namespace telvo
