// The view's editing commands of the Blocks, Define, View, Scale and
// Generate menus: blocks and nested blocks sized from the four clicked
// corners and generated at once, connections, NoMovePoints, attractions of
// the elliptic generator, the coordinates of the picked point, the
// water-surface points with the Surface generation, the Sector arcs, black
// lines, the sediment dialog and the contour values.
//
// A command that changes what the engine reads (the blocks, the grid
// points, the fixed points, connections and attractions) holds the
// one-computation guard while it works and is refused while a computation
// holds it.  The surface points, the edit modes and the display values
// belong to the interface and are never refused.
#pragma once

namespace telvo {

// Attraction kinds, as the elliptic generator reads them.
enum AttractionKind {
  AttractPointI = 0,
  AttractPointJ = 1,
  AttractCrossSectionI = 2,
  AttractLongProfileJ = 3,
};

}  // namespace telvo
