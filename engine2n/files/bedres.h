// The bed file: bed and water levels of every grid point of the ordinary
// blocks, and per bed column its roughness, bed-form height and the
// grain-size fractions of its bed layers.  Written as `bedres.t`, read as
// `bedres` (the user renames the file to reuse it).
#pragma once

namespace telvo {

// True when the bed arrays exist that the file is written from.
bool BedresDataThere();
// Writes `bedres.t` (the next free bedres.N
// with "P 10" or "P 15").  0, or -3 with "cannot open file 'bedres' " when
// it cannot be opened.  Writes nothing without bed data.
int WriteBedres();
// The first step of `readres`: with "F 37" not 0 reads `bedres` when it is
// there ("Have not used 'bedres' file" in `boogie` otherwise), rebuilding the
// grid before and after the grid-point lines with "F 112" 1.  0; -3 when the
// file was written for another grid, names a place outside it or holds a
// value that is not a number (the lines are in `boogie`); -7 when a rebuild
// failed.
int ReadBedres();

}  // namespace telvo
