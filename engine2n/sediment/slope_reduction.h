// Bed-slope reduction of the critical shear stress ("F 182" methods 1 to 8):
// a factor K from the slope of the bottom face, the angle between the flow
// and the slope, and the angle of repose of "F 109".
#pragma once

namespace telvo {

// Inclination (radians) against the horizontal of the line that lies in the
// plane with normal (nx, ny, nz) and is perpendicular to the horizontal
// direction (wx, wy).
double SlopeAngle(double nx, double ny, double nz, double wx, double wy);

// The factor of a method for a bottom face of normal (nx, ny, nz), slope
// angle phi (radians) and flow (u, v): no lower than the third "F 109" value.
double SlopeFactor(int method, double phi, double nx, double ny, double nz, double u, double v);

// The factor for bed column b with bottom cell c0 and Nd neighbours without
// cells; false when the method gives no reduction there (no method, a bed
// not thicker than the coarsest grain, an even method away from a dry
// neighbour).
bool BedSlopeReduction(int b, int c0, int Nd, double& K);

}  // namespace telvo
