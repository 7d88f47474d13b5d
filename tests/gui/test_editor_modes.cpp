// The edit modes across the editors, on the channel ("F 90 1", so that the
// RoughnessEditor works) at 800 x 600: a press acts in a mode only in the
// editor that draws what the mode edits, elsewhere it does that editor's
// plain action and the editor's caption names the mode armed; Cancel arms
// no mode; the surface-source dialog shows the record it stores; the
// coordinates and attractions say why they store nothing.  The channel's
// grid point (i, j) lies at (2(i - 1), 2(j - 1)) m, at 600 / 98 pixels per
// metre in every editor.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/draw/scale_bar.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/discharge_editor_plot.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/plots/roughness_editor_plot.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/editor_captions.h"
#include "support/grid_editor_case.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The client point of grid point (i, j) in any of the three editors.
QPoint GridPointClient(int i, int j) {
  const double s = 600 / (98 + 1e-5);
  return {static_cast<int>(2 * (i - 1) * s), 600 - static_cast<int>(2 * (j - 1) * s)};
}

void Click(QPoint at) {
  PressAt(at.x(), at.y());
  ReleaseAt(at.x(), at.y());
}

double RoughnessOf(int i, int j) { return Broughness[Ccolumn[ViewColumnBottom(i, j)]]; }

// What a press in a foreign mode could have changed.
struct Edits {
  int noMovePoints, sourceCells, groupFaces, geodata;
  double corner, roughness43, roughness42;
  bool operator==(const Edits&) const = default;
};
Edits EditsNow() {
  return {NoMovePointCount, SurfSources[0].NoCells, DischargeGroups[1].NoSurfaces, NoGeodata,
          ViewState.blockCorners[EditMode >= 10 && EditMode <= 13 ? EditMode - 10 : 0][0], RoughnessOf(4, 3),
          RoughnessOf(4, 2)};
}

bool FrameUnsaved() { return TheDesktop.frame->isWindowModified(); }

ModalStep AnswerModes(std::vector<std::pair<int, QString>> typed, int button = 1) {
  return [typed, button](QWidget* dialog) {
    for (const auto& [id, text] : typed) Type(dialog, id, text);
    Press(dialog, button);
  };
}

std::string FileText(const std::string& name) {
  std::ifstream in(name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

// (mode armed, editor shown): a press at grid point (4, 2) changes nothing
// of the case; in the GridEditor it picks the point, elsewhere it picks
// nothing; the caption names the mode and what the press did.
TEST(EditorModes, APressActsOnlyInTheEditorOfItsMode) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewText);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    ViewModes.dischargeGroup = 1;
    ViewState.paintRoughness = 0.5;
    struct Case {
      const char* name;
      int mode, view;
      bool picks;
      const char* caption;  // the mode's line; the press line follows
    };
    constexpr const char* kPicks = "A press picks a grid point, a drag moves it";
    constexpr const char* kNothing = "Here a press or a drag changes nothing";
    const Case cases[] = {
        {"surface source cells in the GridEditor", 103, ViewGridEditor, true,
         "Mode: surface source cells, in the DischargeEditor"},
        {"side discharge areas in the GridEditor", 101, ViewGridEditor, true,
         "Mode: side discharge areas, in the DischargeEditor"},
        {"roughness paint in the GridEditor", 303, ViewGridEditor, true, "Mode: roughness paint, in the RoughnessEditor"},
        {"roughness paint in the DischargeEditor", 303, ViewDischargeEditor, false,
         "Mode: roughness paint, in the RoughnessEditor"},
        {"surface source cells in the RoughnessEditor", 103, ViewRoughnessEditor, false,
         "Mode: surface source cells, in the DischargeEditor"},
        {"NoMovePoints in the DischargeEditor", 1, ViewDischargeEditor, false, "Mode: NoMovePoints, in the GridEditor"},
        {"block corners in the RoughnessEditor", 10, ViewRoughnessEditor, false, "Mode: block corners, in the GridEditor"},
        {"add geodata points in the DischargeEditor", 21, ViewDischargeEditor, false,
         "Mode: add geodata points, in the GridEditor"},
        {"the grid pick in the RoughnessEditor", 0, ViewRoughnessEditor, false, "Mode: pick grid points, in the GridEditor"},
    };
    for (const Case& c : cases) {
      EditMode = c.mode;
      ViewModes.pointPicked = ViewModes.pickI = ViewModes.pickJ = 0;
      ShowView(c.view);
      const Edits before = EditsNow();
      Click(GridPointClient(4, 2));
      const bool picked = ViewModes.pointPicked == 1 && ViewModes.pickI == 4 && ViewModes.pickJ == 2;
      const bool untouched = ViewModes.pointPicked == 0 && ViewModes.pickI == 0;
      const std::vector<DrawCall> drawn = RepaintRecorded();
      std::string wrong;
      if (!(EditsNow() == before)) wrong += " the case changed;";
      if (FrameUnsaved()) wrong += " the title has its '*';";
      if (EditMode != c.mode) wrong += " the mode changed;";
      if (c.picks ? !picked : !untouched) wrong += " pick " + std::to_string(ViewModes.pickI) + "," + std::to_string(ViewModes.pickJ) + ";";
      if (c.picks && !Captioned(drawn, "Hit 4 2 ")) wrong += " no Hit caption;";
      if (!Captioned(drawn, c.caption) || !Captioned(drawn, c.picks ? kPicks : kNothing))
        wrong += " captions:" + CaptionList(drawn);
      if (!wrong.empty()) ChildFail(__FILE__, __LINE__, std::string(c.name) + ":" + wrong);
    }
  });
}

