// The grid editor's generators of one block's plan grid: boundary lines,
// elliptic generation, smoothing and transfinite lines.  Each works on
// `CurrentBlock` (0 is taken as block 1 and left at 1) and returns 0, or -2
// with "Error: block b lies outside the G 1 grid" in the status text when the
// block does not exist or does not lie inside the structured arrays; nothing
// is changed then.
#pragma once

namespace telvo {

// The four boundary lines as straight, evenly spaced stretches between their
// anchors (line ends, fixed points, ends of block connections), in x, y and
// bed level.
int GenerateBoundary();
// 21 Gauss-Seidel sweeps of the elliptic grid equations over the inner
// points, with control functions from the attraction table.
int GenerateElliptic();
// 501 sweeps that move each inner point to the mean of its four diagonal
// neighbours (x and y; the bed stays).
int SmoothBlockGrid();
// Inner points on straight lines between the two boundary lines of constant
// j (TransfiniteI) or of constant i (TransfiniteJ), in x, y and bed level.
int TransfiniteI();
int TransfiniteJ();

}  // namespace telvo
