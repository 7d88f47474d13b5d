#include "gui/view/view_state.h"

#include "model/model.h"

namespace telvo {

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
