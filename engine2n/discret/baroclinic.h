// The forces of a temperature-driven density field in the momentum
// equations ("F 67" 1, "F 40"): the baroclinic pressure force in U and V,
// and the damping of vertical motion in stable layering in W.
#pragma once

namespace telvo {

enum class BaroclinicForm {
  None,
  SurfaceReferenced,  // "F 69" second value 3: neighbours at the same depth below their surface
  DepthMean,          // "F 69" first value 2 or 3: the depth-mean densities' force removed
  Layer,              // "F 64" 0: level by level, columns at other levels left out
  LayerUnchecked,     // "F 64" 1200: level by level without the level check
  VerticalDamping,    // W with "F 69" first value 1 or more and "G 40"
};

// The form the settings give for `equation` (1 U, 2 V, 3 W); None also when
// there is no temperature row to read.
BaroclinicForm ChooseBaroclinicForm(int equation);

// Adds the chosen form to `Csource` (and, for W, `Cap`) of the columns whose
// top cell lies in CellFirst..CellLast (W: of those cells) for `Equation`.
// The layer forms also store `Cbaro1`, `Cbaro2` and `Fbaro` (relative
// density x metres) for the face mass fluxes.  Serial: a column is walked
// whole, and neighbour columns are read.  Allocates nothing.
void BaroclinicSource();

}  // namespace telvo
