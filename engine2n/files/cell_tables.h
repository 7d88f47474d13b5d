// Tables for other tools, one line per cell and no header: the cell table
// (centre, velocity, pressure, k, epsilon, eddy viscosity and the summed
// suspended sediment of every cell) and `beddata.sim` (centre and bed level
// of every bottom cell).
#pragma once

#include <cstdio>

namespace telvo {

// The cell table's lines for cells 1..NoCells; the result writer and the
// desktop's "Write NagelPtk file" share it.
void WriteCellTable(FILE* f);
// `NagelPkt.dat` (the next free nagel_N with
// "P 10" or "P 15").  0, or -3 with "cannot open file 'NagelPtk.dat' ".
int WriteCellTableFile();
// The desktop's "Write NagelPtk file": the cell table, always to
// `NagelPkt.dat`.  False, with "cannot open file 'NagelPkt.dat' " in the status
// text and the log, when it cannot be opened; the desktop goes on.
bool ExportNagelPkt();
// `beddata.sim`; one that cannot be opened is named in the status
// text and `boogie` and skipped.  0, or -3 when a write failed (where write
// failures return).
int WriteBedDataSim();

}  // namespace telvo
