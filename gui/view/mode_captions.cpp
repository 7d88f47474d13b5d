/*
 * Builds the lines that tell the user which edit mode is on and what a mouse press would do in the
 * current view. EditModeCaptions puts them together: first the mode, with its editor's name when
 * that is another view, then the connect mode, then the effect of a press. The mode line follows
 * EditMode, but the press line follows PressModeIn, so the two may speak of different modes. The
 * texts are worked out from the view state at each call, and nothing here changes that state.
 */
#include "gui/view/mode_captions.h"

#include "gui/draw/plot_text.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

// Modes that are steps of one action share a name: 10 to 13 are the four corners, 22 and 23 the
// two ends of a row of points.
const char* EditModeName(int mode) {
  switch (mode) {
    case 0: return "pick grid points";
    case 1: return "NoMovePoints";
    case 10:
    case 11:
    case 12:
    case 13: return "block corners";
    case 14: return "block corners given";
    case 20: return "remove geodata points";
    case 21: return "add geodata points";
    case 22:
    case 23: return "add 5 geodata points";
    case 24: return "geodata point info";
    case 30: return "surface points";
    case 101: return "side discharge areas";
    case 103: return "surface source cells";
    case 303: return "roughness paint";
    default: return "edit";
  }
}

// Any value other than the first two gives the RoughnessEditor, so a caller must rule out "no
// editor" (0) first, as EditModeCaptions does.
const char* EditorName(int viewType) {
  switch (viewType) {
    case ViewGridEditor: return "GridEditor";
    case ViewDischargeEditor: return "DischargeEditor";
    default: return "RoughnessEditor";
  }
}

namespace {

// Groups are numbered from 1 to 9; any other value counts as no group chosen.
bool GroupChosen() { return ViewModes.dischargeGroup >= 1 && ViewModes.dischargeGroup <= 9; }

// The name of a mode in its own editor, where that editor has no caption of
// its own for it; "" where it has.
std::string OwnModeName(int mode) {
  const int b = ViewModes.brushSize;
  switch (mode) {
    case 10:
    case 11:
    case 12:
    // Mode 10 is corner 1 and mode 13 is corner 4, hence the 9 taken off.
    case 13: return FormatTextBuffer("Mode: block corners, click corner %d of 4 (counter-clockwise)", mode - 9);
    case 14: return "Mode: block corners given";
    case 101:
      return GroupChosen() ? FormatTextBuffer("Mode: side discharge areas, group %d", ViewModes.dischargeGroup)
                           : "Mode: side discharge areas, no group chosen";
    case 103: return FormatTextBuffer("Mode: surface source cells, source %d", ViewModes.surfaceSource);
    case 303:
      // A brush of size b covers b - 1 columns on either side of the middle one: size 1 is 1 x 1,
      // size 3 is 5 x 5. Below 1 there is no brush.
      return b >= 1 ? FormatTextBuffer("Mode: roughness paint, %d x %d columns a press", 2 * b - 1, 2 * b - 1)
                    : "Mode: roughness paint, no brush";
    default: return "";
  }
}

// What a press, and a drag, do in `mode` in its own editor; where the mode
// cannot act now, why.
std::string PressLine(int mode) {
  const bool points = GeodataPointsHeld();
  switch (mode) {
    case 0:
      return ViewModes.connectMode == 1 ? "A press picks a grid point; its release on another ties the two"
                                        : "A press picks a grid point, a drag moves it";
    case 1: return "A press makes the grid point a NoMovePoint (Sector uses the last two)";
    case 10:
    case 11:
    case 12:
    case 13: return "A press gives that corner; a drag moves nothing";
    case 14: return "Size block or Resize block lays the block on them; a press changes nothing";
    case 20:
      return points ? "A press removes the geodata point nearest to it"
                    : "A press removes nothing: no geodata points (View > Geodata points reads them)";
    case 21:
      // Adding needs only the list and not a point in it, unlike modes 20, 22 and 24, which look
      // for an existing point.
      return GeodataListHeld() ? FormatTextBuffer("A press adds a geodata point at level %g m", ViewState.newPointLevel)
                               : "A press adds nothing: no 'geodata' read (View > Geodata points reads it)";
    case 22:
      return points ? "A press picks the first end of five new geodata points"
                    : "A press picks nothing: no geodata points (View > Geodata points reads them)";
    case 23: return "A press picks the second end; five points go between the two";
    case 24:
      return points ? "A press shows the level of the geodata point nearest to it"
                    : "A press shows nothing: no geodata points (View > Geodata points reads them)";
    case 30:
      if (NoSurfacePoints < 1) return "A press places nothing: Set Surfacepoint gives a point first";
      // The point meant is the last one, so its number is the count: with three points, a press
      // acts on point 3. At least one point is certain here, so the waiting flag alone decides
      // between placing and moving.
      return FormatTextBuffer(SurfacePointWaiting() ? "A press places surface point %d; a drag moves nothing"
                                          : "A press moves surface point %d; a drag moves nothing",
                    NoSurfacePoints);
    case 101:
      if (!GroupChosen()) return "A press adds nothing: choose a group (Side discharge > Group no.)";
      if (ViewModes.seriesLength > 0)
        return FormatTextBuffer("A press adds the faces of %d boundary columns from the nearest", ViewModes.seriesLength);
      return "A press adds the faces of the boundary column nearest to it";
    case 103: return "A press adds the top cell nearest to it";
    case 303:
      // Without a brush nothing is painted, whatever the roughness, so this is tested first. The
      // value is held in metres and shown in centimetres.
      if (ViewModes.brushSize < 1) return "A press paints nothing: choose a brush size (Roughness menu)";
      // 0 m, the dialog's first value, is no roughness of the columns' own.
      return ViewState.paintRoughness > 1e-10 ? "A press paints the roughness on the columns under it"
                                              : FormatTextBuffer("A press removes the own roughness of the columns under it (%g cm)",
                                                                 ViewState.paintRoughness * 100);
    default: return "A press or a drag changes nothing";
  }
}

}  // namespace

