/*
 * Looks up neighbours, column ends, field values and grid columns by cell number in the model's
 * global arrays, with 0 standing for no cell. IsListedCell is the shared range test, and
 * NeighbourOf applies it to both the cell given and the number stored. Walk repeats that step
 * towards the top or the bed, and GridColumnOf uses the bed cell so found to identify a column.
 */
#include "gui/plots/column_walk.h"

#include <cstdio>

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
  // Two cells that name each other, 5 and 6, end a full walk from 5 at 6 after 999 steps.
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
  // With NoCells 50 a slot of 50.7 truncates to 50, while 51.0 and NaN fail the negated test
  // above.
  const int c = (int)slot;
  return IsListedCell(c) ? c : 0;
}

bool GridColumnOf(int c, int& i, int& j) {
  if (!IsListedCell(c)) return false;
  const int bottom = BottomCellOf(c);
  // The column arrays name it only once they are built (Bgridi 0 before),
  // and a rebuild may have left them behind the grid.
  if (ColumnOfCell(c, i, j) && ViewColumnBottom(i, j) == bottom) return true;
  // A bottom of 0 would match the first empty slot, for which ViewColumnBottom also returns 0.
  if (bottom == 0 || GridZ.empty()) return false;
  // The outputs serve as loop counters, so they hold the column on a match and mean nothing after
  // false.
  for (i = 0; i < GridZ.dim(0); ++i)
    for (j = 0; j < GridZ.dim(1); ++j)
      if (ViewColumnBottom(i, j) == bottom) return true;
  return false;
}

int FaceCell(int face) {
  if (face < 1 || face >= Fcell1.size() || face >= Fcell2.size()) return 0;
  // A face between two listed cells gives the Fcell1 side.
  return IsListedCell(Fcell1[face]) ? Fcell1[face] : IsListedCell(Fcell2[face]) ? Fcell2[face] : 0;
}

std::string ColumnName(int c) {
  int i, j;
  char text[40];
  if (GridColumnOf(c, i, j))
    std::snprintf(text, sizeof text, "(%d,%d)", i, j);
  else
    std::snprintf(text, sizeof text, "of cell %d", c);
  return text;
}

std::string ColumnList(const std::vector<std::string>& names) {
  constexpr size_t named = 3;
  // An empty list still yields "columns ", so RepeatCaptions checks for names first.
  std::string text = names.size() == 1 ? "column " : "columns ";
  for (size_t k = 0; k < names.size() && k < named; ++k) text += (k == 0 ? "" : ", ") + names[k];
  if (names.size() > named) text += " and " + std::to_string(names.size() - named) + " more";
  return text;
}

}  // namespace telvo