// Resize block without the corners arms the corner mode: the GridEditor
// says so, and which corner comes next, as after Add block.
TEST(EditorModes, TheCornerModeIsNamed) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewGridEditor);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32795); }).size() == 1 && EditMode == 10);
    CHILD_EXPECT(Captioned(RepaintRecorded(), "Mode: block corners, click corner 1 of 4 (counter-clockwise)"));
    Click({100, 500});
    CHILD_EXPECT(Captioned(RepaintRecorded(), "Mode: block corners, click corner 2 of 4 (counter-clockwise)"));
    EditMode = 0;
    Router().Run(32793);
    CHILD_EXPECT(Captioned(RepaintRecorded(), "Mode: block corners, click corner 1 of 4 (counter-clockwise)"));
  });
}

// Two sequences as a user met them.  (a) Surface source > Values, Cancel, then a
// pick in the GridEditor: Cancel armed no mode, the pick adds no cell.
// (b) Roughness > Set 50 cm and a paint, then a pick at (6 m, 2 m): the
// pick paints nothing, and the column painted was never the picked point,
// so Give coordinates asks for one rather than offering it.
TEST(EditorModes, CancelArmsNothingAndThePaintIsNoPick) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    const int cells = SurfSources[0].NoCells;
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32848); }, {AnswerModes({{1012, "10"}}, 2)}) == 1);
    CHILD_EXPECT(EditMode == 0 && SurfSources[0].Discharge == 0);
    ShowView(ViewGridEditor);
    Click(GridPointClient(26, 3));
    CHILD_EXPECT(SurfSources[0].NoCells == cells && !FrameUnsaved());
    CHILD_EXPECT(ViewModes.pointPicked == 1 && ViewModes.pickI == 26 && ViewModes.pickJ == 3);
    CHILD_EXPECT(Captioned(RepaintRecorded(), "Hit 26 3 "));

    ViewModes.pointPicked = ViewModes.pickI = ViewModes.pickJ = 0;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32949); }, {AnswerModes({{1046, "50"}})}) == 1);
    CHILD_EXPECT(EditMode == 303 && ViewState.paintRoughness == 0.5);
    ShowView(ViewRoughnessEditor);
    // The centre of column (10, 4): painted, shown in the caption, not picked.
    const QPoint centre = GridPointClient(10, 4) + QPoint(-6, 6);
    Click(centre);
    CHILD_EXPECT(RoughnessOf(10, 4) == 0.5 && FrameUnsaved());
    CHILD_EXPECT(Captioned(RepaintRecorded(), "Cells: (10,4)          "));
    CHILD_EXPECT(ViewModes.pointPicked == 0 && ViewModes.pickI == 0 && ViewModes.pickJ == 0);
    std::vector<std::string> said = WarningsOf([] { Router().Run(32801); });
    CHILD_EXPECT(said.size() == 1 && said[0].rfind("Give coordinates: no grid point picked", 0) == 0);

    const double r43 = RoughnessOf(4, 3), r42 = RoughnessOf(4, 2);
    CHILD_EXPECT(r43 != 0.5 && r42 != 0.5);
    ShowView(ViewGridEditor);
    Click(GridPointClient(4, 2));
    CHILD_EXPECT(RoughnessOf(4, 3) == r43 && RoughnessOf(4, 2) == r42);
    CHILD_EXPECT(ViewModes.pointPicked == 1 && ViewModes.pickI == 4 && ViewModes.pickJ == 2);
    CHILD_EXPECT(Captioned(RepaintRecorded(), "Hit 4 2 "));
  });
}

