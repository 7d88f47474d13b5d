// The bed file: bed and water levels of every grid point of the ordinary
// blocks, and per bed column its roughness, bed-form height and the
// grain-size fractions of its bed layers.  Written as `bedres.t`, read as
// `bedres` (the user renames the file to reuse it).
#pragma once

#include <functional>

#include "files/numbered_names.h"

namespace telvo {

// True when the bed arrays exist that the file is written from.
bool BedresDataThere();
// True when the bed arrays exist that a write may come to have: the bed
// columns may be numbered before it.
bool BedresMayBeWritten();
// The name WriteBedres writes.
WrittenName BedresWrittenName();
// Writes `bedres.t` (the next free bedres.N
// with "P 10" or "P 15").  0, or -3 with "cannot open file 'bedres' " when
// it cannot be opened.  Writes nothing without bed data.
int WriteBedres();
// The first step of `readres`: with "F 37" not 0 reads `bedres` when it is
// there ("Have not used 'bedres' file" in `boogie` otherwise), rebuilding the
// grid before and after the grid-point lines with "F 112" 1.  0; -3 when the
// file was written for other grid lines or sizes (the size lines are in
// `boogie`); -1 when it is refused (cut, a line that does not hold its
// record, a number that is not sound, a place or a count that does not fit
// the grid: the line in the status text and as the last line of `boogie`);
// -7 when a rebuild failed.  A refused file changes nothing, except that
// with "F 112" 1 the counts that only the rebuilt grid gives are checked
// after the rebuilds.
int ReadBedres();
// The refusals of ReadBedres made ahead of its read, with its texts and
// codes (and the stop, -2, of the columns it would number first): the whole
// file is read, nothing is stored or numbered and none of its notes is
// said.  Its code, 0 when it would be read or is not read at all, or
// kLeftToTheRead (row_reader.h) with "F 112" 1 once the lines have been
// read: the rebuilds decide the rest.  Of a file it would read, `stored`
// (when given) is told the thickness of every bed layer the read would
// store in a column.
using BedLayerVisit = std::function<void(int layer, int column, double thickness)>;
int CheckBedres(const BedLayerVisit& stored = nullptr);

// The refusals of ReadBedres that the file alone decides, whatever the grid
// it is read on: its two header lines (the grid lines and sizes of the
// control file, the counts within the arrays).  Its code; 0 where none is
// made.  Nothing is read beyond them.
int CheckBedresHeader();

}  // namespace telvo
