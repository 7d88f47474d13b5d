// The discharge editor on the channel at 800 x 600: its plot (columns,
// group faces by kind and current group, surface-source crosses, edge
// labels, captions, its own zoom) and the presses and commands that add and
// remove discharge areas and surface-source cells, with their refusals.
// The channel's grid point (i, j) lies at (2(i - 1), 2(j - 1)) m; the
// editor's scale is 600 / 98 pixels per metre.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "grid/interpolate_boundary.h"
#include "gui/editors/discharge_areas.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/discharge_editor_plot.h"
#include "gui/plots/editor_captions.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/repeated_entries.h"
#include "model/runstate.h"
#include "support/dialog_steps.h"
#include "support/editor_captions.h"
#include "support/grid_editor_case.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr const char* kDischargeEditorBusy = "A computation is running; try again when it has finished";

int Polygons(const std::vector<DrawCall>& calls) {
  int n = 0;
  for (const DrawCall& c : calls) n += c.op == DrawOp::Polygon;
  return n;
}

int LinesIn(const std::vector<DrawCall>& calls, Rgb colour) {
  int n = 0;
  for (const LineSeg& l : WindowLinesOf(calls)) n += l.pen.colour == colour && l.pen.width == 2;
  return n;
}

std::vector<std::string> Labels(const std::vector<DrawCall>& calls) {
  std::vector<std::string> out;
  for (const TextAt& t : TextsOf(calls))
    if (!t.text.empty() && t.text[0] == '[') out.push_back(t.text);
  return out;
}

void Key(Qt::Key key) { QTest::keyClick(TheDesktop.view, key); }

}  // namespace

TEST(DischargeEditor, PlotOfTheChannel) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ViewModes.dischargeGroup = 1;
    std::vector<DrawCall> drawn = ShowView(ViewDischargeEditor);
    CHILD_EXPECT(std::fabs(ViewState.pixelScale - 600 / (98 + 1e-5)) < 1e-9);
    CHILD_EXPECT(Polygons(drawn) == 250);
    CHILD_EXPECT(DischargeGroups[1].NoSurfaces == 50 && DischargeGroups[2].NoSurfaces == 50);
    CHILD_EXPECT(LinesIn(drawn, kBlue) == 50 && LinesIn(drawn, kCyan) == 50);
    CHILD_EXPECT(LinesIn(drawn, kMagenta) == 0 && LinesIn(drawn, kGreen) == 0);
    CHILD_EXPECT(Labels(drawn).empty());

    // Another current group changes the pens only.
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32841); }, {}) == 0);
    CHILD_EXPECT(ViewModes.dischargeGroup == 2);
    drawn = RepaintRecorded();
    CHILD_EXPECT(LinesIn(drawn, kMagenta) == 50 && LinesIn(drawn, kGreen) == 50 && Polygons(drawn) == 250);
    CHILD_EXPECT(LinesIn(drawn, kBlue) == 0 && LinesIn(drawn, kCyan) == 0);

    // Edge labels every 10th line where the column has cells.
    ViewModes.legendMode = 1;
    const std::vector<std::string> want = {"[2,1] ",  "[12,1] ", "[22,1] ", "[32,1] ", "[42,1] ", "[2,6] ",
                                           "[12,6] ", "[22,6] ", "[32,6] ", "[42,6] ", "[1,2] ",  "[51,2] "};
    CHILD_EXPECT(Labels(RepaintRecorded()) == want);
    ViewModes.legendMode = 0;

    // Mode 101 before any press: face 0 in both captions.
    EditMode = 101;
    ViewModes.dischargeEdFace = 0;
    drawn = RepaintRecorded();
    CHILD_EXPECT(Captioned(drawn, "Surf:      0 Group: 2 No:     50"));
    CHILD_EXPECT(Captioned(drawn, "Add mode,      0"));

    // A face of area 1e-15 is left out; a group of another kind keeps the
    // pen of the face drawn before; surface-source cells get red crosses.
    DischargeGroup& g3 = DischargeGroups[3];
    g3.Inflow = 7;
    g3.NoSurfaces = 2;
    g3.Surfaces[0] = DischargeGroups[1].Surfaces[0];
    g3.Surfaces[1] = DischargeGroups[1].Surfaces[1];
    Fareas[g3.Surfaces[1]] = 1e-15;
    SurfSources[0].NoCells = 2;
    SurfSources[0].Cells[1] = 10;
    SurfSources[0].Cells[2] = 20;
    EditMode = 103;
    drawn = RepaintRecorded();
    CHILD_EXPECT(LinesIn(drawn, kGreen) == 51 && LinesIn(drawn, kMagenta) == 49);
    CHILD_EXPECT(LinesIn(drawn, kRed) == 4);
    CHILD_EXPECT(Captioned(drawn, "Surface, Group:      0, No:   2, Surf:     20 "));

    // Only the editor's own zoom changes its scale.
    ViewState.gridEdZoom = 2;
    RepaintRecorded();
    CHILD_EXPECT(std::fabs(ViewState.pixelScale - 600 / (98 + 1e-5)) < 1e-9);
    ViewState.dischargeEdZoom = 2;
    RepaintRecorded();
    CHILD_EXPECT(std::fabs(ViewState.pixelScale - 1200 / (98 + 1e-5)) < 1e-9);
    ViewState.dischargeEdZoom = 1;

    // A block selection beyond the table draws no column.
    CurrentBlock = NoBlocks + 1;
    CHILD_EXPECT(Polygons(RepaintRecorded()) == 0);
  });
}

