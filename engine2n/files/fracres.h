// The bed fractions of `fracres` in two steps, so that letter O stores
// nothing of its three files before all of them have been read and checked.
#pragma once

#include <vector>

namespace telvo {

// What `fracres` gave: per line its bed column and its values in file order.
struct FracresLines {
  std::vector<int> columns;
  std::vector<double> values;
  int perLine = 0;
  bool missing = false;  // no file named `fracres`
};

// Reads `fracres` whole into `lines`, numbering the bed columns first when
// no computation has.  0 when it was read; 2 when it is missing (`missing`)
// or there are no bed columns to put it in; 88 when a line names a grid point outside
// the grid, or is refused (cut, a value too few or too many, a number that
// is not sound, more lines than grid points: its line in the status text and
// `boogie`); -3 when a layer's fractions do not add up to 1.
int ReadFracresLines(FracresLines& lines);
// Stores what ReadFracresLines read when it returned 0.
void StoreFracres(const FracresLines& lines);

}  // namespace telvo