// Surface source > Values shows the record it edits and what it holds, so
// that OK keeps what was not typed; the unstruc file holds it.
TEST(EditorModes, SurfaceSourceValuesShowWhatIsStored) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    SurfSources[0].NoCells = 0;
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32848); }, {AnswerModes({{1013, "1"}, {1012, "10"}})}) == 1);
    CHILD_EXPECT(SurfSources[0].Component == 1 && SurfSources[0].Discharge == 10 && EditMode == 103);
    QString component, discharge;
    bool named = false;
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32848); }, {[&](QWidget* dialog) {
                                 component = Shown(dialog, 1013);
                                 discharge = Shown(dialog, 1012);
                                 for (const QLabel* l : dialog->findChildren<QLabel*>())
                                   named = named || l->text() == "Surface source no. 0, 0 cells";
                                 Type(dialog, 1013, "2");
                                 Press(dialog, 1);
                               }}) == 1);
    CHILD_EXPECT(component == "1" && discharge == "10" && named);
    CHILD_EXPECT(SurfSources[0].Component == 2 && SurfSources[0].Discharge == 10);
    RunAnsweringModals([] { Router().Run(32775); });
    CHILD_EXPECT(FileText("unstruc").find("\n2 0 10.000000 \n") != std::string::npos);
  });
}

// OK with no point picked: Give coordinates asks for the point before it
// takes any value; an attraction acts on the lines its fields name, and
// says in the status line why it stores nothing when they name none.
TEST(EditorModes, NoTypedValueIsDroppedWithoutAWord) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewGridEditor);
    NoAttractions = 0;
    ViewModes.pointPicked = ViewModes.pickI = ViewModes.pickJ = 0;
    const double x = GridX[5][3];
    std::vector<ModalSeen> seen = RunAnsweringModals([] { Router().Run(32801); });
    CHILD_EXPECT(seen.size() == 1 && seen[0].className == "telvo::Cwarning");
    CHILD_EXPECT(GetMessageText().rfind("Give coordinates: no grid point picked", 0) == 0 && GridX[5][3] == x);

    struct Case {
      const char* name;
      int id;
      std::vector<std::pair<int, QString>> typed;
      int records;  // after OK
      Attraction last;
      const char* status;  // what the status line says
    };
    const Case cases[] = {
        {"cross-section 10", 32885, {{1008, "10"}, {1011, "2"}}, 1, {10, 0, 2, 2, 1},
         "Attraction 1 stored: cross-section 10, coefficients 2 and 1"},
        {"long. profile 4", 32886, {{1009, "4"}, {1012, "3"}}, 2, {0, 4, 3, 1, 3},
         "Attraction 2 stored: long. profile 4, coefficients 1 and 3"},
        {"point I without its point", 32909, {{1011, "5"}}, 2, {0, 4, 3, 1, 3},
         "No attraction stored: it needs a cross-section number from 1 (a grid line)"},
        {"point J on line 7 only", 32933, {{1008, "7"}}, 2, {0, 4, 3, 1, 3},
         "No attraction stored: it needs a longitudinal line number from 1 (a grid line)"},
    };
    for (const Case& c : cases) {
      SetMessageText("%s", "");
      const int steps = RunModalSteps([&c] { Router().Run(c.id); }, {AnswerModes(c.typed)});
      const Attraction& a = Attractions[NoAttractions < 1 ? 1 : NoAttractions];
      const bool stored = NoAttractions == c.records && a.i == c.last.i && a.j == c.last.j &&
                          a.type == c.last.type && a.coef1 == c.last.coef1 && a.coef2 == c.last.coef2;
      const std::string status = GetMessageText();
      if (steps != 1 || !stored || status != c.status)
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": " + std::to_string(NoAttractions) + " records, status \"" + status + "\"");
    }
    // The cross-section goes to control.new as its "W 7".
    RunAnsweringModals([] { Router().Run(32824); });
    const std::string control = FileText("control.new");
    CHILD_EXPECT(control.find("W 7 2 10 0 ") != std::string::npos);
    CHILD_EXPECT(control.find("W 7 3 0 4 ") != std::string::npos);
  });
}

