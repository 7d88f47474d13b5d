// Settings of the water flow, the free surface and the solvers.
#pragma once

namespace telvo {

inline int SurfaceAlgorithm = 0;     // F 36
inline int WaterLevelEquation = 0;   // F 271
inline int SurfaceF233 = 0;          // F 233
inline int F63Option = 0;            // F 63
inline int SOUFlag[50] = {};         // K 6 and options, by equation
inline double Relax[50] = {};        // K 3, by equation
inline int SolverIterations[50] = {};  // K 4, by equation
inline int SolverMode[50] = {};      // K 5, by equation
inline int IterLimit2 = 0;           // K 1 second value
inline int K2First = 0;              // K 2 first value, kept for control.new
inline int SurfaceAfterConvergence = 0;  // K 2 second value
inline int RefGroup = 0;
inline int InitLevelMode = 0;
inline int SupercriticalFlag = 0;
inline double WindSpeed = 0;         // F 52 first value
inline double Roughness = 0.0;             // F 16
inline double InitLevelDepth = 0.0;        // F 41
inline double InitLevel = 0.0;             // F 42
// F 70: 0 the side walls take the wall laws (rough), 1 they slip (only the
// bed is a wall), 3 the smooth-wall test, 4 the surface a wall too, 5 only
// the surface (the box "Wall laws on sides" stores 1 when ticked).
inline int WallLawSides = 0;
inline double NearestBlend = 0.0;    // F 66

}  // namespace telvo

namespace telvo {
// Written by rows of both F 1-136 and F 137-273; defaults owned by the later rows.
inline int WBedCondition = 0;        // F 181 (F 36 sets it too)
inline int F157Mode = 0;             // F 157 (F 36 11 sets 30)
inline int SurfaceF227 = 0;          // F 227 (F 58 sets it too)
inline double LogInflowRoughness = 0.0;  // F 202 (F 16 sets it too)
}  // namespace telvo

namespace telvo {
// F 1 to F 136: flow, turbulence, wall laws and free surface.
inline int WallLawType = 0;         // F 15
inline double RhieChowRelaxation = 0.0;  // F 21
inline double PorosityParam1 = 0.0, PorosityParam2 = 0.0;  // F 31
inline double ArtEddyVisc = 0.0;    // F 34
inline double ResidualScale = 0.0;  // F 38
inline double DensityFlag = 0.0;    // F 40
inline double CoriolisParameter = 0.0;  // F 51 / F 80 first value
inline int CoriolisFlag = 0;        // F 51 or F 80 given
inline double WindDirection = 0.0, WindF52c = 0.0;  // F 52
inline double TimeWeight = 0.0;     // F 61
inline int DensityGradMode = 0, DensityFaceMode = 0, DensFacesMode = 0;  // F 69 o1..o3
inline int ColumnContinuityMode = 0, F69Option5 = 0, FaceFluxVariant = 0;  // F 69 o4..o6
inline int WqInitMode = 0;          // F 69 o7
inline int TurbDensFlag = 0;        // F 71
inline double MinGamma = 0.0;       // F 72
inline int WindDragMode = 0;        // F 73
inline int TransientVariant = 0;    // F 74
inline double ReferenceTemperature = 0.0;  // F 75
inline int ReferenceTemperatureFlag = 0;   // F 75 given
inline double DensDamp1 = 0.0, DensDamp2 = 0.0, DensDampExponent = 0.0;  // F 76
inline double DampingConst1 = 0.0, DampingConst2 = 0.0;  // F 77
inline double CoriolisApFactor = 0.0;  // F 80 second value
inline double DampExpMomentum = 0.0, DampCoefMomentum = 0.0;  // F 82
inline double DampExpScalar = 0.0, DampCoefScalar = 0.0;      // F 82
inline int NoContinuityStop = 0;    // F 85
inline double DepthLimit2 = 0.0;    // F 86 (F 94 second value too)
inline double MaxGamma = 0.0;       // F 88
inline int WallZeroFlag = 0;        // F 92 (F 95 sets 2)
inline double F93Value = 0.0;       // F 93 (kept)
inline double F95Values[2] = {};    // F 95 (kept)
inline int F96Option = 0;           // F 96
inline int BlockCorrection2 = 0;    // F 98
inline int F104Flag = 0;            // F 104
inline int SurfaceInterval = 0;     // F 105
inline int ConvectionScheme = 0;    // F 113
inline int ConvectionSchemeSaved = 0;  // F 113, restored after a flush
inline int SurfaceDLLMode = 0;      // F 116
inline int F120Flag = 0;            // F 120
inline int FreezeEddyVisc = 0;      // F 121
inline int PressureReset = 0;       // F 128
inline double SurfaceF132 = 0.0;    // F 132
inline int F135Option = 0;          // F 135
inline double MaxSlope = 0.0;       // F 136
// F 137 - F 273: wall laws, turbulence, pressure correction, free surface.
inline double MinK = 0.0;                  // F 138
inline double UplusMin1 = 0.0;             // F 139 first value
inline double UplusMin = 0.0;              // F 139 second value
inline double SurfaceF148 = 0.0;           // F 148
inline double VertViscFactor = 0.0;        // F 149
inline double ViscFactor = 0.0;
inline int F150Mode = 0;                   // F 150 second value
inline int SurfaceSmoothFlag = 0;          // F 154
inline double SurfaceSmoothFactor = 0.0;
inline int F166Mode = 0;                   // F 166
inline double TfsLevelFactor = 0.0;        // F 175
inline int FaceFrictionFlag = 0;           // F 176
inline double FaceFrictionFactor = 0.0;
inline int F178Flag = 0;                   // F 178
inline int F179First = 0, F179Second = 0;  // F 179
inline int F180Mode = 0;                   // F 180
inline int F184Flag = 0;                   // F 184
inline int F185Flag = 0;                   // F 185
inline double F185Value = 0.0;
inline int SurfaceF187 = 0;                // F 187
inline int KEpsScaleFlag = 0;              // F 200
inline double KScale = 0.0, EpsScale = 0.0;
inline double G63Value1 = 0.0, G63Value2 = 0.0;  // F 200 with 2
inline int LogInflowMode = 0;              // F 202 first value
inline int ThinFaceFluxLimit = 0;          // F 203
inline int TopSurfaceFlux = 0;             // F 226
inline int SurfacePostStep = 0;            // F 229
inline int F234Mode = 0;                   // F 234
inline int CornerMode = 0;                 // F 235 (F 245 sets it too)
inline int SurfSweeps1 = 0, SurfSweeps2 = 0;  // F 239
inline double F244First = 0.0;             // F 244
inline double CornerRelaxation = 0.0;
inline int SurfaceF246a = 0, SurfaceF246b = 0, SurfaceF246c = 0;  // F 246
inline double SurfaceMaxChange = 0.0;
inline int RefDischargeGroup2 = 0;         // F 250 (G 62 sets it too)
inline double OutflowWeight = 0.0;         // F 252
inline double TfsRelaxation = 0.0;         // F 254
inline int InterpolateBoundaryMode = 0;    // F 269
inline int F272Mode = 0;                   // F 272
inline int WallPressureGradMode = 0;       // F 273
// Per discharge group 1..9; entries 0 and 10..19 are never written by a data set.
inline double GroupDischarge[20] = {};     // F 237
inline int GroupZeroGradient[20] = {};     // F 263
}  // namespace telvo

namespace telvo {
// Von Karman constant of the wall laws: 0.4 at start-up, stored again by
// every wall-law call, read by the variants from here.
inline double Kappa = 0.4;
}  // namespace telvo
