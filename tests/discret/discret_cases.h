// Cases of the coefficient and wall-law tests, each made inside a child
// process: a small grid built by the cell-list builder and the geometry, and
// the bundled channel read from its grid file.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/array.h"

namespace telvo::test {

// 3 x 2 columns of 1 m x 1 m, two layers of 0.5 m ("G 3 0 0.5 1.0"), built
// by Unstructure and metric after the control lines `extra` and `settings`.
// Every cell gets Cgamma 1.0 and Cgammaz 0.5, every face zero flux;
// `Equation` is 1 and the ranges cover the whole list.
void StartSmallCase(const std::string& extra = "", const std::function<void()>& settings = nullptr);
// Cell of column (i, j), i = 1..3 west to east, j = 1..2 south to north,
// layer 1 (bed) or 2; the same for the columns of StartColumnsCase.
int SmallCell(int i, int j, int layer);

// One block of columns whose widths are `widthsI` (west to east) and
// `widthsJ` (south to north), bed 0 and surface 1 m, with the layers of the
// "G 3" levels `levels` (fractions from 0 to 1), built by Unstructure and
// metric after the control lines `extra` and `settings`.  Cgamma, Cgammaz
// and every face flux are 0; `Equation` 1, the ranges over the whole list.
void StartColumnsCase(const std::vector<double>& widthsI, const std::vector<double>& widthsJ,
                      const std::vector<double>& levels, const std::string& extra = "",
                      const std::function<void()>& settings = nullptr);

// examples/channel (50 x 5 columns of 2 m x 2 m, ten layers of 0.1 m) with
// the control lines `extra` appended, read from its grid file (geometry
// done); `Equation` 1 and the ranges over the whole list, as above.
void StartChannelCase(const std::string& extra = "");
// The cell whose centre is nearest to (x, y, z).
int CellAt(double x, double y, double z);

// Copies of per-cell arrays, to compare runs bit for bit.
std::vector<double> Snapshot(const std::vector<const Array1<double>*>& arrays);
inline bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace telvo::test
