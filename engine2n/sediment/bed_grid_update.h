// What the three bed-change variants share around their moves of the grid
// points: the copy of the bed onto the coincident points of nested blocks,
// and the grid update at the "F 99" interval with the suspended mass the
// re-interpolation gains or loses.
#pragma once

namespace telvo {

// The debug result "Written from bedchange, before grid update" ("P 15"),
// then, when `Iter` - 1 is a multiple of "F 99", the cell list rebuilt on
// the new bed with its geometry, fields, face fluxes and grid-level cells
// ("F 152") and the result after it; the change of the suspended mass is
// added to `SuspChangeDefect`.  `lastStamp` is the `OmpTime` entry set when
// the fields are in place.  False when the rebuild failed: the status text
// and `ErrorFlag` 1 are set, and the caller stops.
bool BedGridUpdate(int lastStamp);

// True in the calls that rebuild the cell list: the remainder of `Iter` - 1
// over "F 99" (with the dividend's sign) within 0.001 of 0; never for 0.
bool BedRebuildDue();

// The nested copy of the second and third variants: for every bed column b
// with a `BnestLink` l, the grid point of l takes the bed level and the
// `BedLevelChange` of the grid point of b.
void CopyBedToNestLinks();

}  // namespace telvo
