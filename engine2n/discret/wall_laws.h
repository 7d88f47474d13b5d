// Wall laws: friction of the walls in the velocity equations, production
// and dissipation of k in wall cells, the wall value of epsilon, the
// shallow-water bed terms of "F 92" and the turbulence-model-3 mode.
#pragma once

namespace telvo {

// Cells first..last of the equation named by `Equation` (1, 2, 3, 5 or 6):
// clears the wall cells' `Cap` and `Csource` (and the thin cells' with
// "F 92" 1) and adds the wall terms of the variant of "F 15".  Raises
// `Roughness` to 1e-6 and stores `Kappa` = 0.4 first.
void WallLaws(int first, int last);

// The same in three parts for callers that split the cell range over
// threads; together they equal one call bit for bit:
//   WallLawsBegin();                 once, before the chunks (the two stores)
//   WallLawsCells(first, last);      per chunk, any thread: writes only the
//                                    chunk's own cells
//   WallLawsColumns(first, last);    once, after the join, over the whole
//                                    range: the shallow-water columns, which
//                                    reach above the range
void WallLawsBegin();
void WallLawsCells(int first, int last);
void WallLawsColumns(int first, int last);

// The wall factor U+ of the transitional-roughness law ("F 15" 8 and 9) for
// a wall at y+ with friction velocity u* (m/s), roughness ks (m) and von
// Karman constant kappaW; `bedNormal` (the velocity normal to the bed, m/s)
// enters only when `correct` is set (variant 9 at the bed).
double TransitionalWallFactor(double yplus, double ustar, double ks, double kappaW, bool correct = false,
                              double bedNormal = 0.0);

}  // namespace telvo
