// The roughness editor on the channel at 800 x 600: the switch that builds
// the column maps, "Set", the paint press with the brush (clipped at the
// grid's low side, skipping columns without cells) and the crosses and
// captions it leaves; the warning without the column arrays; the refusals
// while a computation runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gui/dialogs/cwarning.h"
#include "gui/editors/roughness_paint.h"
#include "gui/plots/column_walk.h"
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

constexpr const char* kRoughnessEditorBusy = "A computation is running; try again when it has finished";

// The columns (i, j) whose bed roughness and bottom cell's roughness are r.
std::vector<std::pair<int, int>> ColumnsOf(double r) {
  std::vector<std::pair<int, int>> out;
  for (int i = 2; i <= NoGridLinesI; ++i)
    for (int j = 2; j <= NoGridLinesJ; ++j) {
      const int c = ViewColumnBottom(i, j);
      if (c != 0 && Broughness[Ccolumn[c]] == r && Croughness[c] == r) out.push_back({i, j});
    }
  return out;
}

std::vector<std::pair<int, int>> Block(int i0, int i1, int j0, int j1) {
  std::vector<std::pair<int, int>> out;
  for (int i = i0; i <= i1; ++i)
    for (int j = j0; j <= j1; ++j) out.push_back({i, j});
  return out;
}

// The press point of column (i, j)'s centre under the editor's mapping.
QPoint ColumnCentre(int i, int j) {
  const Point w = RoughnessEditorToWindow((GridX[i][j] + GridX[i - 1][j - 1]) / 2, (GridY[i][j] + GridY[i - 1][j - 1]) / 2);
  return {w.x, 600 - w.y};
}

std::string RoughnessStatusLine() { return TheDesktop.frame->StatusLine().toStdString(); }

void SetRoughness(const char* cm) {
  RunModalSteps([] { Router().Run(32949); }, {[cm](QWidget* dialog) {
                  Type(dialog, 1046, cm);
                  Press(dialog, 1);
                }});
}

int RedLines(const std::vector<DrawCall>& calls) {
  int n = 0;
  for (const LineSeg& l : WindowLinesOf(calls)) n += l.pen.colour == Rgb{255, 0, 0};
  return n;
}

}  // namespace

TEST(RoughnessEditor, SetPaintCrossesAndCaptions) {
  TempDir d;
  // "F 90" makes the column arrays; the read grid has no column maps yet.
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewText);
    CHILD_EXPECT(!Broughness.empty() && NoColumns == 0);
    // The column maps are built by the switch, not while a computation runs.
    ComputationRunning = 1;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }) == std::vector<std::string>{kRoughnessEditorBusy});
    CHILD_EXPECT(ViewType == ViewText && NoColumns == 0);
    ComputationRunning = 0;
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    CHILD_EXPECT(ViewType == ViewRoughnessEditor && NoColumns == 250);

    // "Set" 5 cm.
    const int steps = RunModalSteps([] { Router().Run(32949); }, {[](QWidget* dialog) {
                                      Type(dialog, 1046, "5");
                                      Press(dialog, 1);
                                    }});
    CHILD_EXPECT(steps == 1 && ViewState.paintRoughness == 0.05 && EditMode == 303);

    // "25 cells" on column (2, 2): the 3 x 3 columns up from it.
    Router().Run(33067);
    ShowView(ViewRoughnessEditor);
    CHILD_EXPECT(ColumnCentre(2, 2) == QPoint(6, 594));
    const Drawn drawn = DrawingsDuring([] { PressAt(6, 594); });
    CHILD_EXPECT(ColumnsOf(0.05) == Block(2, 4, 2, 4));
    CHILD_EXPECT(drawn.redrew);
    CHILD_EXPECT(RedLines(drawn.last) == 18);
    CHILD_EXPECT(Captioned(drawn.last, "Cells: (2,2)          "));
    CHILD_EXPECT(Captioned(drawn.last, "Roughness: 5.000000 cm "));

    // "225 cells" on column (20, 4): 13 x 13 around it, held to the grid,
    // without the cell-less columns of j = 7.
    Router().Run(33070);
    const QPoint at = ColumnCentre(20, 4);
    PressAt(at.x(), at.y());
    std::vector<std::pair<int, int>> want = Block(2, 4, 2, 4), wide = Block(14, 26, 2, 6);
    want.insert(want.end(), wide.begin(), wide.end());
    CHILD_EXPECT(ColumnsOf(0.05) == want);

    // Painting is an edit: refused while a computation runs.
    ViewState.paintRoughness = 0.2;
    ComputationRunning = 1;
    CHILD_EXPECT(WarningsOf([] { PressAt(6, 594); }) == std::vector<std::string>{kRoughnessEditorBusy});
    ComputationRunning = 0;
    CHILD_EXPECT(ColumnsOf(0.2).empty());
  });
}