TEST(DischargeEditor, AreasOfAGroup) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    // Group 3 chosen, given 1.5 m3/s and levels 1 to 151.
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32842); }, {[](QWidget* dialog) {
                                 Type(dialog, 1011, "1.5");
                                 Type(dialog, 1009, "1");
                                 Type(dialog, 1010, "11");
                                 Press(dialog, 1);
                               }}) == 1);
    DischargeGroup& g = DischargeGroups[3];
    CHILD_EXPECT(ViewModes.dischargeGroup == 3 && EditMode == 101 && g.Discharge == 1500);
    CHILD_EXPECT(g.NoSurfaces == 0 && g.NoPoints == 0);

    // The west side of column (2, 4): the point (0, 5), its ten faces from
    // the top cell down.
    PressAt(2, 569);
    CHILD_EXPECT(g.NoPoints == 1 && std::fabs(g.X[0]) < 1e-9 && std::fabs(g.Y[0] - 5) < 1e-9);
    CHILD_EXPECT(g.NoSurfaces == 10);
    const int face = ViewModes.dischargeEdFace;
    CHILD_EXPECT(face == g.Surfaces[0] && face > 0);
    int top = 0;
    for (int c = 1; c <= NoCells; ++c)
      if (Csurfw[c] == face) top = c;
    CHILD_EXPECT(top > 0 && Ccellt[top] == 0);
    for (int k = 0; k < 10 && top > 0; ++k) CHILD_EXPECT(g.Surfaces[k] == Csurfw[top - k] && Ccellw[top - k] == 0);

    // F2 takes the press back whole; in mode 303 it keeps the mode and
    // removes nothing; in mode 0 it arms the areas and removes.
    Key(Qt::Key_F2);
    CHILD_EXPECT(g.NoSurfaces == 0 && g.NoPoints == 0 && EditMode == 101);
    PressAt(2, 569);
    EditMode = 303;
    Key(Qt::Key_F2);
    CHILD_EXPECT(g.NoSurfaces == 10 && g.NoPoints == 1 && EditMode == 303);
    EditMode = 0;
    Key(Qt::Key_F2);
    CHILD_EXPECT(g.NoSurfaces == 0 && g.NoPoints == 0 && EditMode == 101);
    PressAt(2, 569);
    Router().Run(33004);
    CHILD_EXPECT(g.NoSurfaces == 0 && g.NoPoints == 0);

    // A series of ten columns along the south side.
    Router().Run(32980);
    CHILD_EXPECT(EditMode == 101 && ViewModes.seriesLength == 10);
    PressAt(6, 599);
    CHILD_EXPECT(g.NoPoints == 10 && g.NoSurfaces == 100);
    for (int k = 0; k < 10; ++k) CHILD_EXPECT(std::fabs(g.X[k] - (1 + 2 * k)) < 1e-9 && std::fabs(g.Y[k]) < 1e-9);

    // Far from every boundary side: nothing.
    PressAt(300, 580);
    CHILD_EXPECT(ViewModes.dischargeEdFace == 0 && g.NoPoints == 10 && g.NoSurfaces == 100);

    // The tables' room: one warning per press, nothing appended.
    struct Full {
      int faces, points, series;
      std::vector<std::string> warnings;
      int facesAfter, pointsAfter;
    };
    const Full cases[] = {
        {1000000, 10, 0, {"Error: Too many faces for discharge group no. 3, at most 1000000"}, 1000000, 10},
        {1000000, 10, 10, {"Error: Too many faces for discharge group no. 3, at most 1000000"}, 1000000, 10},
        {100, 5000, 10, {"Error: Too many points for discharge group no. 3, at most 5000"}, 100, 5000},
        // Five faces fit: the threshold once, then the room.
        {999995, 10, 0,
         {"Too many points in section, recompile", "Error: Too many faces for discharge group no. 3, at most 1000000"},
         1000000, 11},
        // A series reports the threshold once for all its faces.
        {99990, 10, 10, {"Too many points in section, recompile"}, 100090, 20},
    };
    for (const Full& c : cases) {
      g.NoSurfaces = c.faces;
      g.NoPoints = c.points;
      ViewModes.seriesLength = c.series;
      // The south side of column (20, 2), which the group does not hold.
      const std::vector<std::string> seen = WarningsOf([] { PressAt(238, 599); });
      if (seen != c.warnings || g.NoSurfaces != c.facesAfter || g.NoPoints != c.pointsAfter)
        ChildFail(__FILE__, __LINE__, "full case " + std::to_string(c.faces) + "/" + std::to_string(c.points));
    }
    g.NoSurfaces = 100;
    g.NoPoints = 10;
    ViewModes.seriesLength = 0;

    // No group chosen: nothing added.
    ViewModes.dischargeGroup = 0;
    CHILD_EXPECT(WarningsOf([] { PressAt(2, 569); }) ==
                 std::vector<std::string>{"Error: choose a discharge group first (Side discharge, Group no.)"});
    CHILD_EXPECT(DischargeGroups[0].NoSurfaces == 0 && DischargeGroups[0].NoPoints == 0);
    ViewModes.dischargeGroup = 3;

    // Mode 103: the nearest top cell, however far; at 100 cells refused.
    Router().Run(32849);
    CHILD_EXPECT(EditMode == 103);
    SurfSources[0].NoCells = 0;
    PressAt(2, 569);
    PressAt(790, 10);
    CHILD_EXPECT(SurfSources[0].NoCells == 2 && Ccellt[SurfSources[0].Cells[1]] == 0);
    CHILD_EXPECT(std::fabs(Cxcenter[SurfSources[0].Cells[2]] - 99) < 1e-9 && std::fabs(Cycenter[SurfSources[0].Cells[2]] - 9) < 1e-9);
    Router().Run(32850);
    CHILD_EXPECT(SurfSources[0].NoCells == 1);
    SurfSources[0].NoCells = 100;
    CHILD_EXPECT(WarningsOf([] { PressAt(400, 580); }) ==
                 std::vector<std::string>{"Error: Too many cells for surface source 0, at most 100"});
    CHILD_EXPECT(SurfSources[0].NoCells == 100);
    SurfSources[0].NoCells = 1;
    CHILD_EXPECT(RunModalSteps([] { Router().Run(32848); }, {[](QWidget* dialog) {
                                 Type(dialog, 1013, "2");
                                 Type(dialog, 1012, "0.25");
                                 Press(dialog, 1);
                               }}) == 1);
    CHILD_EXPECT(SurfSources[0].Component == 2 && SurfSources[0].Discharge == 0.25);

    // While the initial run holds the guard, presses and record changes are
    // refused.
    ComputationRunning = 1;
    EditMode = 101;
    const std::vector<std::string> busy = {kDischargeEditorBusy};
    CHILD_EXPECT(WarningsOf([] { PressAt(2, 569); }) == busy);
    for (int id : {32839, 33004, 32837})
      if (WarningsOf([id] { Router().Run(id); }) != busy) ChildFail(__FILE__, __LINE__, std::to_string(id));
    EditMode = 103;
    CHILD_EXPECT(WarningsOf([] { PressAt(2, 569); }) == busy);
    for (int id : {32850, 32848})
      if (WarningsOf([id] { Router().Run(id); }) != busy) ChildFail(__FILE__, __LINE__, std::to_string(id));
    ComputationRunning = 0;
    CHILD_EXPECT(g.NoSurfaces == 100 && g.NoPoints == 10 && SurfSources[0].NoCells == 1);
  });
}

