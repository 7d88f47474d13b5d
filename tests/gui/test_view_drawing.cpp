// The view's drawing: the Text view of the channel on the screen, the menu
// bar fitted to each view type, the plots that wait for the engine, the
// refresh of the status texts while a computation works, and the title left
// alone by commands that change nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QEvent>
#include <array>
#include <cstring>
#include <thread>

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/view/menu_relabel.h"
#include "gui/view/plot_dispatch.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "runctl/compute_threads.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

void ExpectText(const std::vector<DrawCall>& calls, Point at, const std::string& text) {
  const std::vector<TextAt> texts = TextsOf(calls);
  const TextAt* got = TextAtPoint(texts, at);
  if (!got || got->text != text)
    ChildFail(__FILE__, __LINE__, "at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") \"" + text +
                                      "\" expected\n" + Describe(calls));
}

}  // namespace

TEST(ViewDrawing, TheChannelAfterItsInitialRun) {
  TempDir d;
  CopyCase("examples/channel", d.path);
  WriteFile(d.file("control"), ChannelControl("UYH"));
  ExpectDesktopChild(d.path, [] {
    const std::vector<DrawCall> calls = RepaintRecorded();
    ExpectText(calls, {10, 15}, " straight channel 100 m long, 10 m wide, flat bed, 1 m deep ");
    ExpectText(calls, {10, 50}, "Residual x-velocity: 0.000000e+00");
    ExpectText(calls, {10, 180}, " In kread         ");
    ExpectText(calls, {10, 200}, " Initial run finished       ");
    ExpectText(calls, {10, 230}, "Plotting grid");
    CHILD_EXPECT(NoBlocks == 1);
    QAction* blocks = TheDesktop.frame->TopMenuAction(8);
    CHILD_EXPECT(blocks->text().isEmpty());
    CHILD_EXPECT(!blocks->isEnabled());
  });
}

// Positions 2, 5, 6, 7, 8, 9, 10, 11, 12 and 15 of the menu bar after a
// drawing in each view type; 7 (no column of its own) clears 15 only.
TEST(ViewDrawing, MenuBarFollowsTheViewType) {
  ExpectDesktopChild([] {
    const int positions[10] = {2, 5, 6, 7, 8, 9, 10, 11, 12, 15};
    using Captions = std::array<const char*, 10>;
    const Captions compute = {"Compute", "Level", "Sediment variable", "Variable", "Blocks", "", "", "", "", ""};
    Captions profile = compute;
    profile[1] = "Profile";
    const Captions grid = {"", "", "", "", "Blocks", "Define", "Generate", "", "", ""};
    const Captions discharge = {"", "", "", "", "Blocks", "", "", "Side discharge", "Surface source", ""};
    const Captions roughness = {"", "", "", "", "", "", "", "", "", "Roughness"};
    const Captions roughnessThen7 = {"", "", "", "", "", "", "", "", "", ""};
    struct Case {
      int viewType, noBlocks;
      Captions captions;
    };
    Captions textOneBlock = profile;
    textOneBlock[4] = "";
    const Case cases[] = {
        {1, 2, compute},   {2, 2, profile},    {3, 2, profile},   {4, 2, grid},
        {7, 2, grid},      {5, 2, discharge},  {9, 2, roughness}, {7, 2, roughnessThen7},
        {3, 1, textOneBlock}, {4, 1, grid},
    };
    for (const Case& c : cases) {
      ViewType = c.viewType;
      NoBlocks = c.noBlocks;
      RepaintRecorded();
      for (int k = 0; k < 10; ++k) {
        QAction* entry = TheDesktop.frame->TopMenuAction(positions[k]);
        const std::string want = c.captions[k];
        if (entry->text().toStdString() != want || entry->isEnabled() != !want.empty())
          ChildFail(__FILE__, __LINE__,
                    "ViewType " + std::to_string(c.viewType) + ", position " + std::to_string(positions[k]) + ": \"" +
                        entry->text().toStdString() + "\" " + (entry->isEnabled() ? "enabled" : "disabled"));
      }
    }
    // The positions that no view changes.
    const std::pair<int, const char*> fixed[] = {{0, "&File"}, {1, "&View"}, {3, "&Move"}, {4, "&Scale"},
                                                 {13, "&Print"}, {14, "&Help"}};
    for (const auto& [pos, caption] : fixed) CHILD_EXPECT(TheDesktop.frame->TopMenuAction(pos)->text() == caption);
  });
}