// A press paints the column whose outline holds it, wherever in the column
// it falls: zoomed in, a column is 49 pixels wide, and presses near its
// corners paint it alone.  A press beside the grid paints nothing.
TEST(RoughnessEditor, PaintsTheColumnThatHoldsThePress) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewText);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    EditMode = 303;
    ViewState.roughnessEdZoom = 4;
    ShowView(ViewRoughnessEditor);
    const double xs[4] = {0.1, 0.9, 0.9, 0.1}, ys[4] = {0.1, 0.1, 0.9, 0.9};
    for (int k = 0; k < 4; ++k) {
      ViewState.paintRoughness = 0.1 * (k + 1);
      // Column (10, 4) spans x 16 to 18 m and y 4 to 6 m.
      const Point w = RoughnessEditorToWindow(16 + 2 * xs[k], 4 + 2 * ys[k]);
      PressAt(w.x, 600 - w.y);
      if (ColumnsOf(ViewState.paintRoughness) != Block(10, 10, 4, 4))
        ChildFail(__FILE__, __LINE__, "corner " + std::to_string(k) + " painted elsewhere");
    }
    ViewState.paintRoughness = 0.7;
    const Point beside = RoughnessEditorToWindow(16, -1);
    PressAt(beside.x, 600 - beside.y);
    CHILD_EXPECT(ColumnsOf(0.7).empty());
  });
}

TEST(RoughnessEditor, WithoutTheColumnArrays) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewText);
    CHILD_EXPECT(Broughness.empty());
    const std::vector<std::string> warning = {kRoughnessEditorNeeds};
    CHILD_EXPECT(std::string(kRoughnessEditorNeeds) ==
                 "For the Roughness Editor to work, at least one of the following data sets has to be specified "
                 "in the 'control' file: F 36, F 37, F 90, F 112, F 115");
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }) == warning);
    CHILD_EXPECT(ViewType == ViewText);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32949); }) == warning);
    CHILD_EXPECT(EditMode == 0);
    // A press in mode 303 does nothing; a repaint of view type 9 shows the
    // text without a dialog.
    EditMode = 303;
    std::vector<DrawCall> drawn;
    CHILD_EXPECT(WarningsOf([&] { drawn = ShowView(ViewRoughnessEditor); }).empty());
    CHILD_EXPECT(TextAtWindow(drawn, {10, 30}) == kRoughnessEditorNeeds);
    CHILD_EXPECT(WarningsOf([] { PressAt(6, 594); }).empty() && ViewModes.pointPicked == 0);
  });
}

// With "F 90" 1 a flow start gives the bottom cells the roughness of the
// column map: what was painted is that map's, so the next computation flows
// over it (slower over the painted half of the channel than over its mirror
// image) and keeps it for the crosses and for bedrough.t.
TEST(RoughnessEditor, TheNextComputationUsesThePaintedRoughness) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\nK 1 60 50000\n");
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewText);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    ViewState.paintRoughness = 0.5;
    EditMode = 303;
    Router().Run(33066);  // "9 cells": 3 x 3 columns a press
    ShowView(ViewRoughnessEditor);
    // Columns i 20 to 34 of the channel's southern half, j 2 to 4: 45 columns.
    for (int i = 21; i <= 33; i += 3) {
      const QPoint at = ColumnCentre(i, 3);
      PressAt(at.x(), at.y());
    }
    const std::vector<std::pair<int, int>> painted = Block(20, 34, 2, 4);
    CHILD_EXPECT(ColumnsOf(0.5) == painted);

    CHILD_EXPECT(WarningsOf([] { Router().Run(32785); }).empty());
    CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0; }, 240));
    CHILD_EXPECT(GetMessageText().rfind("60 ResMax: ", 0) == 0);
    CHILD_EXPECT(ColumnsOf(0.5) == painted);
    // The near-bed velocity along the channel at its first and its last
    // column across (j 2 and 6): equal by symmetry without the paint.
    const double u2 = Cvelx[ViewColumnBottom(27, 2)], u6 = Cvelx[ViewColumnBottom(27, 6)];
    if (!(u2 > 0 && u2 < 0.8 * u6))
      ChildFail(__FILE__, __LINE__, "u at j 2 and 6: " + std::to_string(u2) + " " + std::to_string(u6));

    CHILD_EXPECT(WarningsOf([] { Router().Run(33064); }).empty());
    const std::string written = ReadFile("bedrough.t");
    int rough = 0, plain = 0;
    for (size_t at = 0; (at = written.find("B ", at)) != std::string::npos; ++at) {
      int i = 0, j = 0;
      double ks = 0;
      CHILD_EXPECT(std::sscanf(written.c_str() + at, "B %d %d %lf", &i, &j, &ks) == 3);
      const bool inPaint = i >= 20 && i <= 34 && j >= 2 && j <= 4;
      rough += inPaint && ks == 0.5;
      // The base roughness as computed with, every digit of it.
      plain += !inPaint && ks == Roughness;
    }
    CHILD_EXPECT(rough == 45 && plain == 205);
  });
}

