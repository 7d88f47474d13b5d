// Multigrid steps on the coarse levels of BuildMultigridLevels, and the
// two-dimensional water-level equation solver.
#pragma once

namespace telvo {

// The first level record (NoBlocks + 1) when a hierarchy of at least one
// coarse level is in place, else 0: then the multigrid steps do nothing.
int MultigridFirstRecord();
// Whether the first-level sweep of the pressure form (and of AlgMGSurf) runs
// on thread chunks: threads asked for, the ninth "G 50" value not 1 and
// "F 164" 26 or less.
bool MultigridChunkedSweep();
// Chunk t (1..P) of first..last for the threads' first-level sweep: q = n / P
// cells each, the last chunk ending at `last`.
void MultigridChunk(int first, int last, int P, int t, int& chunkFirst, int& chunkLast);

void AlgMGSolve();
void AlgMGSurf();
// `levels`: the number of levels the caller allows (limited by "F 168").
void ColumnResidualCorrection(int levels);
// Stencil width 4 (five-point) or 8 (nine-point) of the water-level equation
// in the bottom cells; any other value does nothing.
void SolveLevelEquation(int width);

}  // namespace telvo
