// The sand slide's transfer through the two-layer bed when there are several
// grain sizes: the higher grid point gives from the active layers of its
// columns, the lower one receives the material with its size composition.
#pragma once

namespace telvo {

// The thickness the active layer is filled to: "F 106" when positive, else
// the largest grain diameter.  The bed-layer routines use the same value.
double SlideTopThickness();

// The sizes the transfer carries: NoSizes kept inside the bed-layer table and
// `SlideSizeVolumes`.
int SlideSizes();

// Moves up to dz of bed from grid point (iH, jH) to (iL, jL).  c0 is the
// column whose edge is relaxed, c1 the one across it, c2 and c3 the other
// columns around the higher point, c4 and c5 those around the lower one
// (0: missing).  The higher point falls and the lower one rises by the
// volume actually taken over their columns' areas, both booked in
// `BedLevelChange`; every column around the lower point receives the same
// thickness.
void SlideMoveMaterial(double dz, int c0, int c1, int c2, int c3, int c4, int c5, int iH, int jH, int iL, int jL);

// Takes up to t from the active layer of column b into `SlideSizeVolumes`;
// the inactive layer refills the active one as far as it can.
void ErodeFromColumn(int b, double t);

// Lays t with the composition in `SlideSizeVolumes` (fractions) on column b:
// the active layer is filled up to SlideTopThickness() with the newest
// material, the rest goes below.
void DepositOnColumn(int b, double t);

}  // namespace telvo
