// What the desktop computes from a case is what the engine computes from the
// files the desktop writes: the case read and built by the desktop, its
// groups edited there, computed (Compute > Waterflow) and written (File >
// Write unstruc file); then the engine is started on the written grid file
// with `koordina.t` copied to `koordina` (as docs/desktop.md says) and the
// case's other files, as a shell starts it.  Both start from the same start
// values and compute the same iterations, so their `result` files are equal
// byte for byte; a computation one refuses the other refuses in the same
// words.  With "F 90" 1 the roughness map the desktop computed with goes
// along as File > Write bedrough.t writes it, copied to `bedrough`; the
// settings typed in a dialog go along as File > Write control.new writes
// them, copied to `control`.  Every value the written files hold reads back
// as the double the desktop computed with, the dragged grid points and the
// typed discharges too.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/plots/column_walk.h"
#include "gui/plots/roughness_editor_plot.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/grid_editor_case.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// `text` with the line that begins with `start` replaced by `line`.
std::string WithEngineLine(const std::string& text, const std::string& start, const std::string& line) {
  const size_t at = text.rfind("\n" + start) + 1;
  if (at == 0) return text + line + "\n";
  const size_t end = text.find('\n', at);
  return text.substr(0, at) + line + text.substr(end == std::string::npos ? text.size() : end);
}

// The line of `text` that begins with `start`.
std::string LineStarting(const std::string& text, const std::string& start) {
  const size_t at = text.rfind("\n" + start) + 1;
  return at == 0 ? "" : text.substr(at, text.find('\n', at) - at);
}

// The tutorial's first case (docs/tutorial.md), as its commands write it:
// its grid and grid file, with the control file of its whole run.
void WriteTutorialCase(const std::string& dir) {
  PrepareTutorialChannel(dir);
  WriteFile(dir + "/control",
            "T first channel: 40 m long, 4 m wide, 1 m deep, 1 m3/s\n"
            "F 2 UYHWM\nG 1 22 4 11 1\nW 1 50.0 1.0 1.0\nK 1 5000 50000\nK 3 0.5 0.5 0.5 0.2 0.5 0.5\n"
            "K 5 0 0 0 1 0 0\nF 48 10\nF 1 Q\n");
}

// Group 3 chosen (Side discharge > Group no. 3 asks for its values): 1 m3/s
// in, levels 1 to 5.
void ChooseGroupThree() {
  CHILD_EXPECT(RunModalSteps([] { Router().Run(32842); }, {[](QWidget* dialog) {
                               Type(dialog, 1011, "1");
                               Type(dialog, 1009, "1");
                               Type(dialog, 1010, "5");
                               Press(dialog, 1);
                             }}) == 1);
}

// Side discharge > Values: the current group's levels to 11.
void LevelsToEleven() {
  CHILD_EXPECT(RunModalSteps([] { Router().Run(32837); }, {[](QWidget* dialog) {
                               Type(dialog, 1010, "11");
                               Press(dialog, 1);
                             }}) == 1);
}

// The south side of column (21,2) in the discharge editor of the channel.
void PressColumnTwentyOne() { PressAt(238, 599); }

// Grid point (5,3) of the channel, at (8, 4), dragged 10 pixels east and 3
// north, to (9.633333499999999, 4.49000005), which six decimals do
// not hold, and the cells built anew (3D Grid).
void DragPointFiveThree() {
  ShowView();
  EditMode = 0;
  const QPoint at = ClientOf(8, 4);
  PressAt(at.x(), at.y());
  ReleaseAt(at.x() + 10, at.y() - 3);
  CHILD_EXPECT(GridX[5][3] != 8.0 && GridY[5][3] != 4.0);
  CHILD_EXPECT(Router().Run(32792));
}

// Group 1 of the channel chosen and given 5.0000001234 m3/s in its dialog
// (Side discharge > Values; kept in l/s, as 5000.0001234).
void TypeGroupOneDischarge() {
  CHILD_EXPECT(Router().Run(32840));
  CHILD_EXPECT(RunModalSteps([] { Router().Run(32837); }, {[](QWidget* dialog) {
                               Type(dialog, 1011, "5.0000001234");
                               Press(dialog, 1);
                             }}) == 1);
  CHILD_EXPECT(DischargeGroups[1].Discharge == 5.0000001234 * 1000);
}

