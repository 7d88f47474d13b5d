// The measured terrain points file `geodata`: an optional window line
// "S xmin ymin xmax ymax", one line "E x y z" per point and the end line
// "Z 0 0 0 ".  Its writer, and the two-pass reader of the porosity file.
#pragma once

#include <cstdio>

#include "model/array.h"

namespace telvo {

// Writes the held points (GeoX, GeoY, GeoZ, 0..NoGeodata-1) back to
// `geodata`, the S line first when GeoWindowFlag is 1.  Each value is written
// as it was in the file read (GeodataFileValue), with the digits that read
// back as that value, so that a reading with "F 225" gives the held values
// again: every one read from the file, and with the default scale 1 and
// offset 0 every one added since (with another scale a value added may be
// one that no file value gives, and comes back in its last bit).  0, or -1
// with the reason in the status text: "Have not read 'geodata' file", "Could
// not open 'geodata' file" or (where write failures return) "cannot write
// file 'geodata' "; written whole or not at all.
int WriteGeodataFile();

// The value the file holds for a held one (x, y or z): the "F 225" scale
// and offset undone, (held - GeodataShift) / GeodataScale, or the nearest
// neighbour of that quotient that the reading takes back to the held value
// (with scale 0 the held value itself).
double GeodataFileValue(double held);

// The porosity maker's reader: counts the capital E up to the letter N (at
// most 80,000,000 characters), allocates x, y, z with n + 2 zeroed entries
// and reads the points 1..n unscaled, stopping at N, after n points or after
// 50 n characters of its letter scan.  Returns n, or -1 when the file cannot
// be opened or the arrays cannot be allocated.  With a log it writes
// "NoGeo: n" after each pass, "xg = x" after each point beyond 1,000,000 in
// x, and the reason of a failure.
int ReadGeodataPoints(Array1<double>& x, Array1<double>& y, Array1<double>& z, FILE* log = nullptr);

// After OpenTextForReading("geodata") failed: "Could not open file
// geodata" in the log (when there is one), and for a file that is there but
// cannot be read the reason too, also as the status text and the last line
// of `boogie`.  -1.
int GeodataUnopened(FILE* log);

}  // namespace telvo
