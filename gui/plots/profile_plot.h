// The Profile (view type 2): a vertical section along the grid line through
// `ProfileCell` (along I or J by `ProfileDirection`, or the "P 16" plot
// window).  The outline of every cell met, the bed, the surface and the
// walls at the line's ends, two scale bars, and beside each column a curve
// of the view letter's values against its zero line, or for 'V' each cell's
// velocity in the plane of the section; during a sediment run with bed
// layers ("F 37" 3) the layers under the bed in the colour of their
// dominant grain size.
//
// The section starts filling the window at scales of its own, above the
// band of its scale bars (section_geometry.h).  The plot writes back
// `ProfileCell` (the first cell of the line, or the bottom cell of the
// window's first column), `ProfileDirection` (any non-zero value as 1) and
// `vectorBase`.  A `ProfileCell` that is no cell of the list leaves no
// section to fit: nothing is drawn.  At most 8999 columns along the line
// and 499 cells in a column are drawn.
#pragma once

#include "gui/draw/painter.h"

namespace telvo {

void DrawProfile(Painter& painter);

// Whether the Profile draws letter `letter`: a curve of its values (k, c,
// u, d, w, p, e, q), its arrows (V) or its cells (g, n, G).  Of every other
// letter it draws the outline alone, and of the bed and grid-point letters
// (ProfileLeavesBlank) not even that.
bool ProfileDrawsLetter(char letter);
bool ProfileLeavesBlank(char letter);

}  // namespace telvo
