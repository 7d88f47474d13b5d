// The document's zoom, pan and scale commands.  Each view type keeps its own
// zoom and origin (an origin is a fraction of the drawing width or height),
// so switching views and back restores each as it was.  Back (Home) brings
// every view back to its start, zoom and origin, and Home (Shift+Home) its
// origin.  Every command redraws, also where the current view has nothing
// to change.
#include <cstring>

#include "gui/commands/redraw.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

enum class ZoomOp {
  Zoom,           // plan views about the centre (map / editor factor), profiles both scales
  MoveX,          // origin x + map
  MoveY,          // origin y + map
  Width,          // profileScaleH x profile
  Height,         // profileScaleV x profile
  Back,           // zoom and origins back to where the picture starts (Home)
  Home,           // the origins back to where the picture starts (Shift+Home)
  VariableScale,  // VectorScale x map for U and V; the profile factor x profile
};

struct ZoomRow {
  int id;
  ZoomOp op;
  double map = 0;     // the Map's factor, or the step of a move
  double editor = 0;  // the editors' factor
  double profile = 0;
};

// The coarse steps are not symmetric (+0.2, -0.18; x1.3 or x1.2, then x0.8):
// a step and its inverse do not return to the start.
constexpr ZoomRow kZoomCommands[] = {
    {32777, ZoomOp::Zoom, 1.3, 1.2, 1.2},     // Enlarge
    {32778, ZoomOp::Zoom, 0.8, 0.8, 0.7},     // Shrink
    {32964, ZoomOp::Zoom, 1.05, 1.05, 1.05},  // FineEnlarge
    {32962, ZoomOp::Zoom, 0.95, 0.95, 0.95},  // FineShrink
    {32781, ZoomOp::MoveY, 0.2},              // Up
    {32782, ZoomOp::MoveY, -0.18},            // Down
    {32784, ZoomOp::MoveX, 0.2},              // Right
    {32783, ZoomOp::MoveX, -0.18},            // Left
    {32957, ZoomOp::MoveY, 0.02},             // FineUp
    {32955, ZoomOp::MoveY, -0.02},            // FineDown
    {32959, ZoomOp::MoveX, 0.02},             // FineRight
    {32956, ZoomOp::MoveX, -0.02},            // FineLeft
    {32779, ZoomOp::Width, 0, 0, 0.7},        // Thin
    {32780, ZoomOp::Width, 0, 0, 1.2},        // Thick
    {32940, ZoomOp::Height, 0, 0, 1.3},       // Higher
    {32941, ZoomOp::Height, 0, 0, 0.7},       // Lower
    {32802, ZoomOp::Back},
    {32932, ZoomOp::Home},
    {32854, ZoomOp::VariableScale, 1.3, 0, 2},    // VariableEnlarge
    {32855, ZoomOp::VariableScale, 0.6, 0, 0.6},  // VariableShrink
};

using Field = double ViewStateRecord::*;

// The fields of a plan view.
struct PlanView {
  int viewType;
  Field zoom, originX, originY;
  bool map;  // the Map enlarges by its own factor
};

constexpr PlanView kPlanViews[] = {
    {ViewMap, &ViewStateRecord::mapZoom, &ViewStateRecord::mapOffsetX, &ViewStateRecord::mapOffsetY, true},
    {ViewGridEditor, &ViewStateRecord::gridEdZoom, &ViewStateRecord::gridEdOffsetX, &ViewStateRecord::gridEdOffsetY,
     false},
    {ViewDischargeEditor, &ViewStateRecord::dischargeEdZoom, &ViewStateRecord::dischargeEdOffsetX,
     &ViewStateRecord::dischargeEdOffsetY, false},
    {ViewRoughnessEditor, &ViewStateRecord::roughnessEdZoom, &ViewStateRecord::roughnessEdOffsetX,
     &ViewStateRecord::roughnessEdOffsetY, false},
};

const PlanView* PlanViewOf(int viewType) {
  for (const PlanView& v : kPlanViews)
    if (v.viewType == viewType) return &v;
  return nullptr;
}

// The point at the middle of the drawing stays in place.
void ZoomAboutCentre(const PlanView& v, double f) {
  ViewStateRecord& s = ViewState;
  s.*v.zoom *= f;
  s.*v.originX = 0.5 - (0.5 - s.*v.originX) * f;
  s.*v.originY = 0.5 - (0.5 - s.*v.originY) * f;
}

void ScaleVariable(const ZoomRow& row) {
  if (ViewVariable == 'U' || ViewVariable == 'V') VectorScale *= row.map;
  // Only the Profile draws curves with these factors.
  if (ViewType != ViewProfile || ViewVariable == 0) return;
  if (const char* at = std::strchr(ProfileVarLetters, ViewVariable))
    ViewState.profileVarScale[at - ProfileVarLetters] *= row.profile;
}

void ChangePlanView(const ZoomRow& row, const PlanView& v) {
  ViewStateRecord& s = ViewState;
  switch (row.op) {
    case ZoomOp::Zoom:
      ZoomAboutCentre(v, v.map ? row.map : row.editor);
      return;
    case ZoomOp::MoveX:
      s.*v.originX += row.map;
      return;
    case ZoomOp::MoveY:
      s.*v.originY += row.map;
      return;
    case ZoomOp::Back:
      // The whole picture as it started: a zoom back alone would leave it
      // where the origins had moved with the zooms, often off the window.
      s.*v.zoom = kStartZoom;
      [[fallthrough]];
    case ZoomOp::Home:
      s.*v.originX = kStartOriginX;
      s.*v.originY = kStartOriginY;
      return;
    case ZoomOp::Width:
    case ZoomOp::Height:
    case ZoomOp::VariableScale:
      return;
  }
}

void ChangeProfileView(const ZoomRow& row) {
  ViewStateRecord& s = ViewState;
  switch (row.op) {
    case ZoomOp::Zoom:
      s.profileScaleH *= row.profile;
      s.profileScaleV *= row.profile;
      return;
    case ZoomOp::MoveX:
      s.profileOffsetX += row.map;
      return;
    case ZoomOp::MoveY:
      s.profileOffsetY += row.map;
      return;
    case ZoomOp::Width:
      s.profileScaleH *= row.profile;
      return;
    case ZoomOp::Height:
      s.profileScaleV *= row.profile;
      return;
    case ZoomOp::Back:
      // Both scales: a section stretched by Higher would otherwise stay
      // stretched off the window.
      s.profileScaleH = kStartZoom;
      s.profileScaleV = 1;
      [[fallthrough]];
    case ZoomOp::Home:
      s.profileOffsetX = kStartOriginX;
      s.profileOffsetY = 0;
      return;
    case ZoomOp::VariableScale:
      return;
  }
}

void RunZoomCommand(const ZoomRow& row) {
  if (row.op == ZoomOp::VariableScale)
    ScaleVariable(row);
  else if (const PlanView* v = PlanViewOf(ViewType))
    ChangePlanView(row, *v);
  else if (IsProfileView(ViewType))
    ChangeProfileView(row);
  Redraw();
}

bool RegisterZoomCommands() {
  for (const ZoomRow& row : kZoomCommands)
    Router().Add(CommandMap::Document, row.id, {[&row] { RunZoomCommand(row); }, nullptr});
  return true;
}

const bool kZoomCommandsRegistered = RegisterZoomCommands();

}  // namespace

}  // namespace telvo
