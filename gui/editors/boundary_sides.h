// The boundary sides of the grid columns, as the discharge editor finds them
// and adds or removes their faces: the side arrays of a top cell, the side's
// plan midpoint (where a group's point lies for the mapping of the groups
// onto the faces) and the faces of a column side.  Sides are numbered 0 to
// 3 here (south, east, north, west); every array is read with its bounds
// checked.  The names are the editor's own, in a namespace of their own.
#pragma once

#include <vector>

#include "model/array.h"
#include "model/model.h"

namespace telvo::areas {

// Sides 0 to 3: the neighbour that must be missing, the face, and the two
// corners of the plan edge.
extern const Array1<int>* const kNeighbour[4];
extern const Array1<int>* const kFace[4];
extern const Array1<int>* const kCorner[4];

// Entry c of a cell array, 0 outside it.
int At(const Array1<int>& a, int c);

// A cell whose side arrays and corners are all held.
bool SidesHeld(int c);

// The press's window point of corner point p, not truncated.
void CornerWindow(int p, double& X, double& Y);

// Whether group g has a point at the side whose plan midpoint is (x, y):
// the mapping of the groups onto the faces takes a point within about 3 mm
// of a side's midpoint for that side.
bool PointAt(const DischargeGroup& group, double x, double y);

// The plan midpoint of side s of cell c.
void SideMidpoint(int c, int s, double& x, double& y);

// The faces that group g takes for a point at the plan midpoint of side s
// of top cell c, as the mapping of the groups onto the faces (letter Y)
// takes them: the column of the open side nearest to the point, walked by
// the mapping's own routine (the levels from LevelFrom to LevelTo, the top
// cell being level NoGridLinesK, and the bottom cell of a column that ends
// above them), so that a press lists what the engine maps from the point
// it stores.  CollectSearchCandidates must have run on the current grid.
std::vector<int> ColumnFaces(const DischargeGroup& group, int c, int s);

// The top of c's column, then the neighbour along side s's boundary.
int NextInSeries(int c, int s);

// The boundary side (top cell and side 0..3) whose plan midpoint lies
// within the mapping's reach of (x, y), the nearest; false where none does.
bool SideAtPoint(double x, double y, int& cell, int& side);

// The top cell and side (0..3) of the column side that face f lies on.
bool SideOfFace(int f, int& cell, int& side);

// Every side-s face of the column of top cell c, whatever the levels,
// sorted.
std::vector<int> AllColumnFaces(int c, int s);

}  // namespace telvo::areas
