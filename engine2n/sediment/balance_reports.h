// The reports of a sediment run in `boogie`: the wall-clock profile and the
// continuity table of a time step, the end report and the total change of
// the bed levels.  Each opens `boogie` for appending and closes it; when it
// cannot be opened, "cannot open file 'boogie' " and the process ends (-3).
#pragma once

namespace telvo {

// "F 1" P: stamps slot 52, takes slot 25 into 33, and writes slots 34..52
// against slot 0 and against the last slot set before; a slot the step did
// not set (cleared at its start) prints 0 twice.
void WriteTimingProfile();

// "F 1" E or D: the run sums, the volume of bed change and one line per size
// with its defect; with one size and "F 78" 1, a defect above 10 kg names
// "F 78" as a likely cause.
void WriteContinuityReport();

// After the last step: the bed move of the columns (every column with
// "F 1" D, else those moved more than 1e-5 m), the time, the run sums, the
// surface-update counts with advice when too many failed, the cell-list
// error counts and the grid size.
void WriteEndReport();

// "Total change in bed levels": the bed levels of the base-grid blocks
// against their initial levels (plane 0 of `GridPointValues`), in m3.
void WriteTotalBedChange();

}  // namespace telvo
