// The light in the water: the surface light of the `timei` series and its
// attenuation down a column of cells.
#pragma once

namespace telvo {

// I0: the first water-quality column of `timei` at `stime` (0 without rows).
double SurfaceLight();

// The optical path of cell c in metres: half the height of the surface
// cell for the surface cell itself; for a cell below it the full height of
// every cell above it plus half its own.
double LightDepth(int c);
// Attenuation of the light reaching cell c for an extinction coefficient
// kappa (1/m) along that path, without a limit to 1.
double Attenuation(int c, double kappa);

// The local light of cell c: max(0, min(1, a) I0) ...
double LocalLight(int c, double kappa, double I0);
// ... and the form of codes 151, 152 and 272: max(0, min(1, a)) I0.
double LocalLightScaled(int c, double kappa, double I0);

// 1 - exp(-I / (Is + 1e-30)): the limitation of growth by light I with
// saturation Is.
double LightLimitation(double I, double Is);

// The relative density of an algal colony after one time step under light
// I: start + dt (I / (Is + 1e-30 + I) x rise - loss), unlimited.
double ColonyDensityStep(double start, double rise, double Is, double loss, double I);

}  // namespace telvo
