// The desktop's "Write geometry STL files": the geometry of the current cell
// list as four ASCII STL files for meshing and display tools.
#pragma once

namespace telvo {

// Writes `telvobed.stl` (the bed as a body standing on a base plane 1 m below
// the lowest point), `telvosrf.stl` (the water surface), `telvowal.stl` (the
// side walls) and `telvovol.stl` (the whole boundary of the water volume),
// one after the other.  A file that cannot be opened puts "cannot open file
// '<name>' " into the status text and the log and is skipped; false when any
// was.  Reads the grid arrays as they stand; changes nothing.
bool ExportGeometryStl();

}  // namespace telvo