// Every paint says what it changed: a paint repeated on a column changes
// nothing and says so; a paint of 0 (the dialog's first value) removes the
// columns' own roughness, which the Set command and each press say: such a
// column takes the base roughness at the next computation and is left out of
// bedrough.t.
TEST(RoughnessEditor, EveryPaintSaysWhatItDid) {
  TempDir d;
  PrepareChannel(d.path, "F 90 1\n");
  ExpectDesktopChild(d.path, [] {
    ShowView(ViewText);
    CHILD_EXPECT(WarningsOf([] { Router().Run(32948); }).empty());
    ShowView(ViewRoughnessEditor);
    struct Step {
      std::function<void()> act;
      std::string status;  // "": not looked at
      bool command = false;  // answers its own dialog
    };
    const auto paint = [](int i, int j) {
      return [i, j] {
        const QPoint at = ColumnCentre(i, j);
        PressAt(at.x(), at.y());
      };
    };
    const auto brush = [](int id) { return [id] { Router().Run(id); }; };
    const std::string removes =
        "Roughness paint 0 cm: a press removes the columns' own roughness; they take the base roughness at the next "
        "computation and are left out of bedrough.t";
    const Step steps[] = {
        {[] { SetRoughness("5"); }, "Roughness paint 5 cm: a press in the RoughnessEditor paints it", true},
        {paint(10, 4), "Roughness 5 cm painted on column (10,4)"},
        {paint(10, 4), "Column (10,4) holds 5 cm already: nothing painted"},
        {brush(33066), ""},
        {paint(10, 4), "Roughness 5 cm painted on 8 of the 9 columns around (10,4); 1 held it already"},
        {paint(10, 4), "The 9 columns around (10,4) hold 5 cm already: nothing painted"},
        {[] { SetRoughness("0"); }, removes, true},
        {brush(33065), ""},
        {paint(10, 4), "Column (10,4): its own roughness removed (0 cm), the base roughness from the next computation"},
        {paint(10, 4), "Column (10,4) holds 0 cm already: nothing removed"},
        {[] { PressAt(790, 10); }, "No column under the press: nothing painted"},
    };
    std::string wrong;
    for (size_t k = 0; k < std::size(steps); ++k) {
      SetMessageText("%s", "");
      const std::string step = "\n  step " + std::to_string(k + 1);
      if (steps[k].command) {
        steps[k].act();
      } else {
        for (const std::string& w : WarningsOf(steps[k].act)) wrong += step + " warned \"" + w + "\"";
      }
      if (!steps[k].status.empty() && RoughnessStatusLine() != steps[k].status)
        wrong += step + " said \"" + RoughnessStatusLine() + "\"";
    }
    if (!wrong.empty()) ChildFail(__FILE__, __LINE__, wrong);

    // The column of 0 is out of the export, the other eight are in it once.
    std::vector<std::pair<int, int>> eight = Block(9, 11, 3, 5);
    std::erase(eight, std::pair{10, 4});
    CHILD_EXPECT(ColumnsOf(0.05) == eight && Broughness[Ccolumn[ViewColumnBottom(10, 4)]] == 0);
    CHILD_EXPECT(WarningsOf([] { Router().Run(33064); }).empty());
    const std::string written = ReadFile("bedrough.t");
    CHILD_EXPECT(written.find("B 10 4 ") == std::string::npos);
    for (const auto& [i, j] : eight) {
      const std::string line = "B " + std::to_string(i) + " " + std::to_string(j) + " 0.050000\n";
      const size_t at = written.find(line);
      if (at == std::string::npos || written.find(line, at + 1) != std::string::npos)
        ChildFail(__FILE__, __LINE__, line + " not once in bedrough.t");
    }
  });
}
