// Neighbour coefficients of the pressure-correction equation (equation 4).
#pragma once

namespace telvo {

// The coefficient of every face of SurfStart..SurfEnd, stored into the side
// slots of its two cells, in "F 206" chunks on as many threads (one thread
// with the multi-connection lists of "F 137", whose extra neighbours share
// slots); then, with "F 137", the coefficients of the extra neighbours of the
// cells CellFirst..CellLast.  The caller forms `Cap` afterwards.
void pressure_coeff();

// The face part of pressure_coeff over faces first..last, on the calling
// thread: the serial form of each chunk.
void PressureCoeffFaces(int first, int last);

// 1000 A^2 d for face s between cells c1 (its first cell in the
// interpolation) and c2, d the face value of `CinvAp`, each cell weighted by
// the other's extent normal to the face.
double PressureFaceCoefficient(int s, int c1, int c2, double A);

}  // namespace telvo