namespace {

// The window points of the channel's grid points in `viewType`'s editor, by
// the mapping of its last drawing.
std::vector<Point> GridPointsIn(int viewType) {
  std::vector<Point> points;
  for (int i = 1; i <= 51; ++i)
    for (int j = 1; j <= 6; ++j) {
      const double x = GridX[i][j], y = GridY[i][j];
      points.push_back(viewType == ViewGridEditor        ? EditorWorldToWindow(x, y)
                       : viewType == ViewDischargeEditor ? DischargeEditorToWindow(x, y)
                                                         : RoughnessEditorToWindow(x, y));
    }
  return points;
}

// The length in pixels of the GridEditor's scale bar; none elsewhere.
int BarLength(int viewType) {
  if (viewType != ViewGridEditor) return -1;
  const double s = ViewState.pixelScale;
  return static_cast<int>(s * ScaleBarLength(600, s));
}

std::string ModesStatusLine() { return TheDesktop.frame->StatusLine().toStdString(); }

}  // namespace

// Every mode a menu arms is named in each editor's captions with what a
// press and a drag do there, or why it cannot act; the captions stand
// together where they cover no grid point of the channel (which lies along
// the bottom of the window), over neither each other nor the scale bar.
TEST(EditorModes, EveryArmedModeIsNamedAndItsCaptionsCoverNoGridPoint) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewText);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    const auto level = [](int id) { RunModalSteps([id] { Router().Run(id); }, {AnswerModes({{1005, "2.5"}})}); };
    struct Case {
      const char* name;
      std::function<void()> arm;  // from no mode armed, nothing picked
      int view;
      std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"connect points over the side-discharge areas",
         [] {
           Router().Run(32838);
           Router().Run(32798);
         },
         ViewGridEditor,
         {"Mode: side discharge areas, in the DischargeEditor",
          "A press picks a grid point; its release on another ties the two", "Connect Points Mode: 0"}},
        {"the same in the DischargeEditor",
         [] {
           Router().Run(32838);
           Router().Run(32798);
         },
         ViewDischargeEditor,
         {"Mode: side discharge areas, no group chosen", "Mode: connect points, in the GridEditor",
          "A press adds nothing: choose a group (Side discharge > Group no.)"}},
        {"connect points in the RoughnessEditor", [] { Router().Run(32798); }, ViewRoughnessEditor,
         {"Mode: pick grid points, in the GridEditor", "Mode: connect points, in the GridEditor",
          "Here a press or a drag changes nothing"}},
        {"NoMovePoints beside connect points",
         [] {
           Router().Run(32798);
           Router().Run(32776);
         },
         ViewGridEditor,
         {"A press makes the grid point a NoMovePoint (Sector uses the last two)", "NoMovePoint Mode: 0",
          "Connect points waits: a press here is the NoMovePoints mode's", "Connect Points Mode: 0"}},
        {"a surface point to place", [level] { level(32981); }, ViewGridEditor,
         {"A press places surface point 1; a drag moves nothing", "Surface points mode: 1 points "}},
        {"add geodata points without geodata", [level] { level(32907); }, ViewGridEditor,
         {"A press adds nothing: no 'geodata' read (View > Geodata points reads it)", "Add Geodata Points Mode 0"}},
        {"remove geodata points without geodata", [] { WarningsOf([] { Router().Run(32906); }); }, ViewGridEditor,
         {"A press removes nothing: no geodata points (View > Geodata points reads them)",
          "Remove Geodata Points Mode 0"}},
        {"block corners", [] { Router().Run(32793); }, ViewGridEditor,
         {"Mode: block corners, click corner 1 of 4 (counter-clockwise)",
          "A press gives that corner; a drag moves nothing"}},
        {"roughness paint in its editor",
         [] { RunModalSteps([] { Router().Run(32949); }, {AnswerModes({{1046, "5"}})}); }, ViewRoughnessEditor,
         {"Mode: roughness paint, 1 x 1 columns a press", "A press paints the roughness on the columns under it",
          "Roughness: 5.000000 cm "}},
    };
    for (const Case& c : cases) {
      EditMode = 0;
      ViewModes.connectMode = 0;
      NoSurfacePoints = 0;
      ViewModes.pointPicked = ViewModes.pickI = ViewModes.pickJ = 0;
      c.arm();
      ShowView(c.view);
      const std::vector<DrawCall> drawn = RepaintRecorded();
      std::string wrong;
      for (const std::string& caption : c.captions)
        if (!Captioned(drawn, caption)) wrong += " no \"" + caption + "\";";
      const std::string fault = CaptionLayoutFault(drawn, GridPointsIn(c.view), BarLength(c.view));
      if (!fault.empty()) wrong += " " + fault + ";";
      if (!wrong.empty()) ChildFail(__FILE__, __LINE__, std::string(c.name) + ":" + wrong + CaptionList(drawn));
    }
  });
}

