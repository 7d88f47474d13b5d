#include "gui/plots/column_walk.h"

#include "model/model.h"

namespace telvo {

bool IsListedCell(int c) { return c >= 1 && c <= NoCells && c < Ccellt.size() && c < Ccellb.size(); }

int NeighbourOf(const Array1<int>& neighbours, int c) {
  if (!IsListedCell(c) || c >= neighbours.size()) return 0;
  const int n = neighbours[c];
  return IsListedCell(n) ? n : 0;
}

int CellAbove(int c) { return NeighbourOf(Ccellt, c); }

int CellBelow(int c) { return NeighbourOf(Ccellb, c); }

namespace {

// From c along one neighbour array at most `steps` times, stopping at the
// end of the column.
int Walk(const Array1<int>& neighbours, int c, int steps) {
  if (!IsListedCell(c)) return 0;
  for (int step = 0; step < steps && step < kMaxWalkSteps; ++step) {
    const int next = NeighbourOf(neighbours, c);
    if (next == 0) break;
    c = next;
  }
  return c;
}

}  // namespace

int TopCellOf(int c) { return Walk(Ccellt, c, kMaxWalkSteps); }

int BottomCellOf(int c) { return Walk(Ccellb, c, kMaxWalkSteps); }

int CellsDown(int c, int steps) { return Walk(Ccellb, c, steps); }

int CellsUp(int c, int steps) { return Walk(Ccellt, c, steps); }

double FieldAt(const Array1<double>& field, int c) {
  return IsListedCell(c) && c < field.size() ? field[c] : 0.0;
}

bool ColumnOfCell(int c, int& i, int& j) {
  if (!IsListedCell(c) || c >= Ccolumn.size()) return false;
  const int col = Ccolumn[c];
  if (col < 0 || col >= Bgridi.size() || col >= Bgridj.size()) return false;
  i = Bgridi[col];
  j = Bgridj[col];
  return true;
}

int ViewColumnBottom(int i, int j) {
  if (GridZ.empty() || i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1) || GridZ.dim(2) < 1) return 0;
  const double slot = GridZ[i][j][0];
  // Compared as a double first: a damaged slot may not fit an int.
  if (!(slot >= 1.0 && slot < (double)NoCells + 1.0)) return 0;
  const int c = (int)slot;
  return IsListedCell(c) ? c : 0;
}

}  // namespace telvo
