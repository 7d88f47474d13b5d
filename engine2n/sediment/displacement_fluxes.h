// Face fluxes of the elastic stress computation, after `FaceFluxes` has
// taken the displacements for velocities: the top faces of the column tops
// and the faces between two cells of a column get their own forms.
#pragma once

namespace telvo {

// The top face of every cell of the cell range without a cell above:
// 1000 (w Fareaz + u Fareax).  Every face of first..last that its first cell
// sees as top and its second as bottom: 500 ((u1 + u2) Fareax + (v1 + v2) Fareay).
void DisplacementFaceFluxes(int first, int last);

}  // namespace telvo
