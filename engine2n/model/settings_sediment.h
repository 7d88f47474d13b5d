// Settings of sediments, bed change and water quality.
#pragma once

namespace telvo {

inline int SedimentMode = 0;      // F 37
inline int BedChangeVariant = 0;  // F 255
inline int F205Option = 0;        // F 205
inline int SlideSwitch = 0;       // F 266 first value
inline int BedViscMode = 0;       // F 144 first value
inline int F79Option = 0;         // F 79 first value
inline double Nfractions[20][21] = {};  // N: [set][size], 20 sets of sizes 0..20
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
// F 1 to F 136: sediment, bed and water quality.
inline double F4First = 0.0;        // F 4 first value (kept for control.new)
inline int SedimentIterations = 0;  // F 4 second value
inline double F4Third = 0.0;        // F 4 third value (kept for control.new)
inline double RijnCoef = 0.0, RijnExpT = 0.0, RijnExpD = 0.0;  // F 6
inline char SedimentFormula = 0;    // F 10
inline double SedimentDensity = 0.0;  // F 11 first value
inline double CriticalShields = 0.0;  // F 11 second value
inline double SedBuoyancy = 0.0;    // F 18
inline double BedSolidFraction = 0.0;  // F 26
inline int BedConcFlags[6] = {};    // F 30
inline double F47Value = 0.0;       // F 47 first value
inline double F47Value2 = 0.0;      // F 47 second value
inline int ReferenceLevelMode = 0;  // F 60 first value
inline int F60Second = 0;           // F 60 second value (kept)
inline int WqTransient = 0;         // F 62
inline int WaterTemperature = 0;    // F 67
inline int ContinuityVariant = 0;   // F 78 first value
inline double F78Value = 0.0;       // F 78 second value (kept)
inline double BedloadCoef = 0.0, BedloadExpT = 0.0, BedloadExpD = 0.0, BedloadExpDiam = 0.0;  // F 83
inline int BedloadMode = 0;         // F 84
inline int BedUpdateInterval = 0;   // F 99
inline int BedformMode = 0;         // F 103
inline double SedThreshold = 0.0;   // F 106
inline double SlopeCoefAgainst = 0.0, SlopeCoefAlong = 0.0, MinSlopeFactor = 0.0;  // F 109
inline double ProfileExpMax = 0.0, ProfileMinFactor = 0.0;  // F 110
inline int F111Option = 0;          // F 111
inline int F129Option = 0;          // F 129
inline double SizeCohesion[21] = {};  // F 131: by size 1..20, entry 0 unused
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
inline double LameTwoMu = 0.0;          // 2 mu, derived with the two above
inline int F251Option = 0;              // F 251
inline double MaxBedConc = 0.0;         // F 256
inline int StressBoundaryType = 0;      // F 259
inline int F264Option = 0;              // F 264
inline double SieveFraction = 0.0;      // F 265
inline double SlideFactor1 = 0.0, SlideFactor2 = 0.0;  // F 266
inline double SlideValue = 0.0;         // F 270 second value
}  // namespace telvo
