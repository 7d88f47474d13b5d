// Blocks, grid-point connections, the block-boundary list, joined faces and
// the discharge groups.
#pragma once

#include "model/array.h"

namespace telvo {

struct BlockRecord {
  int IFirst, ILast, JFirst, JLast;
  int FirstColumn, LastColumn;
  int NestLevel;
  int Type;         // 0 ordinary, 1 hydrostatic, 2 multigrid level record
  int FixedLevels;
  int NoLevels;
  int GridLevel;
  int Active;
  int Visible;
  int WetDryBlock;
  int Mark1, Mark2, Mark3;
  int FirstCell, LastCell;
  int FirstSurface, LastSurface;
  int FirstPoint, LastPoint;
  double BlockDepth;
  double BlockLevel;
};
constexpr int MaxBlockRecords = 100;
inline BlockRecord Blocks[MaxBlockRecords] = {};
// Written by the block-boundary donor search: 1 when a block is coupled.
inline int BlockCoupled[MaxBlockRecords] = {};

struct Connection {
  int i1, i2, j1, j2;
};
constexpr int MaxConnections = 200;
inline Connection Connections[MaxConnections] = {};

// Block-boundary list, MaxNested rows.
inline Array1<int> NestCell, NestSurf, NestBlock, NestTag;
inline Array2<int> NestDonor;       // [entry][4]
inline Array3<double> NestDir;      // [entry][4][3]
inline Array2<double> NestWeights;  // [entry][4]
inline Array1<double> NestFlux;
inline Array2<int> ConnSurfaces;    // [pair][2], MaxEdges rows

// Discharge groups 1..9 (record 0 only for start values).  A group's face
// list has room for 1,000,000 faces; `SurfaceLevel`[m] is the vertical level
// of the cell at face entry m.
constexpr int MaxGroupPoints = 5000;
constexpr int MaxGroupSurfaces = 1000000;
// The largest discharge of a group, m3/s ("F 237"; 1000 times as much in
// `Discharge` and in the grid file): ten million is beyond any river.
constexpr double MaxGroupDischarge = 1e7;
struct DischargeGroup {
  int Inflow;
  int ZeroGradient;
  int Component;
  int LevelFrom, LevelTo;
  int NoSurfaces;
  int NoPoints;
  double Discharge;  // kg/s
  double Concentration;
  double InflowK, InflowEpsilon;
  double Area;
  double X[MaxGroupPoints];
  double Y[MaxGroupPoints];
  int Surfaces[MaxGroupSurfaces];
  int SurfaceLevel[MaxGroupSurfaces];
};
constexpr int NoDischargeGroupRecords = 10;
// Large records: one static table, never on a stack.
inline DischargeGroup DischargeGroups[NoDischargeGroupRecords] = {};
// Scratch of the groups' face search, sized with the cell list: the top cells
// that have an open side, and their grid column i * (nj + 2) + j.
inline Array1<int> GroupSearchCell, GroupSearchColumn;

// Surface sources of water-quality constituents, records 0..9; `Cells` is
// used from entry 1.
constexpr int MaxSurfSourceCells = 100;
struct SurfSource {
  int Component;
  int NoCells;
  double Discharge;  // kg/s
  int Cells[MaxSurfSourceCells + 1];
};
constexpr int NoSurfSourceRecords = 10;
inline SurfSource SurfSources[NoSurfSourceRecords] = {};

}  // namespace telvo
