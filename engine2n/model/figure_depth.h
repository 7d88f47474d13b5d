// The water depth of a column for the figures of the whole column (the
// Reynolds and Froude numbers, Roughness/Depth): the heights of its cells,
// as the cells were built.  A bed file read onto cells built on another bed
// (`bedres` read without "F 112" 1, after a sediment run that moved the
// bed) leaves the cells on the old levels while the grid levels, which the
// Depth and Bed level views show with the flow read, are the file's: there
// the figures take the depth of the grid levels, so that they are the
// figures of the depth shown.
#pragma once

namespace telvo {

// The depth of the grid levels of the structured column whose bottom cell
// is `bottom`: the mean over its four corners of the water level less the
// bed level; below 0 when the cell list does not tie `bottom` to a column
// of the grid (no column arrays, or other ones).
double GridColumnDepth(int bottom);

// The depth the figures of `bottom`'s column take: `cellsDepth`, the sum
// of its cells' heights, or the grid levels' depth where the two differ by
// more than rounding.
double FigureDepth(int bottom, double cellsDepth);

// True when a column's cells do not add up to the depth of its grid levels
// (the case of FigureDepth): the views that draw the cells where they stand
// (the Profile, the ContourProfile) say so.
bool CellsOffGridLevels();

// The height from a cell of that column up to the surface (Roughness/Depth):
// `cellsHeight`, the heights of the cells from it up, in the proportion of
// FigureDepth to `cellsDepth`.
double FigureHeight(int bottom, double cellsDepth, double cellsHeight);

}  // namespace telvo