// Surface source 0 given constituent 0 and 0.0123456789 kg/s in its dialog
// (Surface source > Values), and a top cell of the channel (Add areas, a
// press in the DischargeEditor).  compres holds seven digits, which show
// the fifth digit that six decimals changed (0.012346) in every cell.
void TypeSurfaceSource() {
  ShowView(ViewDischargeEditor);
  CHILD_EXPECT(RunModalSteps([] { Router().Run(32848); }, {[](QWidget* dialog) {
                               Type(dialog, 1013, "0");
                               Type(dialog, 1012, "0.0123456789");
                               Press(dialog, 1);
                             }}) == 1);
  CHILD_EXPECT(Router().Run(32849));
  PressAt(400, 300);
  CHILD_EXPECT(SurfSources[0].Discharge == 0.0123456789 && SurfSources[0].NoCells == 1);
}

// Relaxation and roughness typed in Waterflow parameters with more digits
// than six decimals hold.
void TypeWaterflowParameters() {
  CHILD_EXPECT(RunModalSteps([] { Router().Run(32928); }, {[](QWidget* dialog) {
                               Type(dialog, 1014, "0.4567891234");
                               Type(dialog, 1041, "0.0123456789");
                               Press(dialog, 1);
                             }}) == 1);
  CHILD_EXPECT(Relax[1] == 0.4567891234 && Roughness == 0.0123456789);
}

// A roughness of more than six decimals painted on the 3 x 3 columns round
// column (10,4) of the channel: the others keep the base roughness, which
// "F 16" or W 1's Strickler coefficient gives (0.019770609664000006 m here).
void PaintColumnsRoundTenFour() {
  CHILD_EXPECT(Router().Run(32948));
  Router().Run(33066);  // "9 cells"
  ViewState.paintRoughness = 0.0123456789;
  EditMode = 303;
  ShowView(ViewRoughnessEditor);
  const int i = 10, j = 4;
  const Point w =
      RoughnessEditorToWindow((GridX[i][j] + GridX[i - 1][j - 1]) / 2, (GridY[i][j] + GridY[i - 1][j - 1]) / 2);
  PressAt(w.x, 600 - w.y);
  CHILD_EXPECT(Broughness[Ccolumn[ViewColumnBottom(i, j)]] == 0.0123456789);
}

struct Case {
  const char* what;
  std::function<void(const std::string& dir)> prepare;  // the case's files, its control running "F 2 UYHWM"
  std::function<void()> edit;                           // in the desktop, before it computes
  // The last line of a refusal, the same in the desktop's box and the
  // engine's `boogie`; "" for a computation both make.
  std::string refusal;
  // "F 90" 1 in control: the desktop writes bedrough.t after computing, and
  // the engine reads it as `bedrough`.
  bool roughnessMap = false;
  // The desktop writes control.new after computing, and the engine reads it
  // as `control` (with the run letters of the case's).
  bool controlNew = false;
  // One constituent ("F 50 1") and time steps of 10 s ("F 33 10 1": a source
  // is released in the first step of a transient run): the desktop computes
  // the water quality after the flow and writes compres, the engine with
  // letters C and E.
  bool waterQuality = false;
};

