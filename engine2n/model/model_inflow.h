// Inflow tables filled from the files `inflow` and `cyclic`.
#pragma once

namespace telvo {

constexpr int InflowPointsI = 300;
constexpr int InflowLevelsK = 21;
inline double InflowU[InflowPointsI][InflowLevelsK] = {};
inline double InflowV[InflowPointsI][InflowLevelsK] = {};
inline double InflowK[InflowPointsI][InflowLevelsK] = {};
inline double InflowEps[InflowPointsI][InflowLevelsK] = {};
inline int NoInflowI = 0;
inline int InflowMaxK = 0;

// Per vertical level; room for every level `cyclic` may fill (nk <= 997).
constexpr int InflowProfileSize = 1000;
inline double InflowProfileU[InflowProfileSize] = {};
inline double InflowProfileK[InflowProfileSize] = {};
inline double InflowProfileEps[InflowProfileSize] = {};
inline int CyclicFlag = 0;

}  // namespace telvo
