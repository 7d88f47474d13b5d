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

int TopCellOf(int c) {
  if (!IsListedCell(c)) return 0;
  for (int step = 0; step < kMaxWalkSteps; ++step) {
    const int up = CellAbove(c);
    if (up == 0) break;
    c = up;
  }
  return c;
}

int BottomCellOf(int c) {
  if (!IsListedCell(c)) return 0;
  for (int step = 0; step < kMaxWalkSteps; ++step) {
    const int down = CellBelow(c);
    if (down == 0) break;
    c = down;
  }
  return c;
}

int CellsDown(int c, int steps) {
  if (!IsListedCell(c)) return 0;
  if (steps > kMaxWalkSteps) steps = kMaxWalkSteps;
  for (int step = 0; step < steps; ++step) {
    const int down = CellBelow(c);
    if (down == 0) break;
    c = down;
  }
  return c;
}

double FieldAt(const Array1<double>& field, int c) {
  return IsListedCell(c) && c < field.size() ? field[c] : 0.0;
}

int ColumnBottomCell(int i, int j) {
  if (GridZ.empty() || i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1) || GridZ.dim(2) < 1) return 0;
  const double slot = GridZ[i][j][0];
  // Compared as a double first: a damaged slot may not fit an int.
  if (!(slot >= 1.0 && slot < (double)NoCells + 1.0)) return 0;
  const int c = (int)slot;
  return IsListedCell(c) ? c : 0;
}

}  // namespace telvo
