// What the discharge editor's commands and File > Write unstruc file say of
// the groups and sources they leave.  A record can be left without an area
// while it still acts: a discharge group whose discharge brings or takes
// water but which lists no face (every computation refuses it, the
// desktop's and the engine's on the files written), and a surface source
// with a discharge but no cell (it releases nothing).  The commands that
// empty them (Side discharge > Remove last area and Remove all areas,
// Surface source > Remove last area) and the write say so.  And a group
// written with another discharge or boundary than F 237 or F 263 of
// `control` gives it is computed by the engine with those of `control`,
// which replace what `unstruc` holds at every read: the write says that
// too.
#pragma once

#include <string>

namespace telvo {

// "group 3 has a discharge of 1 m3/s but no face left: a computation
// refuses it (add its areas, or give it discharge 0)"; "" where group g has
// a face or takes no water.
std::string GroupLeftWithoutFaces(int g);
// "surface source 0 has a discharge of 2 kg/s but no cell left: it releases
// nothing (add its cells, or give it discharge 0)"; "" where source r has a
// cell or no discharge.
std::string SourceLeftWithoutCells(int r);

// Every such group and source, one line each, for a file that is written
// with them; "" when there is none.  While the grid has no cells a group's
// points are no fault: letter Y maps them onto the cells it builds.
std::string RecordsWithoutAreas();

// Every group whose discharge or boundary F 237 or F 263 replaces at each
// read of `unstruc` with another value than it holds now, one line each
// ("discharge group 1 is written with 6 m3/s, but F 237 in control gives it
// 4 m3/s at every read of unstruc"); "" when there is none.
std::string RecordsControlReplaces();

}  // namespace telvo
