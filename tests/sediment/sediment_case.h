// Test fixture of the bed-concentration tests: a block of 3 x 3 bed columns
// (i, j = 2..4, columns of 1 m x 1 m, bed at 0, surface at 1 m) built from
// its grid points by the cell-list builder, with its geometry and column
// numbering, inside a child process.
#pragma once

#include <cmath>
#include <functional>
#include <string>

namespace telvo::test {

// Reads "G 1 6 6 nk sizes", "G 3" with nk evenly spaced fractions of the
// depth, "F 90 1" (the bed-column arrays) and `extra`; `settings` runs after the reading, before the
// allocation.  nk = 11 gives ten cells of 0.1 m per column, nk = 2 one cell.
void StartSedimentColumns(const std::string& extra = "", int nk = 11, int sizes = 1,
                          const std::function<void()>& settings = nullptr);

// The same block with columns of `width` x `width` m and `depth` m of water
// (cells of depth / (nk - 1)).
void StartSedimentBlock(double width, double depth, const std::string& extra = "", int nk = 11, int sizes = 1,
                        const std::function<void()>& settings = nullptr);

// The same block in the sediment mode ("F 37") `mode`, set after the
// control file's checks (which would ask for a cell rule) and before the
// allocation, which makes the mode's bed arrays.
void StartSedimentBlockInMode(double width, double depth, int mode, const std::string& extra = "", int nk = 11,
                              int sizes = 1);

// The same block on a bed rising by `slope` m per m along x (bed 0 at x = 0).
void StartSlopedBlock(double width, double depth, double slope, const std::string& extra = "", int nk = 11,
                      int sizes = 1);

// A block of ni x nj columns of 1 m x 1 m (i = 2..1 + ni, j = 2..1 + nj) and
// 1 m of water; nk = 2 makes each column one 1 m cube.
void StartColumnRow(int ni, int nj, const std::string& extra = "", int nk = 2, int sizes = 1,
                    const std::function<void()>& settings = nullptr);

// Every cell: k = kinen, horizontal velocity (u, v); every column: active
// layer 0.1 m and inactive layer 1.0 m holding the given fractions of sizes
// 1 and 2 (the second only with two sizes).
void SetColumnState(double kinen, double u, double v, double f1 = 1.0, double f2 = 0.0);

// The bed column of grid column (i, j) and its bottom cell.
int ColumnAt(int i, int j);
int BottomCell(int i, int j);

// |got - want| within rel · |want|.
inline bool Close(double got, double want, double rel) { return std::fabs(got - want) <= rel * std::fabs(want); }

}  // namespace telvo::test

// Reports the values when they differ by more than the relative tolerance.
#define CHILD_EXPECT_REL(got, want, rel)                                                                \
  do {                                                                                                  \
    double _g = (got), _w = (want);                                                                     \
    if (!::telvo::test::Close(_g, _w, (rel))) {                                                         \
      char _m[200];                                                                                     \
      std::snprintf(_m, sizeof _m, "%s = %.12g, expected %.12g", #got, _g, _w);                         \
      ::telvo::test::ChildFail(__FILE__, __LINE__, _m);                                                 \
    }                                                                                                   \
  } while (0)
