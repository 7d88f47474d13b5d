// The wind on the water surface: its speed and direction at the current
// time, the drag law that turns the speed into a stress, and the surface
// terms of the U, V, k and epsilon equations.
#pragma once

namespace telvo {

struct Wind {
  double W;   // speed, m/s
  double ex;  // x component of the direction, as given (not normalised)
  double ey;  // y component
};

// The wind at `stime`: the "F 52" values without time rows, else each of the
// three interpolated in the `timei` rows (the last row's value at or after
// its time, the line through rows 0 and 1 before row 0).
Wind WindAtTime();
// The drag value D of a wind speed W by "F 73" (0: W^2 with the growth above
// 5.6 m/s; 1: 1.1 W^2; 2: the three-branch law; other: W itself).
double WindDrag(double W);

// Adds the wind terms of `equation` (1 U, 2 V, 5 k, 6 epsilon) to the surface
// cells of CellFirst..CellLast; other equations get nothing.  Runs on one
// thread, outside the parallel regions.
void WindStressSource(int equation);

}  // namespace telvo
