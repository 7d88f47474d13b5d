// Structured-grid arrays: grid-point coordinates and levels, value planes,
// column maps and plot grids.  [i][j] has ni + 2 rows of nj + 2 elements.
#pragma once

#include <cstdint>

#include "model/array.h"

namespace telvo {

inline Array2<double> GridX, GridY;
inline Array3<double> GridZ;  // [i][j][k], k = 0..nk+1; slot 0 = bottom cell
inline Array2<double> GridWorkX, GridWorkY;
inline Array3<double> GridPointValues;  // [plane][i][j]
inline Array2<double> m_armap, RoughnessGrid;
inline Array2<double> ContourGrid;
inline Array3<int> ContourMarks;
inline Array2<int> pointbed, ColumnMarkGrid, OldBottomCell;
inline Array3<int> NestedParentIJ;  // [i][j][2]
inline Array2<double> RegSumP, RegSumTP;
// Sums of the sample counter and of its square: 64-bit, since the square
// overflows an int after some 1,860 samples.
inline Array2<std::int64_t> RegSumT, RegSumT2;
inline Array2<int> RegN;

}  // namespace telvo