// The case computed in the desktop, its files written, and the engine on
// them: the same result, or the same refusal.
void ComputeBothWays(const Case& c) {
  SCOPED_TRACE(c.what);
  TempDir desk, eng;
  c.prepare(desk.path);
  // A few iterations: the same computation gives the same figures after
  // any number of them.
  std::string control = WithEngineLine(ReadFile(desk.file("control")), "K 1 ", "K 1 3 50000");
  if (c.roughnessMap) control = WithEngineLine(control, "F 90 ", "F 90 1");
  if (c.waterQuality)
    control = WithEngineLine(WithEngineLine(WithEngineLine(control, "F 50 ", "F 50 1"), "F 33 ", "F 33 10 1"), "F 2 ", "F 2 UYHWCME");
  WriteFile(desk.file("control"), WithEngineLine(control, "F 2 ", "F 2 UYH"));
  ExpectDesktopChild(desk.path, [&c] {
    c.edit();
    std::vector<std::string> computed;
    for (const ModalSeen& m : RunAnsweringModals([&c] {
           CHILD_EXPECT(Router().Run(32785));
           CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 600));
           if (!c.waterQuality) return;
           CHILD_EXPECT(Router().Run(32787));
           CHILD_EXPECT(WaitUntil([] { return ComputationRunning == 0 && !TheDesktop.document->Watching(); }, 600));
         }))
      computed.push_back(m.text.toStdString());
    std::vector<std::string> written;
    for (const ModalSeen& m : RunAnsweringModals([] {
           Router().Run(32775);
           // The fields as computed (a computation writes `result` when it
           // converges).
           Router().Run(32826);
         }))
      written.push_back(m.text.toStdString());
    for (const ModalSeen& m : RunAnsweringModals([&c] {
           if (c.roughnessMap) Router().Run(33064);
           if (c.waterQuality) Router().Run(32828);
         }))
      written.push_back(m.text.toStdString());
    // control.new says what it holds, in a box of its own.
    if (c.controlNew) CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32824); }).size() == 1);
    if (c.refusal.empty()) {
      CHILD_EXPECT(computed.empty() && written.empty());
      CHILD_EXPECT(ErrorFlag == 0);
    } else {
      CHILD_EXPECT(computed == std::vector<std::string>{c.refusal});
      // Write says the group it writes without a face.
      CHILD_EXPECT(written.size() == 1 && written[0].find("discharge group 3 has a discharge of 1 m3/s but no face") !=
                                              std::string::npos);
    }
  });
  // The engine on what the desktop wrote, with the case's other files.
  for (const auto& e : std::filesystem::directory_iterator(desk.path)) {
    const std::string name = e.path().filename().string();
    if (name == "unstruc" || name == "cyclic") std::filesystem::copy_file(e.path(), eng.file(name));
  }
  ASSERT_TRUE(FileExists(desk.file("koordina.t")));
  std::filesystem::copy_file(desk.file("koordina.t"), eng.file("koordina"));
  if (c.roughnessMap) {
    // As docs/desktop.md says: bedrough.t copied to bedrough.
    ASSERT_TRUE(FileExists(desk.file("bedrough.t")));
    std::filesystem::copy_file(desk.file("bedrough.t"), eng.file("bedrough"));
  }
  if (c.controlNew) {
    ASSERT_TRUE(FileExists(desk.file("control.new")));
    control = WithEngineLine(ReadFile(desk.file("control.new")), "F 2 ", LineStarting(control, "F 2 "));
  }
  WriteFile(eng.file("control"), control);
  const EngineRun r = RunEngine(eng.path);
  const std::string log = ReadFile(eng.file("boogie"));
  if (c.refusal.empty()) {
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(ReadFile(eng.file("result")) == ReadFile(desk.file("result")));
    if (c.waterQuality) {
      EXPECT_TRUE(FileExists(eng.file("compres")));
      EXPECT_TRUE(ReadFile(eng.file("compres")) == ReadFile(desk.file("compres")));
    }
  } else {
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_TRUE(EndsWith(log, c.refusal + "\n")) << log.substr(log.size() - std::min<size_t>(log.size(), 800));
    EXPECT_FALSE(FileExists(eng.file("result")));
  }
}

}  // namespace

TEST(DesktopAndEngine, TheSameComputationFromTheWrittenFiles) {
  const Case cases[] = {
      {"the channel", [](const std::string& d) { CopyCase("examples/channel", d); }, [] {}, ""},
      {"the trench's flow stage",
       [](const std::string& d) {
         CopyCase("examples/trench", d);
         std::filesystem::copy_file(d + "/control.flow", d + "/control");
       },
       [] {}, ""},
      {"the tutorial's case", WriteTutorialCase, [] {}, ""},
      // The press took the faces of levels 1 to 5; the group's levels are
      // then 1 to 11, as the engine maps its point.
      {"the channel, group 3 pressed at levels 1 to 5, then given levels 1 to 11",
       [](const std::string& d) { CopyCase("examples/channel", d); },
       [] {
         ShowView(ViewDischargeEditor);
         ChooseGroupThree();
         PressColumnTwentyOne();
         LevelsToEleven();
         // The outflow takes what both inflows bring.
         DischargeGroups[2].Discharge = 6000;
       },
       ""},
      // The steps of the issue: the group keeps its discharge and loses
      // every face.
      {"the channel, group 3 pressed, widened and its areas removed",
       [](const std::string& d) { CopyCase("examples/channel", d); },
       [] {
         ShowView(ViewDischargeEditor);
         ChooseGroupThree();
         PressColumnTwentyOne();
         PressColumnTwentyOne();
         LevelsToEleven();
         PressColumnTwentyOne();
         Router().Run(32839);
         Router().Run(32839);
         CHILD_EXPECT(DischargeGroups[3].NoSurfaces == 0 && DischargeGroups[3].Discharge == 1000);
       },
       "Error: discharge group 3 has a discharge of 1000 l/s but no face to take it (it has no points): give it "
       "faces, or discharge 0"},
  };
  for (const Case& c : cases) ComputeBothWays(c);
}

