// What the rows of `timeo` share: the monitor group in force, the rows'
// interval and the values of the items, each 0 where the item lies outside
// the model.
#pragma once

#include "model/array.h"
#include "model/model_timei.h"

namespace telvo {

// The kinds of rows: those of a flow or water-quality computation
// (WriteTimeo), those of a sediment run (which needs "F 37"), and none (a
// flow computation that runs no driver).
enum class TimeoRows { None, Flow, Sediment };
// The monitor letters whose items a row of the kind writes, in the order
// the docs list them; an item of any other letter writes nothing.
const char* TimeoRowLetters(TimeoRows rows);

// The last group whose `Time` is at or below `stime` (group 0 before the
// first).
const TimeoGroup& TimeoGroupInForce();

// Rows are due when monitor groups exist, `stime` has reached the first
// group's time and `Iter` is 2 or a multiple of "F 53"'s fourth value.
bool TimeoRowDue();

// The value of a per-cell array at cell c (0 off the cell list).
double TimeoCellValue(const Array1<double>& a, int c);
// The level of grid point (i, j) on grid line k (1 the bed, nk the surface).
double TimeoGridLevel(int i, int j, int k);
// The concentration of constituent q (below `NoWq`) in cell c.
double TimeoConstituent(int q, int c);

bool TimeoIsCell(int c);
bool TimeoIsConstituent(int q);

}  // namespace telvo
