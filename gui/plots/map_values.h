// The Map's numbers: which cell of a column stands for the view level, the
// value of the view letter at every grid point of a drawn block (into
// ContourGrid, which the contour tracer follows), the copy onto the border of
// the refined nested block, and the range of the automatic contour values.
// These routines write only ContourGrid; they draw nothing.
#pragma once

#include "gui/plots/cell_value.h"

namespace telvo {

struct BlockRecord;

// The last block record the plots look at: NoBlocks, held inside the table.
int LastBlockRecord();

// A block the Map draws: an ordinary block (Type 0), visible, and either no
// block chosen (CurrentBlock 0) or this one.
bool IsDrawnBlock(int b);

// The grid columns of a block that the Map shows: the whole block, or the
// "P 16" window widened by one and kept inside the block.  Grid points run
// over i = iLow - 1 .. iHigh and j = jLow - 1 .. jHigh.
struct PlotWindow {
  int iLow, iHigh, jLow, jHigh;
};
PlotWindow BlockPlotWindow(const BlockRecord& r);

// The column letters, whose value is the column's and not the cell's: A, B,
// C, D and F from the speeds and the depth of the whole water column, x from
// its top cells' first constituent (each the same in all of its cells); L,
// N, O, a, b, f and l from its bed (the same too); h, i, m and r, which
// stand for the column's bed or depth and are read at its bottom cell (the
// bed's roughness over the whole depth, the column's cells, the bed's shear
// stress and roughness).  With levels counted from
// the bed the Map reads each at the column's bottom cell and leaves
// ViewLevel as the user chose it; a cell of a section holds none of them
// (the ContourProfile draws none).
bool IsColumnLetter(char letter);

// The level, counted from the bed, at which the Map reads a letter's cells:
// 1 for the column letters, else ViewLevel.
int MapLevelOf(char letter);

// From the top cell of c's column down NoGridLinesK - viewLevel times,
// stopping at the bottom cell (no step when that count is below 1).
int CellAtViewLevel(int c, int viewLevel);

// The grid-point letters s, t, v, y and z: values from the block grid's
// levels at the grid point itself, not from cells.
bool IsGridPointLetter(char letter);
double GridPointLetterValue(char letter, int i, int j);

// ContourGrid at every grid point of drawn block b: the weighted mean of the
// four columns around the point that have cells (of the four only when none
// has), at the view level (LevelFromTop 0) or averaged from the surface down
// to it (LevelFromTop not 0).  A field equal everywhere gives that value at
// every point.  A cell without a value of the field counts as no cell; a
// point whose columns have cells but none with a value has none
// (kNoCellValue), and no contour line crosses it.
void MapGridPointValues(int b, const ViewSelectors& s);

// With "F 130" and LevelFromTop 0: the refined nested block (the last one)
// takes the values of the parent's grid points just outside it onto and
// next to its border.  Copies that would read or write outside ContourGrid
// are skipped.
void MapNestedBorderValues();

// The smallest and largest ContourGrid value at the four grid points of
// each existing column of the drawn blocks (the "P 16" window when set),
// every point a contour line is traced over; 1e8 and -1e8 when there are
// none.
void MapContourRange(double& low, double& high);

// The smallest and largest value of the field the Map shows, over the
// existing columns of the drawn blocks (the "P 16" window when set): each
// column's value at the view level (or averaged from the surface), and for
// the grid-point letters the values at the column's four grid points.  The
// caption's min and max; 1e8 and -1e8 when there is no column, or when no
// column's cell holds a value of the field (a residual where its equation is
// not solved: None).
struct MapValueRange {
  double low = 1e8, high = -1e8;
  long long columns = 0, valued = 0;
  bool None() const { return columns > 0 && valued == 0; }
};
MapValueRange MapFieldRange(const ViewSelectors& s);

// Everything of the Map's contour mode before the tracing: the grid-point
// values of every drawn block, the nested border copy, then the contour
// values (SetUpContourValues over MapContourRange).
void MapContourValues(const ViewSelectors& s);

}  // namespace telvo
