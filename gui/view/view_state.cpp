#include "gui/view/view_state.h"

#include <cstdio>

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
  if (editor == 0 || editor == viewType) return EditMode;
  if (viewType == ViewDischargeEditor || viewType == ViewRoughnessEditor) return kNoPress;
  return 0;
}

namespace {

const char* ModeName(int mode) {
  switch (mode) {
    case 0:
      return "pick grid points";
    case 1:
      return "NoMovePoints";
    case 10:
    case 11:
    case 12:
    case 13:
      return "block corners";
    case 14:
      return "block corners given";
    case 20:
      return "remove geodata points";
    case 21:
      return "add geodata points";
    case 22:
    case 23:
      return "add 5 geodata points";
    case 24:
      return "geodata point info";
    case 30:
      return "surface points";
    case 101:
      return "side discharge areas";
    case 103:
      return "surface source cells";
    default:  // 303, the last mode with an editor
      return "roughness paint";
  }
}

const char* EditorName(int viewType) {
  switch (viewType) {
    case ViewGridEditor:
      return "GridEditor";
    case ViewDischargeEditor:
      return "DischargeEditor";
    default:
      return "RoughnessEditor";
  }
}

}  // namespace

std::string EditModeCaption(int viewType) {
  const int mode = EditMode, editor = EditorOfMode(mode);
  char text[TextBufferSize];
  if (editor == 0) return {};
  if (editor != viewType) {
    std::snprintf(text, sizeof text, "Mode: %s, in the %s; a press here %s", ModeName(mode), EditorName(editor),
                  PressModeIn(viewType) == 0 ? "picks a grid point" : "changes nothing");
    return text;
  }
  // The corners come one press at a time: which one is next.
  if (mode >= 10 && mode <= 13) {
    std::snprintf(text, sizeof text, "Mode: block corners, click corner %d of 4 (counter-clockwise)", mode - 9);
    return text;
  }
  if (mode == 14) return "Mode: block corners given; Size block or Resize block lays the block on them";
  const int b = ViewModes.brushSize;
  if (mode == 303 && b >= 1) {
    std::snprintf(text, sizeof text, "Mode: roughness paint, %d x %d columns a press", 2 * b - 1, 2 * b - 1);
    return text;
  }
  // The plain pick of the GridEditor needs no word.
  if (mode == 0) return {};
  std::snprintf(text, sizeof text, "Mode: %s", ModeName(mode));
  return text;
}

void SetViewStartValues() {
  PrintHeight = 0;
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
