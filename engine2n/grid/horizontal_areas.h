// Plan areas of the columns of the structured grid.
#pragma once

namespace telvo {

// m_armap of every column of the grid's own blocks, and the bed level of the
// corners of every column with an area into plane 0 of GridPointValues.
void ComputeHorizontalAreas();

}  // namespace telvo
