#include "gui/dialogs/clevel.h"

#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

CLevel::CLevel(QWidget* parent) : ExchangeDialog(134, "Input levels", parent) {
  if (EditMode == 30 && NoSurfacePoints > 0 && NoSurfacePoints <= MaxSurfacePoints)
    level = SurfacePoints[NoSurfacePoints].z;
  else
    level = ViewState.newPointLevel;

  using K = FieldKind;
  SetFields({
      {-1, "Give the level of the new points (meters)", K::Static},
      {1005, nullptr, K::Real, &level, FieldRange{-1000000, 1000000}},
  });
}

}  // namespace telvo
