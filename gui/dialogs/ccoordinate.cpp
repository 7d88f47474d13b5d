#include "gui/dialogs/ccoordinate.h"

#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// A picked point whose x, y and bed level the grid arrays hold.
bool PointInGrid(int i, int j) {
  if (i < 1 || j < 0 || GridX.empty() || GridY.empty() || GridZ.empty()) return false;
  return i < GridX.dim(0) && j < GridX.dim(1) && i < GridY.dim(0) && j < GridY.dim(1) && i < GridZ.dim(0) &&
         j < GridZ.dim(1) && GridZ.dim(2) > 1;
}

}  // namespace

CCoordinate::CCoordinate(QWidget* parent) : ExchangeDialog(103, "Give coordinates for point", parent) {
  const int i = ViewModes.pickI, j = ViewModes.pickJ;
  if (PointInGrid(i, j)) {
    x = GridX[i][j];
    y = GridY[i][j];
    z = GridZ[i][j][1];
    point = QString::asprintf("point (%d,%d)", i, j);
  }

  using K = FieldKind;
  SetFields({
      {1000, "x coordinate ", K::Real, &x},
      {1002, "y coordinate ", K::Real, &y},
      {1003, "z coordinate", K::Real, &z},
      {1007, "Point", K::Static, &point, std::nullopt, 25},
  });
}

}  // namespace telvo
