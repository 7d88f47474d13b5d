// Relaxation of the face mass fluxes around the edge and corner cells that
// the cell-list builder marks in `Ctrekant`: each rule draws a group of two
// to four faces towards one mean, so that inflow and outflow of a cut corner
// come closer in size.  The water-flow driver runs it before the momentum
// coefficients for "F 235" 8 to 23.
#pragma once

namespace telvo {

// Over the cells first..last in order, on one thread: the rules of codes 1
// to 4, then, when "F 235" is above 8 and "F 164" below 20, those of codes 5
// to 22.  r is the second value of "F 244".  A face shared by two marked
// cells is relaxed twice, the second time from the first result, so the
// routine is never split into chunks.  The fluxes are moved without
// restoring continuity.
void SmoothCornerFluxes(int first, int last);

}  // namespace telvo