// The areas go to the grid file and come back from it.
TEST(DischargeEditor, AreasThroughTheGridFile) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    ViewModes.dischargeGroup = 1;
    EditMode = 101;
    ViewModes.seriesLength = 10;
    PressAt(6, 599);
    DischargeGroup& g = DischargeGroups[1];
    const std::vector<int> faces(g.Surfaces, g.Surfaces + g.NoSurfaces);
    const std::vector<double> xs(g.X, g.X + g.NoPoints), ys(g.Y, g.Y + g.NoPoints);
    CHILD_EXPECT(faces.size() == 150 && xs.size() == 15);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32775); }).empty());
    // Removed again: the read of the grid file asks before it puts them back.
    CHILD_EXPECT(Router().Run(33004) && g.NoSurfaces == 0 && g.NoPoints == 0);
    std::string asked;
    RunModalSteps([] { Router().Run(32774); }, {[&asked](QWidget* box) {
                    asked = BoxMessage(box).toStdString();
                    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                      if (b->text() == "Read") b->click();
                  }});
    CHILD_EXPECT(asked ==
                 "TELVO 2 for Windows: Reading 'unstruc' replaces these changes, which are not written to a file:\n"
                 "- the discharge groups, their areas and the surface sources (File > Write unstruc file)\n\n"
                 "Read it all the same?");
    CHILD_EXPECT(std::vector<int>(g.Surfaces, g.Surfaces + g.NoSurfaces) == faces);
    CHILD_EXPECT(std::vector<double>(g.X, g.X + g.NoPoints) == xs && std::vector<double>(g.Y, g.Y + g.NoPoints) == ys);
  });
}