TEST(ViewDrawing, WaterQualityItemsAndBlackLines) {
  ExpectDesktopChild([] {
    CMainFrame* frame = TheDesktop.frame;
    NoWq = 3;
    std::strcpy(WqNames[0], "Oxygen");
    std::strcpy(WqNames[1], "BOD");
    std::strcpy(WqNames[2], "N&P");
    const char* names[3] = {"Oxygen", "BOD", "N&&P"};
    for (int type : {1, 2, 3}) {
      ViewType = type;
      RepaintRecorded();
      for (int i = 0; i < 10; ++i) {
        QAction* item = frame->ItemAction(32857 + i);
        const QString want = i < 3 ? names[i] : " ";
        if (item->text() != want || item->isEnabled() != (i < 3))
          ChildFail(__FILE__, __LINE__, "item " + std::to_string(32857 + i) + ": " + item->text().toStdString());
      }
      // The items' handlers, asked when the menu opens, do not bring the
      // unused items back.
      frame->UpdateAllMenuStates();
      for (int i = 3; i < 10; ++i) CHILD_EXPECT(!frame->ItemAction(32857 + i)->isEnabled());
    }

    ViewType = ViewText;
    QAction* lines = frame->ItemAction(32934);
    ViewModes.blackLines = 1;
    CHILD_EXPECT(lines->text() == "Black lines");
    RepaintRecorded();
    CHILD_EXPECT(lines->text() == "Colour lines");
    ViewModes.blackLines = 0;
    RepaintRecorded();
    CHILD_EXPECT(lines->text() == "Black lines");
  });
}

namespace {
int probeCalls = 0;
void ProbePlot(Painter& painter) {
  ++probeCalls;
  painter.moveTo({0, 0});
  painter.lineTo({10, 10});
}
}  // namespace

// A case without constituents ("F 50" 0): the Variable menu has no
// submenu of ten blank, disabled items but a plain "Water quality", which,
// clicked in the opened menu, says why in the status line and changes
// nothing; with constituents the submenu is back.  The menu asks every
// item's state as it opens: the stand-in, which has no command id, must not
// be greyed then.
TEST(ViewDrawing, WaterQualityWithoutConstituentsSaysWhy) {
  ExpectDesktopChild([] {
    CMainFrame* frame = TheDesktop.frame;
    QMenu* variables = frame->TopMenu(7);
    const auto entries = [variables] {
      std::vector<QAction*> shown;
      for (QAction* a : variables->actions())
        if (a->isVisible() && a->text() == "Water quality") shown.push_back(a);
      return shown;
    };
    NoWq = 0;
    ViewType = ViewMap;
    ViewVariable = 'u';
    RepaintRecorded();
    variables->popup(QPoint(0, 0));
    CHILD_EXPECT(WaitUntil([&] { return variables->isVisible(); }, 60));
    std::vector<QAction*> shown = entries();
    CHILD_EXPECT(shown.size() == 1 && !shown[0]->menu() && shown[0]->isEnabled());
    if (shown.size() == 1) {
      const QPoint at = variables->actionGeometry(shown[0]).center();
      QTest::mouseClick(variables, Qt::LeftButton, {}, at);
      WaitUntil([&] { return !variables->isVisible(); }, 10);
    }
    CHILD_EXPECT(frame->StatusLine() == NoWaterQualityText);
    CHILD_EXPECT(ViewVariable == 'u' && ViewType == ViewMap);
    // The next command clears the reason.
    CHILD_EXPECT(Router().Run(32771));
    CHILD_EXPECT(frame->StatusLine().isEmpty());

    NoWq = 2;
    RepaintRecorded();
    variables->popup(QPoint(0, 0));
    CHILD_EXPECT(WaitUntil([&] { return variables->isVisible(); }, 60));
    shown = entries();
    CHILD_EXPECT(shown.size() == 1 && shown[0]->menu() && shown[0]->isEnabled());
    variables->hide();
  });
}

