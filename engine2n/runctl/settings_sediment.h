// Settings of sediments, bed change and water quality.
#pragma once

namespace telvo {

inline int SedimentMode = 0;      // F 37
inline int BedChangeVariant = 0;  // F 255
inline int F205Option = 0;        // F 205
inline int SlideSwitch = 0;       // F 266 first value
inline int BedViscMode = 0;       // F 144 first value
inline int F79Option = 0;         // F 79 first value
inline double Nfractions[20][20] = {};  // N: [set][size]
inline int NoNDataSets = 0;
inline int NoM = 0;
inline int MIndex[10][20] = {};   // M: per group
inline double MValue[10][20] = {};
inline double Diameter[21] = {};        // S, per size 1..20
inline double FallVelocity[21] = {};    // S, per size 1..20
inline double SizeInflowConc[21] = {};  // I, per size 0..NoSizes
inline int VegdataRead = 0;
inline int FracresRead = 0;
inline int ResultRead = 0;
// Suspended sediment per size (1..NoSizes <= 10) as the sediment computation last summed it.
inline double SuspVolume[11] = {};

}  // namespace telvo

namespace telvo {
// Written by rows of both F 1-136 and F 137-273; defaults owned by the later rows.
inline int SandSlide = 0;       // F 270 (F 56 sets it too)
inline double SlideAngle = 0.0;  // F 270 (F 56 sets it too)
inline int SlopeMethod = 0;      // F 182 (F 7 B sets 1)
}  // namespace telvo

namespace telvo {
// F 137 - F 273: sediment, bed change, slides and elastic stresses.
inline double BedViscCoef = 0.0;        // F 144
inline int F160Option = 0;              // F 160
inline int F163Option = 0;              // F 163
inline int HidingMode = 0;              // F 169
inline double HidingExponent = 0.0;
inline int ShearCorrection = 0;         // F 172
inline double F172Max = 0.0, F172Exponent = 0.0;
inline int SlideAlways = 0;             // F 198
inline double SlopeAverageLength = 0.0; // F 204
inline int F214Switch = 0;              // F 214
inline double F214Angle = 0.0, F214Coef1 = 0.0, F214Coef2 = 0.0, F214Coef3 = 0.0;
inline int F215Switch = 0;              // F 215
inline double F215Coef = 0.0;
inline int F216Switch = 0;              // F 216
inline double F216Angle = 0.0;
inline int F217Switch = 0;              // F 217
inline double F217Coef = 0.0, F217Angle = 0.0;
inline int BedCorrection = 0;           // F 222
inline int F242Count = 0;               // F 242
inline double YoungModulus = 0.0;       // F 247
inline double PoissonRatio = 0.0;
inline double StressFactor = 0.0;       // derived by F 247
inline double LameLambda = 0.0;
inline int F251Option = 0;              // F 251
inline double MaxBedConc = 0.0;         // F 256
inline int StressBoundaryType = 0;      // F 259
inline int F264Option = 0;              // F 264
inline double SieveFraction = 0.0;      // F 265
inline double SlideFactor1 = 0.0, SlideFactor2 = 0.0;  // F 266
inline double SlideValue = 0.0;         // F 270 second value
}  // namespace telvo
