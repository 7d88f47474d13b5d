/*
 * Decides which editor an edit mode belongs to and what a press then does in a given view, and
 * sets the view state to its start values.
 */
#include "gui/view/view_state.h"

#include "model/model.h"

namespace telvo {

int EditorOfMode(int mode) {
  switch (mode) {
    case 0:
    case 1:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 30:
      return ViewGridEditor;
    case 101:
    case 103:
      return ViewDischargeEditor;
    case 303:
      return ViewRoughnessEditor;
    default:
      return 0;
  }
}

int PressModeIn(int viewType) {
  const int editor = EditorOfMode(EditMode);
  // With mode 303 armed, EditorOfMode gives 9: a press in the RoughnessEditor acts in 303, in the
  // DischargeEditor it gets kNoPress, and in the GridEditor or the Map 0.
  if (editor == 0 || editor == viewType) return EditMode;
  if (viewType == ViewDischargeEditor || viewType == ViewRoughnessEditor) return kNoPress;
  return 0;
}

void SetViewStartValues() {
  PrintHeight = 0;
  // Only the fields named below are set; the others, such as blockCorners and vectorBase, keep
  // what they hold.
  ViewStateRecord& s = ViewState;
  s.mapOffsetX = s.gridEdOffsetX = s.dischargeEdOffsetX = s.roughnessEdOffsetX = kStartOriginX;
  s.mapOffsetY = s.gridEdOffsetY = s.dischargeEdOffsetY = s.roughnessEdOffsetY = kStartOriginY;
  s.profileOffsetX = kStartOriginX;
  s.profileOffsetY = 0;
  s.mapZoom = s.gridEdZoom = s.dischargeEdZoom = s.roughnessEdZoom = kStartZoom;
  s.profileScaleH = kStartZoom;
  s.profileScaleV = 1;
  for (double& f : s.profileVarScale) f = 1;
  s.pixelScale = 1;
  s.newPointLevel = 0;

  ViewModesRecord& m = ViewModes;
  GeoWindowFlag = 0;
  m.blackLines = 0;
  ViewType = ViewText;
  m.noContourClasses = 6;
  m.brushSize = 1;
  m.toClipboard = 0;
  m.seriesLength = 0;
  NoSurfacePoints = 0;
  m.logContours = 0;
  m.legendMode = 0;
  m.showOldInflow = 0;
  m.geoInterval = 1;
  ViewStressComponent = 0;
}

}  // namespace telvo
