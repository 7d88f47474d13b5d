// The view state: the process-wide values that every plot and every view or
// document command shares.  Commands change them, plots read them, and the
// plan plots write back the mapping of their last drawing for the mouse.
//
// The selections that the control file sets or the exporters read
// (ViewVariable, ViewLevel, ProfileCell, ProfileDirection, ViewSedimentSize,
// LevelFromTop, ViewBedLayer, ViewWqComponent, ViewStressComponent,
// SieveFraction, ViewSieveFraction, VectorScale, NestedBlockView,
// ContourMode, the contour values and the plot window) are engine settings
// (engine2n/model/settings_*.h); what lives here belongs to the interface
// alone.
#pragma once

#include <string>

namespace telvo {

// The view shown.
enum ViewTypes {
  ViewMap = 1,
  ViewProfile = 2,
  ViewText = 3,
  ViewGridEditor = 4,
  ViewDischargeEditor = 5,
  ViewContourProfile = 7,
  ViewRoughnessEditor = 9,
};
inline int ViewType = ViewText;
// The profile views, and type 8, a profile type that no command sets but
// that the profile commands still act on.
inline bool IsProfileView(int viewType) {
  return viewType == ViewProfile || viewType == ViewContourProfile || viewType == 8;
}
// Drawing height while printing; 0 on the screen.
inline double PrintHeight = 0;
// What a press of the left mouse button does in the editors.
inline int EditMode = 0;

// A press acts in the edit mode only in the editor that draws what the
// mode edits, so that no press changes the case where the user cannot see
// it.  The GridEditor draws the grid points, the block corners, the
// geodata and the water-surface points (modes 0, 1, 10 to 14, 20 to 24,
// 30), the DischargeEditor the discharge faces and the surface-source
// cells (101, 103), the RoughnessEditor the roughness (303).  The view
// type of that editor; 0 for a mode that edits nothing.
int EditorOfMode(int mode);
// No press action: a press in the DischargeEditor or the RoughnessEditor
// while a mode of another editor is armed.
constexpr int kNoPress = -1;
// The mode a press acts in, in view type `viewType`: EditMode in its own
// editor (and a mode that edits nothing, which does nothing anywhere); in
// another view that view's plain action: the pick of a grid point (0) in
// the GridEditor and in the views that are no editor, none in the
// DischargeEditor and the RoughnessEditor.
int PressModeIn(int viewType);

// Profile width factors, one per variable letter in this order.
constexpr char ProfileVarLetters[] = "kcudwpeq";
constexpr int NoProfileVars = 8;

// Zooms, origins and profile factors of each kind of view, and the mapping
// of the last plan drawing.  Origins are fractions of the drawing size.
struct ViewStateRecord {
  double mapZoom, mapOffsetX, mapOffsetY;
  double profileScaleH, profileScaleV, profileOffsetX, profileOffsetY;
  double profileVarScale[NoProfileVars];
  double gridEdZoom, gridEdOffsetX, gridEdOffsetY;
  double dischargeEdZoom, dischargeEdOffsetX, dischargeEdOffsetY;
  double roughnessEdZoom, roughnessEdOffsetX, roughnessEdOffsetY;
  // The last plan-type plot (Map and editors): pixels per metre, drawing
  // size, world coordinates at its origin.
  double pixelScale, drawWidth, drawHeight, xMin, yMin;
  // Pixels per m/s of the last vector plot.
  double vectorBase;
  // Editor values.
  double blockCorners[4][2];
  double geoLevelRange[2];
  double newPointLevel, paintRoughness, sectorRadius;
};
inline ViewStateRecord ViewState = {};

// Where a picture starts, and where Back (zoom and origin) and Home (the
// origin) bring it again: nine tenths of the plain fit, a twentieth of the
// width from the left edge and, in the plan views, a twelfth of the height
// above the bottom, so that it stands free of the window's edges and of the
// caption and scale bar in the lower-left corner.  The profile views start
// at a vertical scale of 1 and an origin of 0 above the band of their
// caption and scale bars (section_geometry.h).
constexpr double kStartZoom = 0.9, kStartOriginX = 0.05, kStartOriginY = 0.08;

// Display switches, the contour-class count, the caption buffer and the
// editors' values.
constexpr int TextBufferSize = 200;
struct ViewModesRecord {
  int blackLines, toClipboard, noContourClasses, logContours, legendMode, showOldInflow;
  int brushSize, geoInterval, seriesLength;
  char textBuffer[TextBufferSize];
  int attractionType, connectMode, gridlineBlock, dischargeEdFace, pickI, pickJ, geoInfoIndex, pointPicked;
  int sectorFixedPoints, clickX, clickY, pressX, pressY, geoFirstPoint, geoSecondPoint, geoBytesAllocated;
  int surfaceSource, dischargeGroup;
  // The grid column that the last roughness press painted around: the
  // RoughnessEditor's own, not the GridEditor's picked point (pickI, pickJ),
  // which Give coordinates and the attractions act on.
  int paintI, paintJ;
  // 1 from Set Surfacepoint until the press that places its point
  // (mode_captions.h).
  int surfacePointWaiting;
  // The numbers of grid lines typed last in Grid size input, offered at its
  // next opening; 0 before any was typed.  linesRefused: 1 while the last
  // sizing refused them (Resize then offers them, not the block's own).
  int typedLinesI, typedLinesJ, linesRefused;
};
inline ViewModesRecord ViewModes = {};

// The status text last shown in the warning box (a refusal, a failed
// computation or write).  While it is still the status text the Text view
// shows it in red; the engine's next text is shown as usual.
inline std::string WarnedStatus;
inline bool StatusIsAWarning(const std::string& status) { return !status.empty() && status == WarnedStatus; }

// The view's construction: the start values of the interface's view state.
// LevelFromTop and VectorScale are left to the control-file reader, which
// runs at the same time on the initial-run thread; the construction writes
// only what the interface owns.
void SetViewStartValues();

}  // namespace telvo
