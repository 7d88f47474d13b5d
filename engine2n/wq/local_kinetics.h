// The process codes of the "Q" data sets that act on one cell from its own
// values: the every-cell, surface-cell and bed-cell terms, bed resuspension,
// surface heat exchange, the surface exchange scaled by the eddy viscosity
// and the exponential second-order reaction.  Each adds to `Csource` of
// constituent F = `Equation` - 8.
#pragma once

#include "model/model.h"

namespace telvo {

// The term of a code of the every-cell (1 to 5, 120, 230, 340), surface-cell
// (1001 to 1012) or bed-cell (2001 to 2004) tables at cell c with the pass's
// scaling J (1000 x top area for surface cells, 1000 x volume otherwise).
// Codes outside the tables, and 5 and 1005 to 1011, give 0.
double LocalProcessTerm(const QRecord& q, int c, double J);

// Which table a code belongs to.
enum class LocalPass { None, Surface, Bed, Volume };
LocalPass LocalPassOf(int code);

// The passes over the cells: the cell loop outside, the records of F of the
// pass's table inside, in record order.  Surface cells have no cell above,
// bed cells none below; the volume pass visits every cell.
void LocalProcesses(LocalPass pass, int F);

// One record each, over its cells.
void BedResuspension(const QRecord& q);        // 2030, bed cells
void SurfaceHeatExchange(const QRecord& q);    // 1060, surface cells
void SurfaceExchangeEddy(const QRecord& q);    // 1102, surface cells
void ExponentialReaction(const QRecord& q);    // 121 and 122, every cell

}  // namespace telvo