// A mode that cannot act says so where the press lands; a point Set
// Surfacepoint added has no place before the press that gives it one, and
// is not drawn at the origin meanwhile.
TEST(EditorModes, APressThatCannotActSaysWhy) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewGridEditor);
    RunModalSteps([] { Router().Run(32907); }, {AnswerModes({{1005, "2.5"}})});
    CHILD_EXPECT(EditMode == 21);
    Click({300, 300});
    CHILD_EXPECT(ModesStatusLine() == "No geodata read: View > Geodata points reads 'geodata'; the press changed nothing");

    RunModalSteps([] { Router().Run(32981); }, {AnswerModes({{1005, "1.5"}})});
    CHILD_EXPECT(EditMode == 30 && NoSurfacePoints == 1);
    const auto greenSquares = [](const std::vector<DrawCall>& drawn) {
      int n = 0;
      for (const DrawCall& c : drawn) n += c.op == DrawOp::Polygon && c.pen.colour == Rgb{0, 255, 0};
      return n;
    };
    CHILD_EXPECT(greenSquares(RepaintRecorded()) == 0);
    // Generate > Surface does not take a point without a place.
    std::vector<std::string> said = WarningsOf([] { Router().Run(32983); });
    CHILD_EXPECT(said.size() == 1 && said[0].rfind("Surface: surface point 1 has no place yet", 0) == 0);
    Click({300, 300});
    const std::vector<DrawCall> drawn = RepaintRecorded();
    CHILD_EXPECT(greenSquares(drawn) == 1 && Captioned(drawn, "A press moves surface point 1; a drag moves nothing"));
  });
}

// Set NoMovePoints mode arms its mode from the plain pick and ends any
// other: the status line says which it did.
TEST(EditorModes, SetNoMovePointsModeSaysWhatItDid) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewGridEditor);
    struct Case {
      int before, after;
      const char* status;
    };
    const Case cases[] = {
        {0, 1, "NoMovePoints mode: a press in the GridEditor makes the grid point under it a NoMovePoint"},
        {1, 0, "NoMovePoints mode ended: a press in the GridEditor picks a grid point"},
        {10, 0, "Set NoMovePoints mode ended the block corners mode: choose it again to set NoMovePoints"},
        {303, 0, "Set NoMovePoints mode ended the roughness paint mode: choose it again to set NoMovePoints"},
    };
    for (const Case& c : cases) {
      EditMode = c.before;
      Router().Run(32776);
      if (EditMode != c.after || ModesStatusLine() != c.status)
        ChildFail(__FILE__, __LINE__, "from " + std::to_string(c.before) + ": mode " + std::to_string(EditMode) +
                                          ", \"" + ModesStatusLine() + "\"");
    }
  });
}

