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
#include <sstream>
#include <string>
#include <vector>

#include "gui/plots/column_walk.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/dialog_steps.h"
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

bool Unsaved() { return TheDesktop.frame->isWindowModified(); }

ModalStep Answer(std::vector<std::pair<int, QString>> typed, int button = 1) {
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
      const char* caption;
    };
    const Case cases[] = {
        {"surface source cells in the GridEditor", 103, ViewGridEditor, true,
         "Mode: surface source cells, in the DischargeEditor; a press here picks a grid point"},
        {"side discharge areas in the GridEditor", 101, ViewGridEditor, true,
         "Mode: side discharge areas, in the DischargeEditor; a press here picks a grid point"},
        {"roughness paint in the GridEditor", 303, ViewGridEditor, true,
         "Mode: roughness paint, in the RoughnessEditor; a press here picks a grid point"},
        {"roughness paint in the DischargeEditor", 303, ViewDischargeEditor, false,
         "Mode: roughness paint, in the RoughnessEditor; a press here changes nothing"},
        {"surface source cells in the RoughnessEditor", 103, ViewRoughnessEditor, false,
         "Mode: surface source cells, in the DischargeEditor; a press here changes nothing"},
        {"NoMovePoints in the DischargeEditor", 1, ViewDischargeEditor, false,
         "Mode: NoMovePoints, in the GridEditor; a press here changes nothing"},
        {"block corners in the RoughnessEditor", 10, ViewRoughnessEditor, false,
         "Mode: block corners, in the GridEditor; a press here changes nothing"},
        {"add geodata points in the DischargeEditor", 21, ViewDischargeEditor, false,
         "Mode: add geodata points, in the GridEditor; a press here changes nothing"},
        {"the grid pick in the RoughnessEditor", 0, ViewRoughnessEditor, false,
         "Mode: pick grid points, in the GridEditor; a press here changes nothing"},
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
      const std::string caption = TextAtWindow(drawn, {10, 110});
      std::string wrong;
      if (!(EditsNow() == before)) wrong += " the case changed;";
      if (Unsaved()) wrong += " the title has its '*';";
      if (EditMode != c.mode) wrong += " the mode changed;";
      if (c.picks ? !picked : !untouched) wrong += " pick " + std::to_string(ViewModes.pickI) + "," + std::to_string(ViewModes.pickJ) + ";";
      if (c.picks && TextAtWindow(drawn, {10, 80}) != "Hit 4 2 ") wrong += " no Hit caption;";
      if (caption != c.caption) wrong += " caption \"" + caption + "\";";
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
    CHILD_EXPECT(TextAtWindow(RepaintRecorded(), {10, 110}) == "Mode: block corners, click corner 1 of 4 (counter-clockwise)");
    Click({100, 500});
    CHILD_EXPECT(TextAtWindow(RepaintRecorded(), {10, 110}) == "Mode: block corners, click corner 2 of 4 (counter-clockwise)");
    EditMode = 0;
    Router().Run(32793);
    CHILD_EXPECT(TextAtWindow(RepaintRecorded(), {10, 110}) == "Mode: block corners, click corner 1 of 4 (counter-clockwise)");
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
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32848); }, {Answer({{1012, "10"}}, 2)}) == 1);
    CHILD_EXPECT(EditMode == 0 && SurfSources[0].Discharge == 0);
    ShowView(ViewGridEditor);
    Click(GridPointClient(26, 3));
    CHILD_EXPECT(SurfSources[0].NoCells == cells && !Unsaved());
    CHILD_EXPECT(ViewModes.pointPicked == 1 && ViewModes.pickI == 26 && ViewModes.pickJ == 3);
    CHILD_EXPECT(TextAtWindow(RepaintRecorded(), {10, 80}) == "Hit 26 3 ");

    ViewModes.pointPicked = ViewModes.pickI = ViewModes.pickJ = 0;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32949); }, {Answer({{1046, "50"}})}) == 1);
    CHILD_EXPECT(EditMode == 303 && ViewState.paintRoughness == 0.5);
    ShowView(ViewRoughnessEditor);
    // The centre of column (10, 4): painted, shown in the caption, not picked.
    const QPoint centre = GridPointClient(10, 4) + QPoint(-6, 6);
    Click(centre);
    CHILD_EXPECT(RoughnessOf(10, 4) == 0.5 && Unsaved());
    CHILD_EXPECT(TextAtWindow(RepaintRecorded(), {10, 30}) == "Cells: (10,4)          ");
    CHILD_EXPECT(ViewModes.pointPicked == 0 && ViewModes.pickI == 0 && ViewModes.pickJ == 0);
    std::vector<std::string> said = WarningsOf([] { Router().Run(32801); });
    CHILD_EXPECT(said.size() == 1 && said[0].rfind("Give coordinates: no grid point picked", 0) == 0);

    const double r43 = RoughnessOf(4, 3), r42 = RoughnessOf(4, 2);
    CHILD_EXPECT(r43 != 0.5 && r42 != 0.5);
    ShowView(ViewGridEditor);
    Click(GridPointClient(4, 2));
    CHILD_EXPECT(RoughnessOf(4, 3) == r43 && RoughnessOf(4, 2) == r42);
    CHILD_EXPECT(ViewModes.pointPicked == 1 && ViewModes.pickI == 4 && ViewModes.pickJ == 2);
    CHILD_EXPECT(TextAtWindow(RepaintRecorded(), {10, 80}) == "Hit 4 2 ");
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
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32848); }, {Answer({{1013, "1"}, {1012, "10"}})}) == 1);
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
      const char* status;  // the status line's reason; null: none
    };
    const Case cases[] = {
        {"cross-section 10", 32885, {{1008, "10"}, {1011, "2"}}, 1, {10, 0, 2, 2, 1}, nullptr},
        {"long. profile 4", 32886, {{1009, "4"}, {1012, "3"}}, 2, {0, 4, 3, 1, 3}, nullptr},
        {"point I without its point", 32909, {{1011, "5"}}, 2, {0, 4, 3, 1, 3},
         "No attraction stored: it needs a cross-section number from 1 (a grid line)"},
        {"point J on line 7 only", 32933, {{1008, "7"}}, 2, {0, 4, 3, 1, 3},
         "No attraction stored: it needs a longitudinal line number from 1 (a grid line)"},
    };
    for (const Case& c : cases) {
      SetMessageText("%s", "");
      const int steps = RunModalSteps([&c] { Router().Run(c.id); }, {Answer(c.typed)});
      const Attraction& a = Attractions[NoAttractions < 1 ? 1 : NoAttractions];
      const bool stored = NoAttractions == c.records && a.i == c.last.i && a.j == c.last.j &&
                          a.type == c.last.type && a.coef1 == c.last.coef1 && a.coef2 == c.last.coef2;
      const std::string status = GetMessageText();
      if (steps != 1 || !stored || status != (c.status ? c.status : ""))
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": " + std::to_string(NoAttractions) + " records, status \"" + status + "\"");
    }
    // The cross-section goes to control.new as its "W 7".
    RunAnsweringModals([] { Router().Run(32824); });
    const std::string control = FileText("control.new");
    CHILD_EXPECT(control.find("W 7 2 10 0 ") != std::string::npos);
    CHILD_EXPECT(control.find("W 7 3 0 4 ") != std::string::npos);
  });
}
