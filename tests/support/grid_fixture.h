// Test support: fills one block record and its grid points in a started
// engine (structured arrays allocated), as the grid editor would.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace telvo::test {

struct FixtureBlock {
  int block = 1;  // record number; NoBlocks grows to it
  int iFirst = 2, iLast = 11, jFirst = 2, jLast = 11;
  int nestLevel = 0;
};

struct FixturePoint {
  double x = 0.0, y = 0.0, bed = 0.0, surface = 0.0;
};

// Called for every grid point i = iFirst-1..iLast, j = jFirst-1..jLast.
using FixturePointFn = std::function<FixturePoint(int i, int j)>;

// Fills the block record (FixedLevels 1, Type 0, Mark1 1, Mark2 0, Mark3 1,
// NoLevels nk) and the grid points: x, y, GridZ levels 1..nk spread evenly
// from the bed to the surface (level nk + 1 = level nk) and plane 0 of
// GridPointValues = bed.
void FillFixtureBlock(const FixtureBlock& b, const FixturePointFn& point);

}  // namespace telvo::test

namespace telvo::test {

// The grid case of the cell-list tests: "G 1 12 24 11 1", "G 3 0 1 2 ... 10"
// (levels 0..10 m), "F 1 Q" and the extra lines.  `settings` (optional) runs
// after the first pass, before the checks after reading; the cell-list arrays
// are then allocated.
void StartGridCase(const std::string& extraControl = "", const std::function<void()>& settings = nullptr);

// Block 1 ("B10") of the grid case: columns 2..11 by 2..11, grid point (i, j)
// at x = i, y = j, bed 3.5 m, surface 10.0 m.
void FillB10(int block = 1, int nestLevel = 0);

// B10 and block 2 north of it: columns 2..11 by 13..22, grid point (i, j) at
// x = i, y = j - 1, so that its line 12 lies on B10's line 11, where one
// connection record joins them.
void FillJoinedB10();

// Makes block 1 a box block (FixedLevels 0) of `noLevels` layers between
// `level` - `depth` and `level`.
void MakeBoxBlock(int noLevels, double level = 10.0, double depth = 2.0);

// Everything a build writes into the cell list (counts, per-cell faces,
// neighbours, corners, types and closings, per-face cells and corners, point
// coordinates), for comparing two builds.
std::vector<double> CellListSnapshot();

}  // namespace telvo::test