// A plot other than the Text view reads the cell list: it draws only while
// the engine is ready.  A view type without a plot draws nothing.
TEST(ViewDrawing, PlotsWaitForTheEngine) {
  TempDir d;
  CopyCase("examples/channel", d.path);
  WriteFile(d.file("control"), ChannelControl("UYH"));
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(EngineReady());
    // The Map taken out of the table: a view type without a plot.
    SetPlot(ViewMap, nullptr);
    ViewType = ViewMap;
    CHILD_EXPECT(RepaintRecorded().empty());

    SetPlot(ViewMap, ProbePlot);
    CHILD_EXPECT(RepaintRecorded().size() == 2);
    CHILD_EXPECT(probeCalls == 1);
    struct Case {
      int initDone, readBusy, gridBusy;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{1, 0, 1}}) {
      InitDoneFlag = c.initDone;
      ReadBusyFlag = c.readBusy;
      GridBuildBusy = c.gridBusy;
      CHILD_EXPECT(RepaintRecorded().empty());
      CHILD_EXPECT(probeCalls == 1);
      // The Text view draws whatever the engine does.
      ViewType = ViewText;
      CHILD_EXPECT(!RepaintRecorded().empty());
      ViewType = ViewMap;
    }
    InitDoneFlag = 1;
    ReadBusyFlag = 0;
    GridBuildBusy = 0;
    RepaintRecorded();
    CHILD_EXPECT(probeCalls == 2);
    for (int type : {0, 6, 8, 10, -1}) {
      ViewType = type;
      CHILD_EXPECT(RepaintRecorded().empty());
    }
  });
}

// While the start guard is held the Text view shows a status text that
// another thread wrote, without being asked; after the guard is released the
// refresh stops.
TEST(ViewDrawing, StatusTextsRefreshWhileAComputationWorks) {
  ExpectDesktopChild([] {
    CTelvo2wDoc* doc = TheDesktop.document;
    CTelvo2wView* view = TheDesktop.view;
    CHILD_EXPECT(WaitUntil([&] { return !doc->Watching(); }, 60));
    view->RecordDrawings(true);
    view->ClearRecorded();
    CHILD_EXPECT(TakeComputationGuard());
    // What a compute command does after starting its thread.
    doc->WatchEngine();
    std::thread engine([] { SetMessageText(" Iteration 17 of 100 "); });
    engine.join();
    auto shown = [&] {
      for (const RecordedDrawing& r : view->Recorded()) {
        const std::vector<TextAt> texts = TextsOf(r.calls);
        const TextAt* status = TextAtPoint(texts, {10, 200});
        if (r.target == DrawTarget::Screen && status && status->text == " Iteration 17 of 100 ") return true;
      }
      return false;
    };
    CHILD_EXPECT(WaitUntil(shown, 60));
    ReleaseComputationGuard();
    CHILD_EXPECT(WaitUntil([&] { return !doc->Watching(); }, 60));
    view->RecordDrawings(false);
  });
}

namespace {

// Counts the frame's ModifiedChange events: each setWindowModified sends
// one, and with it the window's title and icon text to the X server.
class TitleChanges : public QObject {
 public:
  explicit TitleChanges(QObject* frame) { frame->installEventFilter(this); }
  int seen = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ModifiedChange) ++seen;
    return false;
  }
};

}  // namespace

// A command that changes nothing leaves the title alone: it was sent to the
// X server anew after every command, and Xlib keeps a record of each such
// request that it does not free (the desktop's memory grew with every
// round of views and dialogs).  An edit still marks the title.
TEST(ViewDrawing, ACommandThatChangesNothingLeavesTheTitleAlone) {
  TempDir d;
  PrepareChannel(d.path);
  ExpectDesktopChild(d.path, [] {
    CMainFrame* frame = TheDesktop.frame;
    CHILD_EXPECT(!frame->isWindowModified());
    TitleChanges changes(frame);
    for (int id : {32771, 32804, 32937, 32772, 32851, 32985, 32985}) CHILD_EXPECT(Router().Run(id));
    CHILD_EXPECT(changes.seen == 0 && !frame->isWindowModified());
    // Rotate block (an edit of the grid): the title gets its mark.
    CHILD_EXPECT(Router().Run(32990));
    CHILD_EXPECT(changes.seen > 0 && frame->isWindowModified());
  });
}
