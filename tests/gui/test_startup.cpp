// Start-up of the desktop program: the engine first, then the window with
// its title, the view and the view state's start values; the command line;
// Exit.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "gui/main/desktop_start.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/verify.h"
#include "gui/view/view_state.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/pause.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Reads `control` the first time the main window gets an event, that is
// while it is being made.
class FirstFrameEvent : public QObject {
 public:
  std::string control;
  bool seen = false;

 protected:
  bool eventFilter(QObject* watched, QEvent*) override {
    if (!seen && qobject_cast<QMainWindow*>(watched)) {
      seen = true;
      control = ReadFile("control");
    }
    return false;
  }
};

}  // namespace

TEST(Startup, EmptyFolderGetsControlBeforeTheWindow) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    ChildAlarm(60);
    QApplication& app = MakeApplication();
    FirstFrameEvent probe;
    app.installEventFilter(&probe);
    CHILD_EXPECT(StartDesktop({}));
    app.removeEventFilter(&probe);
    CHILD_EXPECT(probe.seen);
    CHILD_EXPECT(probe.control == "no values given\n");

    CMainFrame* frame = TheDesktop.frame;
    // The asterisk's place: shown only while a change is not written.
    CHILD_EXPECT(frame->windowTitle() == "TELVO 2 for Windows[*]" && !frame->isWindowModified());
    CHILD_EXPECT(frame->findChildren<QToolBar*>().isEmpty());
    // The status line, which shows the status text whatever the view.
    CHILD_EXPECT(frame->findChildren<QStatusBar*>().size() == 1);
    CHILD_EXPECT(frame->centralWidget() == TheDesktop.view);
    CHILD_EXPECT(frame->isVisible());
    CHILD_EXPECT(frame->size() == QSize(1000, 700));
    CHILD_EXPECT(TheDesktop.view->focusPolicy() == Qt::StrongFocus);
    CHILD_EXPECT(WaitUntil([] { return QApplication::focusWidget() == TheDesktop.view; }, 60));
    CHILD_EXPECT(QCoreApplication::organizationName() == "TELVO 2");
    CHILD_EXPECT(WaitUntil(InitialRunEnded, 50));
    CHILD_EXPECT(WaitUntil([frame] { return frame->StatusLine() == "Initial run finished"; }, 60));
  });
}

// The construction's start values, over whatever the interface held before.
// Run letters that end before their end leave their reason in the status
// text: the desktop shows it in a box, once, and goes on with its window.
TEST(Startup, AnEarlyEndOfTheLettersIsToldInABox) {
  struct Case {
    const char* name;
    std::string letters;
    bool grid;  // the channel's grid files in the folder
    std::vector<std::string> boxes;
  };
  const Case cases[] = {
      {"the letters ran to their end", "UY", true, {}},
      {"no grid file to read", "UY", false,
       {"Error reading unstruc file: cannot open file 'unstruc' (No such file or directory)"}},
      // The flow would end the program; it is refused before it starts.
      {"a flow with no grid", "W", false, {"No grid: give letter U or Y before W"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    if (c.grid)
      CopyChannel(d.path, c.letters);
    else
      WriteFile(d.file("control"), ChannelControl(c.letters));
    ExpectDesktopChild(d.path, [&c] {
      const std::vector<std::string> boxes = InitialRunBoxes();
      if (boxes != c.boxes)
        ChildFail(__FILE__, __LINE__, "boxes: " + (boxes.empty() ? std::string("none") : "\"" + boxes[0] + "\""));
      CHILD_EXPECT(TheDesktop.frame->isVisible());
    });
  }
}

// A case folder the user may not write opens for looking: no log is made,
// the letters do not run and a box says why; the grid file reads, and the
// computations and the writers are refused with their reasons.  As root the
// child runs as "nobody" in a folder of root's.
TEST(Startup, AFolderThatCannotBeWrittenOpensForLooking) {
  TempDir d;
  CopyChannel(d.path, "UYHWM");
  for (const char* f : {"control", "unstruc", "koordina"}) chmod(d.file(f).c_str(), 0644);
  chmod(d.path.c_str(), 0555);
  ExpectCleanChild(d.path, [] {
    ChildAlarm(60);
    if (geteuid() == 0) {
      CHILD_EXPECT(setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
                   setresuid(65534, 65534, 65534) == 0);
    }
    StartDesktopHere();
    CHILD_EXPECT(InitialRunBoxes() ==
                 std::vector<std::string>{"The case folder cannot be written (Permission denied): the letters of F 2 "
                                          "are not run. File > Read unstruc file and Read result file show the case"});
    CHILD_EXPECT(TheDesktop.frame->isVisible() && NoCells == 0);
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32774); }).empty());
    CHILD_EXPECT(NoCells == 2500);
    std::vector<ModalSeen> seen = RunAnsweringModals([] { Router().Run(32785); });
    CHILD_EXPECT(seen.size() == 1 && seen[0].text == "The case folder cannot be written (Permission denied): a "
                                                     "computation writes its log and results there");
    CHILD_EXPECT(ComputationRunning == 0);
    seen = RunAnsweringModals([] { Router().Run(32775); });
    CHILD_EXPECT(seen.size() == 1 && seen[0].text.startsWith("cannot open file 'unstruc'"));
    CHILD_EXPECT(TheDesktop.frame->isVisible());
  });
  chmod(d.path.c_str(), 0755);
  EXPECT_FALSE(FileExists(d.file("boogie")));
}

