// Settings of the water flow, the free surface and the solvers.
#pragma once

namespace telvo {

inline int SurfaceAlgorithm = 0;     // F 36
inline int WaterLevelEquation = 0;   // F 271
inline int SurfaceF233 = 0;          // F 233
inline int F63Option = 0;            // F 63
inline int SOUFlag[50] = {};         // K 6 and options, by equation
inline int SolverIterations[50] = {};  // K 4, by equation; the solvers sweep three times it
inline int SolverVariant = 0;         // F 164
inline int BlockCorrection2 = 0;      // F 98
inline int RefGroup = 0;
inline int InitLevelMode = 0;
inline int SupercriticalFlag = 0;

}  // namespace telvo

namespace telvo {
// Written by rows of both F 1-136 and F 137-273; defaults owned by the later rows.
inline int WBedCondition = 0;        // F 181 (F 36 sets it too)
inline int F157Mode = 0;             // F 157 (F 36 11 sets 30)
inline int SurfaceF227 = 0;          // F 227 (F 58 sets it too)
inline double LogInflowRoughness = 0.0;  // F 202 (F 16 sets it too)
}  // namespace telvo