// A press that hits no grid point in the Text view or the Map leaves the
// pick standing (Give coordinates still moves it): the GridEditor shows it.
TEST(EditorModes, ThePickStandsWhileAPressHitsNothing) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewGridEditor);
    Click(GridPointClient(4, 2));
    CHILD_EXPECT(ViewModes.pickI == 4 && ViewModes.pickJ == 2);
    for (int view : {ViewText, ViewMap}) {
      ShowView(view);
      Click({700, 100});
      ShowView(ViewGridEditor);
      if (!Captioned(RepaintRecorded(), "Hit 4 2 ")) ChildFail(__FILE__, __LINE__, "after view " + std::to_string(view));
    }
    CHILD_EXPECT(ViewModes.pickI == 4 && ViewModes.pickJ == 2);
  });
}

// The GridEditor's scale bar and the level labels of the surface points
// stand where they cover no grid point: the bar in the first corner the grid
// leaves free (the channel lies along the bottom of the window at the start,
// over the lower left corner, where the bar stood), a label beside its point
// on the side away from the grid, within the window.
TEST(EditorModes, TheScaleBarAndTheLevelLabelsCoverNoGridPoint) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewGridEditor);
    // Surface points at the middle of the channel's north bank, on its east
    // end and at its south-east corner.
    EditMode = 30;
    NoSurfacePoints = 3;
    SurfacePoints[1] = {50, 10, 1.25};
    SurfacePoints[2] = {100, 4, 1.5};
    SurfacePoints[3] = {100, 0, 1.75};
    ViewModes.surfacePointWaiting = 0;
    struct Case {
      const char* name;
      double zoom, offsetX, offsetY;
      bool labels;  // all three points in the window, each with a free side
    };
    const Case cases[] = {
        {"the channel along the bottom", 1, 0, 0, true},
        {"moved to the top", 1, 0, 0.88, false},
        {"moved into the middle", 1, 0.1, 0.45, false},
        {"zoomed over the bottom half", 5, 0, 0, false},
        {"zoomed over the top half", 5, -0.2, 0.45, false},
    };
    for (const Case& c : cases) {
      ViewState.gridEdZoom = c.zoom;
      ViewState.gridEdOffsetX = c.offsetX;
      ViewState.gridEdOffsetY = c.offsetY;
      const std::vector<DrawCall> drawn = RepaintRecorded();
      const std::vector<Point> points = GridPointsIn(ViewGridEditor);
      std::vector<TextBox> boxes = ScaleBarBoxes(drawn, BarLength(ViewGridEditor));
      std::string wrong = boxes.empty() ? " no scale bar;" : "";
      int labels = 0;
      for (const TextAt& t : TextsOf(drawn))
        if (c.labels && t.text.size() > 3 && t.text[0] == ' ' && EndsWith(t.text, " m ")) {
          ++labels;
          const TextBox box = BoxOf(t);
          if (box.left < 0 || box.right > 800 || box.top < 0 || box.bottom > 600)
            wrong += " \"" + t.text + "\" leaves the window;";
          boxes.push_back(box);
        }
      if (c.labels && labels != 3) wrong += " level labels: " + std::to_string(labels) + ";";
      for (const TextBox& b : boxes)
        for (Point p : points)
          if (b.Holds({p.x, 600 - p.y})) {
            wrong += " \"" + b.text + "\" covers the grid point at window (" + std::to_string(p.x) + "," +
                     std::to_string(p.y) + ");";
            break;
          }
      if (!wrong.empty()) ChildFail(__FILE__, __LINE__, std::string(c.name) + ":" + wrong);
    }
  });
}