// Values: the group number typed shows that group, so OK stores into it only
// what was shown for it.  Group 1 (5 m3/s, inflow) shown, 2 typed: group 2,
// the outflow, stays an outflow, and group 1 as it was.  Before any group is
// chosen the dialog opens with the first group in use, group 1, not with
// group 0, which its OK would refuse.
TEST(DischargeEditor, TheGroupTypedIsTheGroupShown) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    // The records are large: their levels are kept, not the records.
    const int levels[2][2] = {{DischargeGroups[1].LevelFrom, DischargeGroups[1].LevelTo},
                              {DischargeGroups[2].LevelFrom, DischargeGroups[2].LevelTo}};
    CHILD_EXPECT(DischargeGroups[1].Inflow == 1 && DischargeGroups[2].Inflow == 0);
    CHILD_EXPECT(DischargeGroups[1].Discharge == 5000 && DischargeGroups[2].Discharge == 5000);
    for (int chosen : {1, 0}) {
      ViewModes.dischargeGroup = chosen;
      std::string opened;
      const int steps = RunModalSteps([] { Router().Run(32837); }, {[&](QWidget* dialog) {
                                        opened = (Shown(dialog, 1008) + " " + Shown(dialog, 1006) + " " +
                                                  Shown(dialog, 1011)).toStdString();
                                        Type(dialog, 1008, "2");
                                        CHILD_EXPECT(Shown(dialog, 1006) == "[ ]" && Shown(dialog, 1011) == "5");
                                        Press(dialog, 1);
                                      }});
      if (steps != 1 || opened != "1 [x] 5")
        ChildFail(__FILE__, __LINE__, "group " + std::to_string(chosen) + ": opened with \"" + opened + "\", " +
                                          std::to_string(steps) + " dialogs");
      const DischargeGroup& g1 = DischargeGroups[1];
      const DischargeGroup& g2 = DischargeGroups[2];
      CHILD_EXPECT(g1.Inflow == 1 && g1.Discharge == 5000);
      CHILD_EXPECT(g1.LevelFrom == levels[0][0] && g1.LevelTo == levels[0][1]);
      CHILD_EXPECT(g2.Inflow == 0 && g2.Discharge == 5000);
      CHILD_EXPECT(g2.LevelFrom == levels[1][0] && g2.LevelTo == levels[1][1]);
      CHILD_EXPECT(ViewModes.dischargeGroup == 2);
    }
  });
}

namespace {

std::string Status() { return TheDesktop.frame->StatusLine().toStdString(); }

// The top cell of grid column (i, j).
int TopOf(int i, int j) { return TopCellOf(ViewColumnBottom(i, j)); }

}  // namespace

// A press on a face or cell that the group or source holds already adds
// nothing and says so; a face listed twice would take twice its share of
// the group's discharge.  The channel's group 1 holds the ten west faces of
// each column (2, 2) to (2, 6).
TEST(DischargeEditor, APressAddsNothingTwice) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    DischargeGroups[3].LevelFrom = 1;
    DischargeGroups[3].LevelTo = 151;
    const std::string cell = std::to_string(TopOf(27, 4));
    struct Case {
      const char* name;
      int mode, series, group;
      QPoint press;
      int faces, points, cells;  // added
      std::string status;
      bool unsaved;  // the title's '*' after the press
    };
    const Case cases[] = {
        {"the inflow column again", 101, 0, 1, {2, 569}, 0, 0, 0, "nothing added: column (2,4) is in group 1 already",
         false},
        {"a series over the inflow columns", 101, 10, 1, {2, 569}, 0, 0, 0,
         "nothing added: columns (2,4), (2,3), (2,2) are in group 1 already", false},
        {"a new column", 101, 0, 3, {238, 599}, 10, 1, 0, "10 faces and 1 point added to group 3: column (21,2)", true},
        {"the same column again", 101, 0, 3, {238, 599}, 0, 0, 0, "nothing added: column (21,2) is in group 3 already",
         true},
        {"a series past it", 101, 10, 3, {226, 599}, 90, 9, 0,
         "90 faces and 9 points added to group 3: columns (20,2), (22,2), (23,2) and 6 more; column (21,2) is in "
         "group 3 already",
         true},
        {"a cell of the source", 103, 0, 3, {312, 569}, 0, 0, 1,
         "column (27,4) (cell " + cell + ") added to surface source 0", true},
        {"the same cell again", 103, 0, 3, {312, 569}, 0, 0, 0,
         "nothing added: column (27,4) (cell " + cell + ") is in surface source 0 already", true},
    };
    for (const Case& c : cases) {
      EditMode = c.mode;
      ViewModes.seriesLength = c.series;
      ViewModes.dischargeGroup = c.group;
      const DischargeGroup& g = DischargeGroups[c.group];
      const int faces = g.NoSurfaces, points = g.NoPoints, cells = SurfSources[0].NoCells;
      PressAt(c.press.x(), c.press.y());
      std::string wrong;
      if (g.NoSurfaces - faces != c.faces || g.NoPoints - points != c.points || SurfSources[0].NoCells - cells != c.cells)
        wrong += " added " + std::to_string(g.NoSurfaces - faces) + " faces, " + std::to_string(g.NoPoints - points) +
                 " points, " + std::to_string(SurfSources[0].NoCells - cells) + " cells;";
      if (Status() != c.status) wrong += " status \"" + Status() + "\";";
      if (TheDesktop.frame->isWindowModified() != c.unsaved) wrong += " the title's '*' wrong;";
      if (!wrong.empty()) ChildFail(__FILE__, __LINE__, std::string(c.name) + ":" + wrong);
    }
    for (int group = 1; group <= 9; ++group) CHILD_EXPECT(RepeatedGroupFaces(group).empty());
    CHILD_EXPECT(RepeatedSourceCells(0).empty());
  });
}

