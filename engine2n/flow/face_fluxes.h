// Face mass fluxes `Fflux` (kg/s, positive from a face's first cell to its
// second) from the cell velocities, with the pressure-weighted (Rhie-Chow)
// correction of the variant the settings select.
#pragma once

namespace telvo {

enum class FluxForm {
  Plain,        // the defaults and "F 113" 1
  Scheme2,      // plain, then no flux through faces with corners nearly level
  Scheme3,      // first-order fallback at a missing far neighbour
  Scheme4,      // as 3, limited
  Scheme5,      // second-order one-sided fallback, no time weighting
  Scheme6,      // mean of the two cell gradients, fallback as 5
  Scheme7,      // mean of the two cell gradients, limited
  Scheme8,      // as 7, limited at edge and corner cells only
  Edge,         // "F 235" 13
  Piezometric,  // "F 36" 11 and "F 236" 1
  Baroclinic,   // sixth "F 69" value above 0
  None          // no face computed; the fluxes stay as they are
};

// The variant of the present settings, chosen once per call.
FluxForm ChooseFluxForm();

// Faces first..last, then the post-steps: what a serial caller uses.
void FaceFluxes(int first, int last);

// The two parts of FaceFluxes for a parallel region: the face loop, once per
// chunk of the face range, then FaceFluxesFinish once over the whole range
// after the join (the block-boundary faces and the multi-connection sums,
// which reach faces of every chunk, and the limits of "F 203" 4 and the top
// faces of "F 226" 1 / "F 36" 50).  Chunks followed by the finish give the
// serial call's fluxes bit for bit.
void FaceFluxesRange(int first, int last);
void FaceFluxesFinish(int first, int last);

}  // namespace telvo
