// The result writer's plan VTK file ("F 48" 11): one block on the bed as a
// structured grid, one scalar block per "G 24" entry and the velocity at
// the view's level.
#pragma once

#include <cstdio>

#include "files/extra_var_values.h"
#include "files/vtk_layout.h"
#include "model/model.h"

namespace telvo {

// Writes `ParaView2.vtk` (or the next pav2_ name with "P 10"; "P 15" alone
// does not number it).  0 with "have written ParaView 2D file  " in the
// status text, or -3 with "cannot open file 'ParaView2.vtk' " in the status
// text and the log.  Leaves ViewSedimentSize at the last entry's size.
int WriteParaView2();

// The block the plan shows: with NestedBlockView 1 the last block of nesting
// level 1, otherwise (and when there is none) `otherwise`.
int ParaViewPlanBlock(int otherwise = 1);

// A plan value of a letter by its kind: a bed letter at the bed column under
// the point when the block has bed columns (`bedCells`), a grid-point letter
// as the mean of the four nodes around the point's own indices, any other at
// the cell at `level` of the point's (clamped) column.
double PlanLetterValue(char letter, int level, const PlanPoint& p, bool bedCells, const ExtraVarSelections& s);
// A plan scalar block's rows: PlanLetterValue at every plan point, one row
// of NI values per line.
void WritePlanLetterRows(FILE* f, const BlockRecord& block, char letter, int level, bool bedCells,
                         const ExtraVarSelections& s);
// The plan files' velocity block at the view's level, from the unclamped
// columns: (0, 0, 0) where a column has no cells.
void WritePlanVelocities(FILE* f, const BlockRecord& block);

// Bed letters take bed values on this block: bed columns exist and the
// block's first column has one.
bool PlanHasBedCells(const BlockRecord& block);

// The velocity at level `level` of column (i, j): (0, 0, 0) where the column
// has no cells.  Nothing is written into element 0 of the velocity arrays.
void PlanVelocity(int i, int j, int level, double* u);

}  // namespace telvo