// An output of the case linked onto one of its inputs (`interres` a link to
// `timei`): telvo2-engine refuses the case before its first letter and
// ends.  The desktop program opens, says why in a box, the status line and
// `boogie`, and each Compute command refuses with that reason until the
// link is mended: then it is refused only for the grid not read.
TEST(Startup, AnOutputLinkedOntoAnInputEndsTheLettersNotTheProgram) {
  TempDir d;
  CopyChannel(d.path, "UYHWM");
  // An input the letters do not read: only the link is in question.
  WriteFile(d.file("timei"), "");
  ASSERT_EQ(symlink("timei", d.file("interres").c_str()), 0);
  ExpectDesktopChild(d.path, [] {
    const std::string refusal =
        "cannot open file 'interres' ('interres' shares the file 'timei' with 'timei', an input of this case)";
    const std::vector<std::string> boxes = InitialRunBoxes();
    if (boxes.size() != 1 || boxes[0].rfind(refusal + "\n\nThe letters of F 2 are not run", 0) != 0)
      ChildFail(__FILE__, __LINE__, std::to_string(boxes.size()) + " boxes: " + (boxes.empty() ? "" : boxes[0]));
    CHILD_EXPECT(TheDesktop.frame->isVisible() && NoCells == 0);
    CHILD_EXPECT(TheDesktop.frame->StatusLine().toStdString() == refusal);
    CHILD_EXPECT(LastLogLine() == refusal);
    for (int id : {32785, 32786, 32787}) {
      const std::vector<ModalSeen> seen = RunAnsweringModals([id] { Router().Run(id); });
      if (seen.size() != 1 || seen[0].text.toStdString() != refusal || ComputationRunning != 0)
        ChildFail(__FILE__, __LINE__, std::to_string(id) + ": " + (seen.empty() ? "" : seen[0].text.toStdString()));
    }
    std::remove("interres");
    const std::vector<ModalSeen> seen = RunAnsweringModals([] { Router().Run(32785); });
    CHILD_EXPECT(seen.size() == 1 && seen[0].text == "3D Grid not generated. Generate or read the grid before a computation");
  });
}

