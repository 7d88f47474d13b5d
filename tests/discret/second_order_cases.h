// Fixtures of the second-order coefficient tests, inside a child process: a
// row of one-cell columns without diffusion, and the stable layering of the
// small grid's density-damping case.
#pragma once

#include <string>
#include <vector>

namespace telvo::test {

// "K 6" with the flag of U (equation 1) set, so the second-neighbour arrays
// are made.
inline const std::string kSecondOrderU = "K 6 1 0 0 0 0 0\n";

// A row of one-cell columns along i, 1 m across and deep, of the given
// widths; no eddy diffusivity and no lower bound ("F 72 0"), the U flag set.
void StartRow(const std::vector<double>& widths);
// The cell of column i (1 = west).
int RowCell(int i);
// F on every interior east-west face (the first cell is the west one).
void EastwardFlux(double F);
// Cells 3 to 6 of a row of seven alike cells under F = 2: Caw 4, Caww -1,
// Cae = Caee = 0.
void ExpectInteriorOfRow();

// The density-damping settings of the small grid's Richardson case, and its
// layering: the south-west column's bed cell at 10 degrees at rest, the cell
// above at 20 degrees and 0.1 m/s.
inline const std::string kRichardson = "F 67 1\nF 40 1\nF 71 1\nF 76 1 1 1\n";
void StableLayers();

bool AllSecondNeighboursZero();

}  // namespace telvo::test
