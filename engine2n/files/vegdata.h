// The vegetation file `vegdata`: column profiles of the vegetation
// parameter, for one or more points in time, read once per process.
#pragma once

namespace telvo {

// Reads `vegdata` into `Bveg` and `VegTime`, sets `VegRecordKind`, `iTime`
// (the last data set read) and `VegdataRead`, and clears `Cporosity`.
// Inconsistent or unreadable input ends the process with -4 to -8 (a missing
// file with -4, without a text).  Needs the arrays of "F 115" 1 or more;
// numbers the bed columns first when nothing has yet.
void ReadVegdata();

// The refusals of ReadVegdata, with its texts and codes, made ahead of the
// computation that would read the file: they depend on the file and the
// settings alone.  Nothing is stored; `iTime` and `VegRecordKind` stay.
void CheckVegdata();

// The number `Bveg` holds grid column (i, j) under: its bottom cell's column
// number, 0 when the column has no bottom cell or no room in `Bveg`.
int VegetationColumn(int i, int j);

}  // namespace telvo
