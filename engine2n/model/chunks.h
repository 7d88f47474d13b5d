// The contiguous chunks of the cell and face ranges that the water-flow
// driver's parallel regions hand to their threads ("F 206" = P chunks).
//
// Chunk c (1..P) of the cells runs from CellFirst + (c-1) ChunkCells to
// CellFirst + c ChunkCells - 1, except that chunk P ends at CellLast and so
// takes the remainder; faces alike from SurfStart with ChunkSurfaces to
// SurfEnd.  The sizes are integer quotients of the range lengths by P, so
// with fewer cells than chunks the first P-1 chunks are empty (last = first
// - 1) and chunk P holds the whole range.
#pragma once

namespace telvo {

inline int ChunkCells = 0;
inline int ChunkSurfaces = 0;

// Takes the sizes from the present ranges and NoThreads (nothing when
// NoThreads is below 1), and remembers the ranges they belong to.
void SetChunkSizes();

// Before a region forks: when a rebuild or a whole-grid step has moved a
// range since the sizes were taken, they are taken again, so that the
// chunks always cover the ranges in force exactly.
void KeepChunksOnRanges();

// The cells and the faces of chunk c of P.
void ChunkCellRange(int c, int P, int& first, int& last);
void ChunkSurfaceRange(int c, int P, int& first, int& last);

}  // namespace telvo
