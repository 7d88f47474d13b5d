// Small cell lists and assembled systems for the solver tests, built by hand
// in the test process: columns numbered bottom up, block by block (i outer,
// j inner), horizontal neighbours at the same level, GridZ slot 0 = bottom
// cell.
#pragma once

#include <functional>
#include <vector>

namespace telvo::test {

struct ColumnBlock {
  int iFirst, iLast, jFirst, jLast;
  std::function<int(int, int)> cells;  // cells of column (i, j)
  int type = 0, active = 1;
};

struct CellListOptions {
  int nk = 11;
  int spareCells = 1;        // MaxCeller = NoCells + 1 + spareCells
  bool secondNeighbours = false;
  bool multiConnection = false;
  bool fastVars = false;
  int sizes = 0;             // per-size rows 0..sizes when 2 or more
};

// Resets the solver settings and the data model, then builds the list.
void BuildCellList(const std::vector<ColumnBlock>& blocks, const CellListOptions& opt = {});

// One block of columns whose bed slopes: column (i, j) of an nI x nJ block
// starting at (2, 2) holds max(1, top - (i - 2)) cells.
ColumnBlock SlopingBlock(int nI, int nJ, int top);

// The known solution used by the assembled systems.
double Exact(int c);
// Assembles Cap = sum of coefficients + 1 and Csource so that Exact() solves
// the system (with second-neighbour terms when `sou`; vertical terms unless
// `horizontalOnly`); sets Cf = 0.  Coefficients vary per cell.
void AssembleExactSystem(bool sou, bool horizontalOnly = false);
// Largest |Cf - Exact| over cells first..last (whole list by default).
double MaxError(int first = 1, int last = -1);
std::vector<double> CfCopy();
void SetThreads(int n);  // runtime threads and NoThreads

}  // namespace telvo::test
