// The points of the point-list file `interpol`, read afresh at every result
// write that asks for them, and the top cell found for each point by the
// section output.
#pragma once

namespace telvo {

inline constexpr int MaxListPoints = 10000;
inline double PointListX[MaxListPoints], PointListY[MaxListPoints];
inline int NearestCell[MaxListPoints];

}  // namespace telvo