TEST(Startup, ViewStartValues) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    ChildAlarm(60);
    MakeApplication();
    ViewType = 1;
    PrintHeight = 800;
    ViewState = {};
    for (double* f : {&ViewState.mapZoom, &ViewState.mapOffsetX, &ViewState.profileVarScale[7], &ViewState.pixelScale,
                      &ViewState.newPointLevel, &ViewState.roughnessEdOffsetY})
      *f = 5;
    ViewModes.blackLines = ViewModes.toClipboard = ViewModes.seriesLength = ViewModes.legendMode = 3;
    ViewModes.showOldInflow = ViewModes.logContours = 3;
    NoSurfacePoints = 4;
    ViewStressComponent = 5;
    GeoWindowFlag = 1;
    CHILD_EXPECT(StartDesktop({}));
    CHILD_EXPECT(WaitUntil(InitialRunEnded, 50));

    const ViewStateRecord& s = ViewState;
    const ViewModesRecord& m = ViewModes;
    const NamedValue<double> values[] = {
        {"ViewType", (double)ViewType, 3},
        {"PrintHeight", PrintHeight, 0},
        {"mapZoom", s.mapZoom, kStartZoom},
        {"mapOffsetX", s.mapOffsetX, kStartOriginX},
        {"mapOffsetY", s.mapOffsetY, kStartOriginY},
        {"profileScaleH", s.profileScaleH, kStartZoom},
        {"profileScaleV", s.profileScaleV, 1},
        {"profileOffsetX", s.profileOffsetX, kStartOriginX},
        {"profileOffsetY", s.profileOffsetY, 0},
        {"profileVarScale[0]", s.profileVarScale[0], 1},
        {"profileVarScale[7]", s.profileVarScale[7], 1},
        {"gridEdZoom", s.gridEdZoom, kStartZoom},
        {"gridEdOffsetX", s.gridEdOffsetX, kStartOriginX},
        {"gridEdOffsetY", s.gridEdOffsetY, kStartOriginY},
        {"dischargeEdZoom", s.dischargeEdZoom, kStartZoom},
        {"dischargeEdOffsetX", s.dischargeEdOffsetX, kStartOriginX},
        {"dischargeEdOffsetY", s.dischargeEdOffsetY, kStartOriginY},
        {"roughnessEdZoom", s.roughnessEdZoom, kStartZoom},
        {"roughnessEdOffsetX", s.roughnessEdOffsetX, kStartOriginX},
        {"roughnessEdOffsetY", s.roughnessEdOffsetY, kStartOriginY},
        {"pixelScale", s.pixelScale, 1},
        {"newPointLevel", s.newPointLevel, 0},
        {"blackLines", (double)m.blackLines, 0},
        {"toClipboard", (double)m.toClipboard, 0},
        {"noContourClasses", (double)m.noContourClasses, 6},
        {"logContours", (double)m.logContours, 0},
        {"legendMode", (double)m.legendMode, 0},
        {"showOldInflow", (double)m.showOldInflow, 0},
        {"brushSize", (double)m.brushSize, 1},
        {"geoInterval", (double)m.geoInterval, 1},
        {"seriesLength", (double)m.seriesLength, 0},
        {"NoSurfacePoints", (double)NoSurfacePoints, 0},
        {"ViewStressComponent", (double)ViewStressComponent, 0},
        {"EditMode", (double)EditMode, 0},
        {"GeoWindowFlag", (double)GeoWindowFlag, 0},
        // From the control file's defaults, which the construction leaves alone.
        {"ViewVariable", (double)ViewVariable, 'g'},
        {"ViewLevel", (double)ViewLevel, 2},
        {"ProfileCell", (double)ProfileCell, 2},
        {"ProfileDirection", (double)ProfileDirection, 2},
        {"ViewSedimentSize", (double)ViewSedimentSize, 1},
        {"ViewBedLayer", (double)ViewBedLayer, 1},
        {"LevelFromTop", (double)LevelFromTop, 0},
        {"VectorScale", VectorScale, 1},
        {"SieveFraction", SieveFraction, 0.5},
        {"ViewWqComponent", (double)ViewWqComponent, 0},
        {"ViewSieveFraction", ViewSieveFraction, 0},
        {"NoVerifyRecords", (double)NoVerifyRecords, 0},
    };
    ChildExpectNamed(values);
  });
}

