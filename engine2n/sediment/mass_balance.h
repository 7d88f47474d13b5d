// The sediment mass balance of a sediment run, summed by the driver around
// the bed change of every time step (masses in kg, the accumulators of
// model/sediment_balance.h).
#pragma once

namespace telvo {

// Before the pause point: the suspended mass of every size in the cells of
// the current range (`SizeSuspMass1`), and what the groups whose water
// leaves (outflow groups, inflow groups on the ebb) carry out in this time
// step (`OutflowMass`, `SizeOutflowMass`).
void BalanceBeforeBedChange();

// After the bed change: the bed change of the columns (`BedChangeMass`,
// only while "F 36" is below 3 and not with "F 37" 3, whose layer stack
// books it itself), the bed mass of each size against the one at the start
// (`SizeBedLayerChange`) and the suspended mass again (`SizeSuspMass2`).
void BalanceAfterBedChange();

// The bed mass of size s over the columns ColumnStart..ColumnEnd: layers 1
// and 0 at "F 26" when "F 37" is below 3, every layer of the stack at its
// own solid fraction with "F 37" 3, 0 otherwise.  The start-up's initial
// bed mass is the same sum.
double BedSizeMass(int s);

// Volume of bed change (m3): the accumulated bed movement, plane 1 of
// `GridPointValues`, over the grid columns (corner mean times `m_armap`).
double BedChangeVolume();

}  // namespace telvo
