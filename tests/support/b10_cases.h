// Test support: the B10 cases of the cell-rule tests beyond the flat one of
// grid_fixture.h, and the grid files that bring them into the engine.
#pragma once

#include <functional>
#include <string>

namespace telvo::test {

// Variant S of B10: surface 10.0, bed 0.0 on lines i = 1 to 8, 7.0 on line 9
// and 9.0 on lines 10 and 11 (depths 10, 3 and 1 m; 795 m3 of water).
double SBed(int i);
void FillS();

// `unstruc` of block B10 with no cells, as the grid editor leaves it.
std::string EmptyB10File();

// `koordina` of the points of B10 (i, j = 1..11 at x = i, y = j).
std::string B10Koordina(const std::function<double(int i, int j)>& bed, double surface);

}  // namespace telvo::test