// Faces and cells that a grid file lists twice (as the desktop's presses
// once added them) are drawn in orange and named by their columns.
TEST(DischargeEditor, RepeatsReadFromAFileAreMarkedAndNamed) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    DischargeGroup& g = DischargeGroups[1];
    // The ten faces of column (2, 4) once more, and one cell twice.
    for (int top = TopOf(2, 4), k = 0; k < 10; ++k) g.Surfaces[g.NoSurfaces++] = Csurfw[top - k];
    g.X[g.NoPoints] = 0, g.Y[g.NoPoints++] = 5;
    const int cell = TopOf(26, 3);
    SurfSources[0].NoCells = 2;
    SurfSources[0].Cells[1] = SurfSources[0].Cells[2] = cell;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32775); }).empty());
    g.NoSurfaces = 50;
    SurfSources[0].NoCells = 0;
    RunModalSteps([] { Router().Run(32774); }, {[](QWidget* box) {
                    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
                      if (b->text() == "Read") b->click();
                  }});
    CHILD_EXPECT(g.NoSurfaces == 60 && SurfSources[0].NoCells == 2);

    const std::vector<DrawCall> drawn = RepaintRecorded();
    CHILD_EXPECT(Captioned(drawn, "Group 1 lists 10 faces twice: column (2,4)"));
    CHILD_EXPECT(Captioned(drawn, "Surface source 0 lists 1 cell twice: column (26,3)"));
    // The west side of column (2, 4) from (0, 6) to (0, 4) m, and a frame
    // of four sides round the cell.
    constexpr Rgb kOrange{255, 128, 0};
    int traces = 0, frame = 0;
    for (const LineSeg& l : WindowLinesOf(drawn)) {
      if (l.pen.colour != kOrange || l.pen.width != 4) continue;
      if (l.from.x == 0 && l.to.x == 0 && std::min(l.from.y, l.to.y) == 24 && std::max(l.from.y, l.to.y) == 36)
        ++traces;
      else
        ++frame;
    }
    if (traces != 10 || frame != 4)
      ChildFail(__FILE__, __LINE__, std::to_string(traces) + " traces, " + std::to_string(frame) + " other lines");
  });
}

// The steps of a review: group 3 takes four levels of column (21,2), then,
// its levels widened, all ten.  The second press adds the six faces the
// group lacks there but no second point: the mapping of a group onto the
// faces (letter Y, every rebuild) lists a column's faces once for each
// point at it, and a face listed twice takes a second share of the group's
// discharge.  A column without a cell at the group's levels adds nothing,
// not even its point; the status line says what each press added, or why
// nothing.
TEST(DischargeEditor, APressAddsWhatTheGroupLacksAndOnePointAColumn) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    DischargeGroup& g = DischargeGroups[3];
    g.Discharge = 1500;
    ViewModes.dischargeGroup = 3;
    EditMode = 101;
    struct Step {
      const char* name;
      int from, to, series, pressX;
      int faces, points;  // added
      std::string status;
    };
    const Step steps[] = {
        {"levels 1 to 5", 1, 5, 0, 238, 4, 1, "4 faces and 1 point added to group 3: column (21,2)"},
        {"the levels widened", 1, 151, 0, 238, 6, 0, "6 faces and 0 points added to group 3: column (21,2)"},
        {"the column held whole", 1, 151, 0, 238, 0, 0, "nothing added: column (21,2) is in group 3 already"},
        {"levels above every column", 200, 300, 0, 263, 0, 0,
         "nothing added: column (23,2) has no cell at group 3's levels 200 to 300"},
        {"a series over the column", 1, 151, 10, 226, 90, 9,
         "90 faces and 9 points added to group 3: columns (20,2), (22,2), (23,2) and 6 more; column (21,2) is in "
         "group 3 already"},
    };
    for (const Step& s : steps) {
      g.LevelFrom = s.from;
      g.LevelTo = s.to;
      ViewModes.seriesLength = s.series;
      const int faces = g.NoSurfaces, points = g.NoPoints;
      PressAt(s.pressX, 599);
      std::string wrong;
      if (g.NoSurfaces - faces != s.faces || g.NoPoints - points != s.points)
        wrong += " added " + std::to_string(g.NoSurfaces - faces) + " faces and " +
                 std::to_string(g.NoPoints - points) + " points;";
      if (Status() != s.status) wrong += " status \"" + Status() + "\";";
      if (!wrong.empty()) ChildFail(__FILE__, __LINE__, std::string(s.name) + ":" + wrong);
    }
    // Column (21,2) from level 5 down, then its upper levels.
    const int top = TopOf(21, 2);
    const std::vector<int> column = {Csurfs[top - 6], Csurfs[top - 7], Csurfs[top - 8], Csurfs[top - 9],
                                     Csurfs[top],     Csurfs[top - 1], Csurfs[top - 2], Csurfs[top - 3],
                                     Csurfs[top - 4], Csurfs[top - 5]};
    CHILD_EXPECT(std::vector<int>(g.Surfaces, g.Surfaces + 10) == column);

    // The mapping: one point a column, each face once.
    InterpolateBoundary();
    CHILD_EXPECT(g.NoPoints == 10 && g.NoSurfaces == 100);
    CHILD_EXPECT(RepeatedGroupFaces(3).empty());
    for (int a = 0; a < g.NoPoints; ++a)
      for (int b = a + 1; b < g.NoPoints; ++b)
        if (g.X[a] == g.X[b] && g.Y[a] == g.Y[b]) ChildFail(__FILE__, __LINE__, "point " + std::to_string(b) + " twice");
  });
}

