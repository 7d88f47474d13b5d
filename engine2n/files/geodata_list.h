// The desktop's reading of `geodata` into the held list of measured points
// (GeoX, GeoY, GeoZ, NoGeodata, GeoWindow, GeoWindowFlag, GeodataShown),
// the list that WriteGeodataFile (geodata.h) writes back.
#pragma once

namespace telvo {

enum class GeodataListRead { NoFile, OutOfMemory, Read };

// Two passes.  The first counts the E lines up to Z or the end of the file
// (at most 10,000,000 letter steps); an E line with fewer than three numbers
// counts and ends the count.  New arrays then hold that count and `room`
// points more, for points added by hand; every array asked for adds its
// bytes to `bytesAsked` (held at INT_MAX), and when one cannot be had the
// list held stays (OutOfMemory).  Otherwise the list becomes the new one
// (NoGeodata the count, GeodataShown 1) and the second pass reads into it
// the points scaled by "F 225", the S window (dropped when its corners are
// out of order) and the level range (lowest, highest) into `levelRange`,
// where missing levels (-1e6 and below) stay out.  A file that cannot be
// opened changes nothing (NoFile).
GeodataListRead ReadGeodataList(int room, int& bytesAsked, double levelRange[2]);

}  // namespace telvo
