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
      {.id = 1005, .kind = K::Real, .member = &level, .range = FieldRange{-1000000, 1000000}, .name = "Level (m)"},
  });
}

}  // namespace telvo