// Remove last area (F2) takes back what the last press added, its faces and
// its points, and says so; press after press.  Where the lists no longer end
// with what a press added (a group read from the grid file, or mapped anew
// since), it takes the last point and the faces of its column at the end of
// the list.  The surface source's Remove last area takes its last cell.
TEST(DischargeEditor, RemoveLastAreaTakesBackTheWholePress) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    DischargeGroups[3].Discharge = 1500;
    EditMode = 101;
    const auto levels = [](int from, int to) {
      DischargeGroups[3].LevelFrom = from;
      DischargeGroups[3].LevelTo = to;
    };
    struct Step {
      const char* name;
      std::function<void()> act;
      int group, faces, points;  // the group's counts after the step
      std::string status;
    };
    // Said of a group left with its discharge and no face.
    const std::string refused =
        "; group 3 has a discharge of 1.5 m3/s but no face left: a computation refuses it (add its areas, or give it "
        "discharge 0)";
    const Step steps[] = {
        {"a press of four levels", [&] {
           levels(1, 5);
           ViewModes.dischargeGroup = 3;
           PressAt(238, 599);
         }, 3, 4, 1,
         "4 faces and 1 point added to group 3: column (21,2)"},
        {"a press of the other six", [&] {
           levels(1, 151);
           PressAt(238, 599);
         }, 3, 10, 1,
         "6 faces and 0 points added to group 3: column (21,2)"},
        {"a series", [] {
           ViewModes.seriesLength = 10;
           PressAt(226, 599);
           ViewModes.seriesLength = 0;
         }, 3, 100, 10,
         "90 faces and 9 points added to group 3: columns (20,2), (22,2), (23,2) and 6 more; column (21,2) is in "
         "group 3 already"},
        {"F2 takes the series", [] { Key(Qt::Key_F2); }, 3, 10, 1,
         "90 faces and 9 points removed from group 3: columns (20,2), (22,2), (23,2) and 6 more"},
        {"F2 takes the six", [] { Key(Qt::Key_F2); }, 3, 4, 1, "6 faces and 0 points removed from group 3: column (21,2)"},
        {"F2 takes the four and the point", [] { Key(Qt::Key_F2); }, 3, 0, 0,
         "4 faces and 1 point removed from group 3: column (21,2)" + refused},
        {"F2 on an empty group", [] { Key(Qt::Key_F2); }, 3, 0, 0, "nothing removed: group 3 has no areas" + refused},
        {"F2 on the group read from the grid file", [] {
           ViewModes.dischargeGroup = 1;
           Key(Qt::Key_F2);
         }, 1, 40, 4,
         "10 faces and 1 point removed from group 1: column (2,6)"},
        {"a press of four levels, mapped anew with ten",
         [&] {
           levels(1, 5);
           ViewModes.dischargeGroup = 3;
           PressAt(238, 599);
           levels(1, 151);
           InterpolateBoundary();
         },
         3, 10, 1, "4 faces and 1 point added to group 3: column (21,2)"},
        {"F2 takes the column as mapped", [] { Key(Qt::Key_F2); }, 3, 0, 0,
         "10 faces and 1 point removed from group 3: column (21,2)" + refused},
        {"a press, then Remove all areas", [] {
           PressAt(238, 599);
           Router().Run(33004);
         }, 3, 0, 0,
         "10 faces and 1 point removed from group 3: all its areas" + refused},
        {"F2 after Remove all areas", [] { Key(Qt::Key_F2); }, 3, 0, 0,
         "nothing removed: group 3 has no areas" + refused},
        // Without a discharge a group without faces takes no water.
        {"F2 on an empty group without discharge", [] {
           DischargeGroups[3].Discharge = 0;
           Key(Qt::Key_F2);
         }, 3, 0, 0, "nothing removed: group 3 has no areas"},
    };
    for (const Step& s : steps) {
      s.act();
      const DischargeGroup& g = DischargeGroups[s.group];
      std::string wrong;
      if (g.NoSurfaces != s.faces || g.NoPoints != s.points)
        wrong += " now " + std::to_string(g.NoSurfaces) + " faces, " + std::to_string(g.NoPoints) + " points;";
      if (Status() != s.status) wrong += " status \"" + Status() + "\";";
      if (!wrong.empty()) ChildFail(__FILE__, __LINE__, std::string(s.name) + ":" + wrong);
    }

    // The surface source: its last cell, then nothing.
    Router().Run(32849);
    SurfSources[0].NoCells = 0;
    PressAt(2, 569);
    PressAt(312, 569);
    const std::string cell = std::to_string(TopOf(27, 4));
    Router().Run(32850);
    CHILD_EXPECT(SurfSources[0].NoCells == 1);
    CHILD_EXPECT(Status() == "column (27,4) (cell " + cell + ") removed from surface source 0");
    Router().Run(32850);
    Router().Run(32850);
    CHILD_EXPECT(SurfSources[0].NoCells == 0 && Status() == "nothing removed: surface source 0 has no cells");
  });
}