// With "F 90" 1 the engine reads the roughness map that the desktop wrote:
// every column of bedrough.t reads back as the roughness the desktop
// computed with, the base roughness of the columns not painted and the
// painted one of more than six decimals alike (before, both were written
// with six: 0.019771 and 0.012346).
TEST(DesktopAndEngine, TheSameComputationWithTheWrittenRoughnessMap) {
  const Case cases[] = {
      {"the channel with its roughness map, painted in part",
       [](const std::string& d) { CopyCase("examples/channel", d); }, PaintColumnsRoundTenFour, "", true},
      {"the tutorial's case with its roughness map", WriteTutorialCase, [] {}, "", true},
  };
  for (const Case& c : cases) ComputeBothWays(c);
}

// Each value the desktop computed with reads back from the file it is
// written to as the same double: a grid point dragged (unstruc and
// koordina.t; before, both held six decimals, 9.633333 and 4.490000, and the
// engine's result differed from the desktop's), a discharge typed in m3/s
// and kept in l/s (unstruc; 5000.000123 before), a surface source (unstruc;
// 0.012346 before, and every cell of compres differed), and the waterflow
// parameters (control.new, which has held every digit since it was written
// so).
const Case kWrittenValues[] = {
    {"the channel, grid point (5,3) dragged", [](const std::string& d) { CopyCase("examples/channel", d); },
     DragPointFiveThree, ""},
    {"the channel, group 1 given 5.0000001234 m3/s", [](const std::string& d) { CopyCase("examples/channel", d); },
     TypeGroupOneDischarge, ""},
    {"the channel, relaxation and roughness typed", [](const std::string& d) { CopyCase("examples/channel", d); },
     TypeWaterflowParameters, "", false, true},
    {"the channel with a constituent, a surface source given 0.0123456789 kg/s",
     [](const std::string& d) { CopyCase("examples/channel", d); }, TypeSurfaceSource, "", false, false, true},
};

class EveryWrittenValue : public testing::TestWithParam<int> {};

TEST_P(EveryWrittenValue, ReadsBackAsComputedWith) { ComputeBothWays(kWrittenValues[GetParam()]); }

INSTANTIATE_TEST_SUITE_P(DesktopAndEngine, EveryWrittenValue, testing::Range(0, (int)std::size(kWrittenValues)));

// Started on a case whose grid file holds a group with a discharge and no
// face, the desktop's initial run ends before its first letter that writes
// and the box names the group, as the engine does (before, the flow
// diverged and the box said only "Solution diverged").
TEST(DesktopAndEngine, StartingOnAGroupWithoutAFaceNamesIt) {
  TempDir d;
  CopyCase("examples/channel", d.path);
  // Group 3's record, after the block line and the seven lines each of
  // groups 1 and 2.
  const int line = 2 + 3366 + 2500 + 8300 + 15;
  const std::string unstruc = ReplaceLine(ReadFile(d.file("unstruc")), line, "1 0 0 1 11 0 0 1000.000000 0.000000");
  WriteFile(d.file("unstruc"), unstruc);
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(InitialRunBoxes() ==
                 std::vector<std::string>{"Error: discharge group 3 has a discharge of 1000 l/s but no face to take it "
                                          "(it has no points): give it faces, or discharge 0"});
  });
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == unstruc);
  EXPECT_FALSE(FileExists(d.file("result")));
}
