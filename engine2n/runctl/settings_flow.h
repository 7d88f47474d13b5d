// Settings of the water flow, the free surface and the solvers.
#pragma once

namespace telvo {

inline int SurfaceAlgorithm = 0;     // F 36
inline int WaterLevelEquation = 0;   // F 271
inline int SurfaceF233 = 0;          // F 233
inline int F63Option = 0;            // F 63
inline int SOUFlag[50] = {};         // K 6 and options, by equation
inline int RefGroup = 0;
inline int InitLevelMode = 0;
inline int SupercriticalFlag = 0;

}  // namespace telvo