// New levels (Side discharge > Values) give a group the faces its points
// take at them, as letter Y maps them: the list the desktop computes with
// and writes is the one the engine maps from the written file.  A press then
// adds nothing at a column the group holds whole; levels left as they were
// change nothing.
TEST(DischargeEditor, NewLevelsGiveTheFacesThePointsTakeThere) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    DischargeGroup& g = DischargeGroups[3];
    g.Discharge = 1500;
    g.LevelFrom = 1;
    g.LevelTo = 5;
    ViewModes.dischargeGroup = 3;
    EditMode = 101;
    PressAt(238, 599);
    CHILD_EXPECT(g.NoSurfaces == 4 && g.NoPoints == 1);
    const auto values = [](const char* from, const char* to) {
      CHILD_EXPECT(RunModalSteps([] { Router().Run(32837); }, {[from, to](QWidget* dialog) {
                                   Type(dialog, 1009, from);
                                   Type(dialog, 1010, to);
                                   Press(dialog, 1);
                                 }}) == 1);
    };
    // The list the mapping gives the group's points at its levels.
    const auto mapped = [&g] {
      const std::vector<int> held(g.Surfaces, g.Surfaces + g.NoSurfaces);
      InterpolateBoundary();
      const std::vector<int> list(g.Surfaces, g.Surfaces + g.NoSurfaces);
      std::copy(held.begin(), held.end(), g.Surfaces);
      g.NoSurfaces = (int)held.size();
      return list;
    };
    const struct {
      const char* name;
      const char *from, *to;
      int faces;
      std::string status;  // what Values says: the mapping, or that nothing changed
    } steps[] = {
        {"widened", "1", "11", 10,
         "Group 3 stored: group 3 at its levels 1 to 11: its 1 point takes 10 faces (4 before)"},
        {"as they were", "1", "11", 10,
         "Group 3 kept as it was: 1.5 m3/s inflow, levels 1 to 11, 10 faces and 1 point"},
        {"narrowed", "6", "11", 6,
         "Group 3 stored: group 3 at its levels 6 to 11: its 1 point takes 6 faces (10 before)"},
    };
    for (const auto& s : steps) {
      SetMessageText("%s", "");
      values(s.from, s.to);
      if (g.NoSurfaces != s.faces || Status() != s.status)
        ChildFail(__FILE__, __LINE__, std::string(s.name) + ": " + std::to_string(g.NoSurfaces) + " faces, \"" +
                                          Status() + "\"");
      CHILD_EXPECT(std::vector<int>(g.Surfaces, g.Surfaces + g.NoSurfaces) == mapped());
    }
    PressAt(238, 599);
    CHILD_EXPECT(g.NoSurfaces == 6 && Status() == "nothing added: column (21,2) is in group 3 already");
  });
}

// Remove last area of a surface source that keeps its discharge says that
// the source releases nothing; File > Write unstruc file writes the groups
// and sources as the user left them and names in a box each that acts
// without an area.  Without a discharge they are not named.
TEST(DischargeEditor, WhatActsWithoutAnAreaIsSaid) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    const std::string group =
        "discharge group 3 has a discharge of 1.5 m3/s but no face: a computation refuses it (add its areas, or give "
        "it discharge 0)";
    const std::string source =
        "surface source 0 has a discharge of 2 kg/s but no cell: it releases nothing (add its cells, or give it "
        "discharge 0)";
    const std::string written = "unstruc is written with records that act without an area:\n";
    DischargeGroups[3].Discharge = 1500;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32775); }) == std::vector<std::string>{written + group});
    SurfSources[0].Discharge = 2;
    Router().Run(32849);
    PressAt(312, 569);
    CHILD_EXPECT(SurfSources[0].NoCells == 1);
    Router().Run(32850);
    CHILD_EXPECT(Status() == "column (27,4) (cell " + std::to_string(TopOf(27, 4)) +
                                 ") removed from surface source 0; surface source 0 has a discharge of 2 kg/s but no "
                                 "cell left: it releases nothing (add its cells, or give it discharge 0)");
    const std::vector<std::string> both = WarningsOf([] { Router().Run(32775); });
    if (both != std::vector<std::string>{written + group + "\n" + source})
      ChildFail(__FILE__, __LINE__, both.empty() ? "no box" : both[0]);
    CHILD_EXPECT(ReadFile("unstruc").find("\n1 0 0 1 151 0 0 1500.000000 0.000000\n") != std::string::npos);
    DischargeGroups[3].Discharge = 0;
    SurfSources[0].Discharge = 0;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32775); }).empty());
  });
}

// Side discharge > Group no. arms the areas of the group chosen, whether
// the group asks for its discharge first or has one: a press then adds to
// that group, whatever mode was armed before.
TEST(DischargeEditor, ChoosingAGroupArmsItsAreas) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewDischargeEditor);
    for (int mode : {0, 1, 103, 303}) {
      EditMode = mode;
      ViewModes.dischargeGroup = 1;
      // Group 2, the outflow, has its discharge: no dialog.
      const int dialogs = RunModalSteps([] { Router().Run(32841); }, {});
      if (dialogs != 0 || EditMode != 101 || ViewModes.dischargeGroup != 2)
        ChildFail(__FILE__, __LINE__, "from mode " + std::to_string(mode) + ": mode " + std::to_string(EditMode));
    }
    PressAt(238, 599);
    CHILD_EXPECT(DischargeGroups[2].NoSurfaces == 60 && DischargeGroups[2].NoPoints == 6);
  });
}

