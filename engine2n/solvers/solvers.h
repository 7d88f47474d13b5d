// The linear equation solvers of the current equation (Cap, Cae ... Csource,
// solved for Cf on CellFirst..CellLast).  None of them computes a residual or
// reports anything: each does a fixed amount of work and leaves its result in
// the solved variable.
#pragma once

#include "model/array.h"
#include "solvers/solver_access.h"

namespace telvo {

// ---- solver: the dispatcher --------------------------------------------------

enum class SolverPath {
  MultiVar,      // the coupled step of the fast driver
  Block1,        // "F 236" 1: block 1 serially
  Blocks2Then1,  // "F 236" 2 or more on a wet/dry run: block 2, then block 1
  GaussN,        // "F 164" above 20
  Serial,        // no threads, or the ninth "G 50" value 1
  Chunks         // thread chunks of the serial kernel
};

// The rule `solver` takes under the present settings.
SolverPath ChooseSolverPath();
void solver();
// Test hook: called at the start of every `solver` call.
inline void (*SolverCallHook)() = nullptr;

// First and last cell of chunk t (1..P) of first..last; the last chunk
// takes the remainder.
void SolverChunk(int first, int last, int P, int t, int& chunkFirst, int& chunkLast);

// ---- kernels -----------------------------------------------------------------

// Symmetric point Gauss-Seidel (7-point, 13-point or multi-connection form).
void GaussSeidelKernel(int first, int last, int sweeps);
// The same sweeps on P chunks of first..last (the solver's chunk rule), each
// chunk all its sweeps on its own; a neighbour across a seam enters with its
// value at the start of the call (kept in OldSolution).  P = 1 is the kernel.
void GaussSeidelChunks(int first, int last, int sweeps, int P, ChunkRun run = ChunkRun::Threads);
// The five coupled variables of the fast driver on one coefficient set.
void GaussSeidelMultiVar(int first, int last, int sweeps);
// Line-sum correction along j-lines, then i-lines ("F 98" 0 per block, 1 chained).
void BlockCorrection();
// One Thomas pass over bottom-up numbered columns.
void VerticalTDMA();

// ---- GaussN --------------------------------------------------------------------

// Entry 0 is first - 1, entry p + 1 the last cell of partition p.  At least
// 17 entries, grown to NoThreads + 1 and kept between calls.
inline Array1<int> PartitionBounds;
void GaussN(int first, int last, int sweeps);
// Partition rule A (P partitions, truncated quotient) and rule B (16
// partitions, truncated product) into bounds[0..P]; boundaries move to the
// top cell of their column in at most nk steps.  Returns true when every
// inner boundary ended at a column top.
bool PartitionRuleA(int first, int last, int P, int* bounds);
bool PartitionRuleB(int first, int last, int* bounds);
// Grows a bounds table to hold P partitions (the rule of PartitionBounds).
void EnsureBoundsTable(Array1<int>& table, int P);
// A neighbour outside first..last is read from OldSolution by the two-buffer
// passes; this copies Cf there so that it contributes its present value.
void CopyOutsideRange(int first, int last);

// ---- Gauss2D -------------------------------------------------------------------

enum class Gauss2DScheme { SerialPairs, SchemeA, SchemeB };
Gauss2DScheme ChooseGauss2DScheme(int first, int last);
void Gauss2D(int first, int last, int sweeps);
// The serial scheme on P chunks of first..last, as GaussSeidelChunks; the
// cells outside the range that the chunks read must be index 0 or cells of
// other chunks.
void Gauss2DChunks(int first, int last, int sweeps, int P, ChunkRun run = ChunkRun::Threads);

// ---- solver2 -------------------------------------------------------------------

enum class Solver2Path { PickUp, Partitioned, ThreadSweeps, SerialSize, Serial13 };
Solver2Path ChooseSolver2Path();
inline Array1<int> Solver2Bounds;
void solver2(int size);

}  // namespace telvo
