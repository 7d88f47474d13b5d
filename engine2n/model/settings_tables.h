// Record tables and settings of the G, W and single-letter data sets:
// reference cells, blocked areas, initial values, walls, fixed points,
// attractions, stored tables.  Each table has one spare place so that the
// 1-based records fit; the readers refuse a record beyond the room.
#pragma once

namespace telvo {

// ------------------------------------------------------------------- G --

// G 2 area, kept.
inline int G2Area[4] = {};

// G 4 and G 5 values, kept: the index ranges and one value per size.
struct G45Values {
  int i1, i2, j1, j2, k1, k2;
  double Value[11];
};
inline G45Values G45 = {};

// G 6 / G 62 (RefCell, RefCell2 are with the grid settings, RefDischargeGroup2
// with the flow settings).
inline int RefDischargeGroup = 0;
inline double SurfaceRelaxation = 0;
inline double SurfaceUpdateResidual = 0;

// G 7 records, kept for control.new.
struct G7Record {
  int a[8];
  double d[4];
};
constexpr int MaxG7Records = 19;
inline G7Record G7Records[MaxG7Records + 1] = {};
inline int NoG7Records = 0;

// G 9 value, kept.
inline int G9Value = 0;

// G 10 and G 11 share one table, kept.
struct G10Record {
  int i1, i2, j1, j2, k1, k2;
  double v1, v2;
};
constexpr int MaxG10Records = 19;
inline G10Record G10Records[MaxG10Records + 1] = {};
inline int NoG10Records = 0;

// G 12 records, kept for control.new: a discharge group and a value per size.
struct G12Record {
  int Group;
  double Conc[11];
};
constexpr int MaxG12Records = 19;
inline G12Record G12Records[MaxG12Records + 1] = {};
inline int NoG12Records = 0;

// G 13 outblocked areas: no cells in the columns i1..i2 by j1..j2.
struct Outblock {
  int kind, i1, i2, j1, j2, k1, k2;
};
constexpr int MaxOutblocks = 499;
inline Outblock Outblocks[MaxOutblocks + 1] = {};

// G 14 table, kept.
struct G14Record {
  int a, i, j, k;
};
constexpr int MaxG14Records = 29;
inline G14Record G14Records[MaxG14Records + 1] = {};
inline int NoG14Records = 0;

// G 18 initial values of the flow (the last row given is used).
struct InitValueRow {
  double U, V, W, P, K, Eps, Extra;
};
constexpr int MaxInitValues = 19;
inline InitValueRow InitValues[MaxInitValues + 1] = {};

// G 24 extra output variables of the exports.
struct ExtraVar {
  int Level;
  int Size;
  char Letter;
};
constexpr int MaxExtraVars = 299;
inline ExtraVar ExtraVars[MaxExtraVars] = {};
inline int NoExtraVars = 0;

// G 26 per-block flag of the water-surface computation.
inline int NoG26Blocks = 0;
inline int BlockSurfaceFlags[100] = {};

// G 40 vertical profile of constituent 0.
struct LevelValue {
  double Level, Value;
};
constexpr int MaxWqProfile = 49;
inline LevelValue WqProfile[MaxWqProfile + 1] = {};
inline int NoWqProfile = 0;

// G 41 profile sets (NoProfileSets is with the grid counts).
constexpr int MaxProfileSets = 10;
inline int ProfileSetKey[MaxProfileSets] = {};
inline int ProfileSetCount[MaxProfileSets] = {};
inline LevelValue G41Table[MaxProfileSets][49] = {};

// G 42 pairs, kept.
constexpr int MaxG42Pairs = 20;
inline int G42Pairs[MaxG42Pairs][2] = {};
inline int NoG42Pairs = 0;

// G 50 switches of the parallel regions of WaterSolve.
inline int ParallelRegionSwitch[10] = {};

// ------------------------------------------------------------------- W --

inline double Strickler = 0;  // W 1 first value
inline double W1Second = 0;   // W 1 second value, kept for control.new

// W 2 list, kept for control.new.
constexpr int MaxW2List = 299;
inline int W2List[MaxW2List + 1] = {};
inline int NoW2List = 0;

// W 4 wall records, kept for control.new.
struct MWall {
  int Dir, PosNeg, Node, A1, A2, B1, B2;
};
constexpr int MaxMWalls = 29;
inline MWall MWalls[MaxMWalls + 1] = {};
inline int MWallNo = 0;

// W 6 fixed grid points (entries 1..NoMovePointCount).
constexpr int MaxMovePoints = 20000;
inline int NoMovePointI[MaxMovePoints] = {};
inline int NoMovePointJ[MaxMovePoints] = {};

// W 7 attraction of grid lines (entries 1..NoAttractions).
struct Attraction {
  int i, j, type;
  double coef1, coef2;
};
constexpr int MaxAttractions = 199;
inline Attraction Attractions[MaxAttractions + 1] = {};

// ------------------------------------------------------------- letters --

// H tables, kept: up to 20 triples each (room for 21).
struct HTable {
  double X[21];
  int A[21];
  int B[21];
  int Count;
};
constexpr int NoHTables = 15;
inline HTable HTables[NoHTables] = {};

// Water-surface points of the grid editor (records 1..NoSurfacePoints; the
// editor appends at most 98); the surface generation reads them.
struct SurfacePoint {
  double x, y, z;
};
constexpr int MaxSurfacePoints = 98;
inline SurfacePoint SurfacePoints[MaxSurfacePoints + 1] = {};
inline int NoSurfacePoints = 0;

}  // namespace telvo