TEST(Startup, ControlFileSetsTheVariableAndLevelFromTop) {
  TempDir d;
  WriteFile(d.file("control"), "P 4 u\nP 8 1\n");
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(ViewVariable == 'u');
    CHILD_EXPECT(LevelFromTop == 1);
    CHILD_EXPECT(ViewType == ViewText);
  });
}

// A file named on the command line is opened and not read; one that cannot
// be opened ends the start-up with status 1, a line on standard error and a
// message box that names it (and no second box for the end that follows).
TEST(Startup, CommandLineFile) {
  TempDir d;
  WriteFile(d.file("case.t2"), "anything\n");
  const std::string before = ReadFile(d.file("case.t2"));
  ExpectCleanChild(d.path, [] {
    ChildAlarm(60);
    MakeApplication();
    CHILD_EXPECT(StartDesktop({"case.t2"}));
    CHILD_EXPECT(TheDesktop.frame && TheDesktop.frame->isVisible());
    CHILD_EXPECT(WaitUntil(InitialRunEnded, 50));
  });
  EXPECT_EQ(ReadFile(d.file("case.t2")), before);

  // As telvo2's main does it.
  const ChildResult r = RunInChild(d.path, [] {
    ChildAlarm(60);
    MakeApplication();
    AnswerModalsInto("modals");
    if (!StartDesktop({"missing.t2"})) FatalExit(1);
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_EQ(ReadFile(d.file("modals")), "TELVO 2 for Windows\tcannot open file 'missing.t2'\n");
}

TEST(Startup, ExitEndsTheEventLoopAndTheProcessWithZero) {
  TempDir d;
  ChildResult r = RunInChild(d.path, [] {
    ChildAlarm(60);
    StartDesktopHere();
    QTimer::singleShot(0, [] { Router().Run(57665); });
    RunDesktop();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
}

// "Stop it and quit" stops the computation as a signal stops a run: the
// last line of `boogie` says so, and the program ends as the user asked.
// The computation is held at a pause point, so that the answer meets it
// there whatever the speed of the machine.
TEST(Startup, StopItAndQuitIsTheLastLineOfTheLog) {
  TempDir d;
  CopyChannel(d.path, "U", "K 1 50000 50000\n");
  const ChildResult r = RunInChild(d.path, [] {
    ChildAlarm(200);
    StartDesktopHere();
    CHILD_EXPECT(Router().Run(32970));  // Pause > Before SIMPLE corrections
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(32785); }).empty());
    CHILD_EXPECT(WaitUntil(WorkerHeldAtPausePoint, 120));
    QTimer::singleShot(0, [] {
      RunModalSteps([] { Router().Run(57665); },
                    {[](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); }});
    });
    RunDesktop();
  });
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.ok()) << r.failures;
  EXPECT_EQ(LastLogLine(d.file("boogie").c_str()), StoppedFromDesktopText);
}

// Closing the window while a computation works asks first: No keeps the
// window and the computation, Yes closes it.  Without a computation it
// closes at once.
TEST(Startup, ClosingWhileAComputationWorksAsksFirst) {
  ExpectDesktopChild([] {
    CMainFrame* frame = TheDesktop.frame;
    CHILD_EXPECT(TakeComputationGuard());
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
      QString asked;
      const int steps = RunModalSteps([] { Router().Run(57665); },
                                      {[&](QWidget* box) {
                                         asked = BoxMessage(box);
                                         static_cast<QMessageBox*>(box)->button(answer)->click();
                                       }});
      CHILD_EXPECT(steps == 1);
      CHILD_EXPECT(asked == "TELVO 2 for Windows: A computation is running. Stop it and quit?");
      CHILD_EXPECT(frame->isVisible() == (answer == QMessageBox::No));
      CHILD_EXPECT(ComputationRunning == 1);
    }
    ReleaseComputationGuard();
    frame->show();
    CHILD_EXPECT(RunAnsweringModals([] { Router().Run(57665); }).empty());
    CHILD_EXPECT(!frame->isVisible());
  });
}