// The captions' corner, from the points drawn: a block 100 x 40 in a drawing
// 800 x 600 stands lower left (6..106, 6..46), upper left (6..106,
// 554..594), upper right (694..794, 554..594) or lower right (694..794,
// 6..46), the first that holds no point within 4 pixels; where each holds
// some, the first that holds the fewest.
TEST(CaptionPlacement, TheFirstCornerThatCoversNoPointDrawn) {
  const WindowRect lowerLeft{6, 6, 106, 46}, upperLeft{6, 554, 106, 594}, upperRight{694, 554, 794, 594},
      lowerRight{694, 6, 794, 46};
  struct Case {
    const char* name;
    double W, H;
    std::vector<Point> points;
    std::vector<WindowRect> kept;
    WindowRect want;
  };
  const Case cases[] = {
      {"no point", 800, 600, {}, {}, lowerLeft},
      {"a point in the middle", 800, 600, {{400, 300}, {110, 300}, {400, 50}}, {}, lowerLeft},
      {"a point at the margin's edge", 800, 600, {{110, 50}}, {}, upperLeft},
      {"a point just beyond it", 800, 600, {{111, 50}, {110, 51}}, {}, lowerLeft},
      {"a point below the block", 800, 600, {{2, 2}}, {}, upperLeft},
      {"the left corners held", 800, 600, {{50, 20}, {50, 570}}, {}, upperRight},
      {"three corners held", 800, 600, {{50, 20}, {50, 570}, {700, 560}}, {}, lowerRight},
      {"every corner held",
       800,
       600,
       {{50, 20}, {60, 20}, {50, 570}, {700, 560}, {710, 560}, {720, 560}, {700, 40}},
       {},
       upperLeft},
      {"above the scale bar", 800, 600, {}, {{0, 0, 150, 52}}, {6, 56, 106, 96}},
      // The left and right corners overlap: a point between their edges is
      // in both lower ones.
      {"a narrow drawing", 150, 600, {{75, 20}}, {}, {6, 554, 106, 594}},
      // The lower and upper corners overlap.
      {"a low drawing", 800, 80, {{50, 40}}, {}, {694, 34, 794, 74}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptionPlacement placement(100, 40, c.W, c.H, c.kept);
    for (const Point& p : c.points) placement.Cover(p);
    const WindowRect got = placement.Best();
    EXPECT_TRUE(got.left == c.want.left && got.bottom == c.want.bottom && got.right == c.want.right &&
                got.top == c.want.top)
        << got.left << " " << got.bottom << " " << got.right << " " << got.top;
  }
}

// Legend on, in every mode the editor names: the captions, the edge labels
// and the lines of the columns, the faces and the sources' crosses do not
// cover one another, at the start's margins and at three window sizes.
TEST(DischargeEditor, CaptionsAndLabelsCoverNoLineAndNoOther) {
  TempDir d;
  PrepareTutorialChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(NoCells == 400);
    ViewType = ViewDischargeEditor;
    ViewState.dischargeEdOffsetX = 0.05;
    ViewState.dischargeEdOffsetY = 0.08;
    ViewState.dischargeEdZoom = 0.9;
    ViewModes.legendMode = 1;
    SurfSources[0].NoCells = 2;
    SurfSources[0].Cells[1] = 10;
    SurfSources[0].Cells[2] = 200;
    struct Mode {
      int edit, group, series;
    };
    const Mode modes[] = {{0, 0, 0}, {1, 0, 0}, {101, 0, 0}, {101, 1, 0}, {101, 2, 10}, {103, 1, 0}, {303, 1, 0}};
    const Size sizes[] = {{800, 600}, {1000, 650}, {500, 400}};
    std::string wrong;
    for (const Mode& m : modes)
      for (const Size& s : sizes) {
        EditMode = m.edit;
        ViewModes.dischargeGroup = m.group;
        ViewModes.seriesLength = m.series;
        const std::vector<DrawCall> calls = DrawnAt(DrawDischargeEditor, s.width, s.height);
        if (Labels(calls).empty()) wrong += "\n  no labels drawn";
        const std::string found = Overlaps(calls);
        if (!found.empty())
          wrong += "\n  mode " + std::to_string(m.edit) + " at " + std::to_string(s.width) + " x " +
                   std::to_string(s.height) + ":" + found;
      }
    if (!wrong.empty()) ChildFail(__FILE__, __LINE__, wrong);
  });
}

// A group's discharge or boundary changed in the desktop where F 237 or
// F 263 of `control` gives another: the file holds the user's, but the
// engine computes with the control's, which replace it at every read of
// `unstruc`.  File > Write unstruc file says so for each.
TEST(DischargeEditor, WriteSaysWhatControlReplaces) {
  TempDir d;
  PrepareChannel(d.path, "F 237 1 4.0\nF 263 2 1\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(DischargeGroups[1].Discharge == 4000 && DischargeGroups[2].ZeroGradient == 1);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32775); }).empty());
    DischargeGroups[1].Discharge = 6000;
    DischargeGroups[2].ZeroGradient = 0;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32775); }) ==
                 std::vector<std::string>{
                     "The engine computes these with the values of control, not with those written:\n"
                     "discharge group 1 is written with 6 m3/s, but F 237 in control gives it 4 m3/s at every read of "
                     "unstruc\n"
                     "discharge group 2 is written with zero gradient 0, but F 263 in control gives it 1 at every read "
                     "of unstruc"});
  });
}
