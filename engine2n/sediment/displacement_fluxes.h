// Face fluxes of the elastic stress computation: `FaceFluxes` with the
// displacements taken for velocities, then the top faces of the column tops
// and the faces between two cells of a column in their own forms.
#pragma once

namespace telvo {

// `FaceFluxes` over first..last (in "F 206" chunks, the same fluxes as one
// serial call); then the top face of every cell of the cell range without a
// cell above: 1000 (w Fareaz + u Fareax); and every face of first..last that
// its first cell sees as top and its second as bottom:
// 500 ((u1 + u2) Fareax + (v1 + v2) Fareay).
void DisplacementFaceFluxes(int first, int last);

}  // namespace telvo
