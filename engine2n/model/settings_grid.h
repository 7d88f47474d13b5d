// Settings of the grid and the cell list.
#pragma once

namespace telvo {

inline double VerticalDistribution[1000] = {};  // G 3 / G 30, levels 1..nk
inline double InitialLevel = 0.0;               // W 1 third value
inline int GridAlgorithm = 0;                   // F 64
inline int StructuredColumns = 0;               // F 64 side effect
inline int VerticalGridVariant = 0;             // F 137
inline int FarNeighbourMode = 0;                // F 114
inline int CellActivityMode = 0;                // F 236 first value
inline int SurfaceMultigrid = 0;                // F 168
inline int NestFeedback = 0;                    // F 261 first value
inline double NestRelaxation = 0.0;             // F 261 second value
inline int RegridOnRead = 0;                    // F 112
inline int RegridMode = 0;                      // F 147 second value
inline int BedDataMode = 0;                     // F 90
inline int SurfTrendMode = 0;                   // F 143
inline int VegetationMode = 0;                  // F 115
inline int NoVegParam = 0, NoVegLevels = 0, NoVegSets = 0;  // F 201
inline int F186Option = 0;                      // F 186
inline int iPres = 0, jPres = 0;                // F 91
inline int iPres2 = 0, jPres2 = 0;
inline int RefCell = 0, RefCell2 = 0;           // G 6 / G 62
inline int CurrentLevel = 0;
inline double MaxDepth = 0.0;
inline double TfsMinDepth = 0.0;
inline int NestCouplingOff = 0;                 // F 126
inline int NestI1 = 0, NestI2 = 0, NestJ1 = 0, NestJ2 = 0;  // F 130
inline double MinDepth1 = 0, MinDepth2 = 0;     // F 94

// G 25 block selection.
inline int NoG25Blocks = 0;
inline int G25BlockFlags[100] = {};

// B data sets (second pass): blocked areas, kept.
struct BlockArea {
  int b, i1, i2, j1, j2;
};
constexpr int MaxBlockAreas = 20;
inline BlockArea BlockAreas[MaxBlockAreas + 1] = {};
inline int NoBlockAreas = 0;

// Record-table counts cleared by the reader before each reading.
inline int NoOutblocks = 0;
inline int NoAttractions = 0;
inline int NoMovePointCount = 0;
inline int NoInitValues = 0;
inline int NoProfileSets = 0;
inline int NoSurfaceUpdates = 0;
inline int NoSurfaceUpdateFailures = 0;

}  // namespace telvo

namespace telvo {
// F 1 to F 136: grid rules and levels.
inline double DepthExponent = 0.0;   // F 87
inline double Rule10Value = 0.0;     // F 89
inline int MinDepthMode = 0;         // F 102
// F 137 - F 273: grid rebuild, cell rules, geometry, wetting and drying.
inline int RegridValue1 = 0;            // F 147
inline int RegridValue3 = 0;
inline double RegridLimit = 0.0;
inline double RegridFactor1 = 0.0, RegridFactor2 = 0.0;
inline int AdaptOption1 = 0, AdaptOption2 = 0, AdaptOption3 = 0, AdaptOption4 = 0;  // F 159
inline int AdaptiveGridMode = 0;
inline double Rule13Value = 0.0;        // F 162
inline int F165Flag = 0;                // F 165
inline double MatchTolerance = 0.0;     // F 191
inline double DepthScale = 0.0;         // F 192
inline double MetricEps = 0.0;          // F 193
inline double GivenMaxDepth = 0.0;      // F 209
inline double GeodataScale = 0.0, GeodataShift = 0.0;  // F 225
inline int MetricOption = 0;            // F 230
inline int F231Flag = 0;                // F 231
inline int Rule9Option1 = 0, Rule9Option2 = 0;  // F 232
inline double Rule9Value = 0.0;
inline double CellActivityValue = 0.0;  // F 236
inline double CellActivityScale1 = 0.0, CellActivityScale2 = 0.0;
inline int Rule8Option = 0;             // F 238
inline double Rule8Value = 0.0;
inline int NestTopSurfaces = 0;         // F 241
inline int F245Flag = 0;                // F 245
inline int F245Third = 0;
inline int F249Option = 0;              // F 249
}  // namespace telvo
