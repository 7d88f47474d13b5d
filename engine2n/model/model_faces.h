// Per-face and per-point arrays of the cell list.
#pragma once

#include "model/array.h"

namespace telvo {

inline Array1<int> Fcell1, Fcell2, Ftype1, Ftype2, Fnbb1, Fnbb2;
inline Array1<int> Fpoint1, Fpoint2, Fpoint3, Fpoint4;
inline Array1<int> Fwall, Fsign, FsideOpen;
inline Array1<double> Fdist1, Fdist2, Fareas, Fareax, Fareay, Fareaz;
inline Array1<double> Fvec_x, Fvec_y, Fvec_z, Fflux, Fbaro;

inline Array1<double> Pointx, Pointy, Pointz;
inline Array1<int> PointI, PointJ, PointMap;
// Work arrays of the all-cells point means of the 3-D exports: per point up
// to PointMeanRows sums and one count of the cells that have the point as a
// corner.  Seven: the 3-D Tecplot export averages U, V, W, P, k, epsilon and
// the view's variable in one pass.
inline constexpr int PointMeanRows = 7;
inline Array2<double> PointMeanSums;  // [component][point]
inline Array1<int> PointMeanCount;

}  // namespace telvo
