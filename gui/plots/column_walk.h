// Walks along the cell list for the plots.  The plots read neighbour numbers
// that a rebuild running on another thread, or a damaged grid file, may have
// left wrong, so every step is checked: a cell number outside 1..NoCells (or
// beyond the arrays) counts as no cell, and a walk ends after kMaxWalkSteps
// steps even when the numbers form a loop.  "G 1" allows at most 997 levels,
// so a sound column is always walked whole.
#pragma once

#include <string>
#include <vector>

#include "model/array.h"

namespace telvo {

constexpr int kMaxWalkSteps = 999;

// c is a cell of the current list: 1..NoCells and inside the cell arrays.
bool IsListedCell(int c);

// A neighbour of c from one of the neighbour arrays (Ccellt, Ccelle, ...);
// 0 when c is not a cell or the number stored is not one.
int NeighbourOf(const Array1<int>& neighbours, int c);

// Ccellt and Ccellb of c, checked.
int CellAbove(int c);
int CellBelow(int c);

// The top and the bottom cell of c's column (c itself at the end), each in at
// most kMaxWalkSteps steps; 0 when c is not a cell.
int TopCellOf(int c);
int BottomCellOf(int c);

// From c down at most `steps` times (none when steps is below 1), stopping at
// the bottom cell.
int CellsDown(int c, int steps);
// From c up at most `steps` times, stopping at the top cell.
int CellsUp(int c, int steps);

// A per-cell field at c; 0 when the field is not allocated or c is no cell.
double FieldAt(const Array1<double>& field, int c);

// The grid column of cell c (Bgridi, Bgridj of its Ccolumn); false without
// the column arrays or with a number outside them.
bool ColumnOfCell(int c, int& i, int& j);

// The bottom cell of grid column (i, j): slot 0 of GridZ, 0 when (i, j) lies
// outside the grid or the slot holds no cell number.
int ViewColumnBottom(int i, int j);

// The grid column (i, j) of cell c: that of its column where the column
// arrays are built and agree with GridZ, else the one whose slot 0 of GridZ
// holds c's bottom cell; false when c lies in none.
bool GridColumnOf(int c, int& i, int& j);

// The cell on a face of the cell list (the one cell of a boundary face); 0
// when the face or its cells are not listed.
int FaceCell(int face);

// "(i,j)" of cell c's grid column, or "of cell c" where it lies in none, to
// follow "column ".
std::string ColumnName(int c);

// Columns named by the first three of their names, with the count of the
// others: "column (2,4)", "columns (2,4), (3,4), (4,4) and 2 more".
std::string ColumnList(const std::vector<std::string>& names);

}  // namespace telvo
