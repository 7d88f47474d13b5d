// The bed fractions of `fracres` in two steps, so that letter O stores
// nothing of its three files before all of them have been read and checked.
#pragma once

#include <cstddef>
#include <vector>

namespace telvo {

// What `fracres` gave: per line its bed column and its values in file order.
struct FracresLines {
  std::vector<int> columns;
  std::vector<double> values;
  int perLine = 0;
  bool missing = false;  // no file named `fracres`
  bool whole = false;    // read to its end: the lines are stored
};

// Reads `fracres` whole into `lines`, numbering the bed columns first when
// no computation has.  0 when it was read; 2 when it is missing (`missing`)
// or there are no bed columns to put it in; 88 when a line names a grid point outside
// the grid, or is refused (cut, a value too few or too many, a number that
// is not sound, more lines than grid points: its line in the status text and
// `boogie`); -3 when a layer's fractions do not add up to 1.
int ReadFracresLines(FracresLines& lines);
// The refusals of ReadFracresLines made ahead of its read, with its texts
// and codes (and the stop, -2, of the bed columns it would number first):
// the whole file is read into `lines` (each line's column the one the read
// would give it), nothing is numbered and none of its notes is said.  Its
// code.
int CheckFracresLines(FracresLines& lines);
// The same refusals as far as the file alone decides them, whatever the
// grid: the columns of the lines are neither numbered nor looked at.
int CheckFracresLinesStart();
// The thickness (size 0) of bed layer `layer` that line `line` gives its
// column; false when its form holds no such layer.
bool FracresLayerThickness(const FracresLines& lines, std::size_t line, int layer, double& thickness);
// Stores what ReadFracresLines read when it returned 0.
void StoreFracres(const FracresLines& lines);

}  // namespace telvo
