// Settings of sediments, bed change and water quality.
#pragma once

namespace telvo {

inline int SedimentMode = 0;      // F 37
inline int BedChangeVariant = 0;  // F 255
inline int F205Option = 0;        // F 205
inline int SlideSwitch = 0;       // F 266 first value
inline int BedViscMode = 0;       // F 144 first value
inline int F79Option = 0;         // F 79 first value
inline int F253Option = 0;        // F 253
inline double BedSolidFraction = 0.0;  // F 26
inline double FallVelocity[21] = {};  // S: per size 1..20
inline double Nfractions[20][20] = {};  // N: [set][size]
inline int NoNDataSets = 0;
inline int NoM = 0;
inline int MIndex[10][20] = {};   // M: per group
inline double MValue[10][20] = {};
inline int VegdataRead = 0;
inline int FracresRead = 0;
inline int ResultRead = 0;

}  // namespace telvo

namespace telvo {
// Written by rows of both F 1-136 and F 137-273; defaults owned by the later rows.
inline int SandSlide = 0;       // F 270 (F 56 sets it too)
inline double SlideAngle = 0.0;  // F 270 (F 56 sets it too)
inline int SlopeMethod = 0;      // F 182 (F 7 B sets 1)
}  // namespace telvo