// The flag alone is not enough: with no surface points there is none to wait for.
bool SurfacePointWaiting() { return ViewModes.surfacePointWaiting != 0 && NoSurfacePoints >= 1; }

// The lines are returned in the order they are to be read. The result is empty only for the plain
// pick in the GridEditor.
std::vector<std::string> EditModeCaptions(int viewType) {
  std::vector<std::string> lines;
  const int mode = EditMode, editor = EditorOfMode(mode);
  const bool connect = ViewModes.connectMode == 1;
  // An editor of 0 belongs to no view, so such a mode gets no line of its own here.
  if (editor != 0 && editor != viewType) {
    lines.push_back(FormatTextBuffer("Mode: %s, in the %s", EditModeName(mode), EditorName(editor)));
  } else if (editor == viewType) {
    const std::string name = OwnModeName(mode);
    if (!name.empty()) lines.push_back(name);
  }
  // The GridEditor names the connect mode with its count ("Connect Points
  // Mode: 2").
  if (connect && viewType != ViewGridEditor) lines.emplace_back("Mode: connect points, in the GridEditor");
  // The plain pick of the GridEditor needs no word.
  const bool plain = viewType == ViewGridEditor && mode == 0 && !connect;
  // With connect mode on, mode 0 is not plain, so its press line about tying two points is still
  // given.
  if (plain) return lines;
  const int press = PressModeIn(viewType);
  lines.push_back(press == kNoPress ? "Here a press or a drag changes nothing" : PressLine(press));
  // Another mode of the GridEditor takes its presses.
  if (connect && viewType == ViewGridEditor && press != 0 && EditorOfMode(press) == ViewGridEditor)
    lines.push_back(FormatTextBuffer("Connect points waits: a press here is the %s mode's", EditModeName(press)));
  // The waiting line above is added only when the press goes to a GridEditor mode other than 0,
  // since mode 0 is the one whose press ties points.
  return lines;
}

// All three coordinate arrays must have elements; the count of points is not looked at.
bool GeodataListHeld() { return !GeoX.empty() && !GeoY.empty() && !GeoZ.empty(); }

// The arrays can have elements while NoGeodata is 0; then the list is held but there is no point
// to pick or remove.
bool GeodataPointsHeld() { return GeodataListHeld() && NoGeodata > 0; }

}  // namespace telvo
