// Menu 128 and accelerator table 128 as the main window builds them, the
// router's search order and the items that stay greyed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <set>

#include "gui/shell/action_table.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

QString Quoted(QString text) { return "\"" + text.replace("\t", "\\t") + "\""; }

// One line per entry: its position (dotted, from 0), then "popup", "item"
// with its id, or "separator", and the text.
void DumpMenu(const QList<QAction*>& actions, const QString& prefix, QStringList& out) {
  for (int k = 0; k < actions.size(); ++k) {
    QAction* a = actions[k];
    const QString pos = prefix + QString::number(k);
    if (a->isSeparator())
      out << pos + " separator";
    else if (a->menu()) {
      out << pos + " popup " + Quoted(a->text());
      DumpMenu(a->menu()->actions(), pos + ".", out);
    } else
      out << pos + " item " + QString::number(a->data().toInt()) + " " + Quoted(a->text());
  }
}

QString ExpectedFile(const char* name) {
  return QString::fromStdString(ReadFile(std::string(TELVO2_GUI_DATA_DIR) + "/" + name));
}

// Every id of the menu and of the accelerator table.
std::set<int> AllIds() {
  std::set<int> ids;
  for (const MenuRow& r : MenuTable())
    if (r.kind == MenuRowKind::Item) ids.insert(r.id);
  for (const AcceleratorRow& a : AcceleratorTable()) ids.insert(a.id);
  return ids;
}

// What the shell itself handles, enabled once the initial run has ended.
const std::set<int> kShellIds = {32785, 32786, 32787, 57664, 57600, 57601, 57665, 57667,
                                 32775, 32824, 57670, 57669};

}  // namespace

// The menu bar as the action table builds it: a frame that no view has
// relabelled yet (the view fits the bar to the view type at every drawing).
TEST(Menus, TreeIsMenu128) {
  ExpectDesktopChild([] {
    CMainFrame built(new QWidget);
    QStringList out;
    DumpMenu(built.menuBar()->actions(), "", out);
    const QString got = out.join("\n") + "\n";
    CHILD_EXPECT(got == ExpectedFile("menu128.txt"));
    if (got != ExpectedFile("menu128.txt")) ChildFail(__FILE__, __LINE__, got.toStdString());
  });
}

TEST(Menus, AcceleratorsInTableOrder) {
  QStringList out;
  int k = 0;
  for (const AcceleratorRow& a : AcceleratorTable())
    out << QString("%1 %2 %3")
               .arg(k++)
               .arg(QKeySequence(a.key | a.modifiers).toString(QKeySequence::PortableText))
               .arg(a.id);
  EXPECT_EQ((out.join("\n") + "\n").toStdString(), ExpectedFile("accel128.txt").toStdString());
}

// After the initial run, the shell's items are enabled; an id no map handles
// is greyed, and three items have no handler at all.
TEST(Menus, EnabledItemsAfterTheInitialRun) {
  ExpectDesktopChild([] {
    CMainFrame* frame = TheDesktop.frame;
    frame->UpdateAllMenuStates();
    for (int id : AllIds()) {
      std::optional<CommandState> s = Router().State(id);
      QAction* item = frame->ItemAction(id);
      if (kShellIds.count(id)) {
        if (!s || !s->enabled) ChildFail(__FILE__, __LINE__, "not enabled: " + std::to_string(id));
        if (item && !item->isEnabled()) ChildFail(__FILE__, __LINE__, "item greyed: " + std::to_string(id));
      } else if (!s) {
        if (item && item->isEnabled()) ChildFail(__FILE__, __LINE__, "unhandled item enabled: " + std::to_string(id));
      }
    }
    for (int id : {32939, 32930, 32898}) {
      CHILD_EXPECT(!Router().Find(id));
      CHILD_EXPECT(!frame->ItemAction(id)->isEnabled());
      CHILD_EXPECT(!Router().Run(id));
    }
  });
}

// The file commands follow the readiness test, when the menu opens and again
// when the command is chosen; 32824 needs only the control file read.
TEST(Menus, FileCommandsFollowTheReadiness) {
  ExpectDesktopChild([] {
    struct Case {
      int initDone, readBusy, gridBusy;
      bool unstruc, controlNew;
    };
    const Case cases[] = {
        {1, 0, 0, true, true},
        {0, 0, 0, false, false},
        {1, 1, 0, false, true},
        {1, 0, 1, false, true},
    };
    QMenu* file = TheDesktop.frame->TopMenu(0);
    for (const Case& c : cases) {
      InitDoneFlag = c.initDone;
      ReadBusyFlag = c.readBusy;
      GridBuildBusy = c.gridBusy;
      CHILD_EXPECT(EngineReady() == c.unstruc);
      file->popup(QPoint(0, 0));
      CHILD_EXPECT(WaitUntil([&] { return file->isVisible(); }, 60));
      CHILD_EXPECT(TheDesktop.frame->ItemAction(32775)->isEnabled() == c.unstruc);
      CHILD_EXPECT(TheDesktop.frame->ItemAction(32824)->isEnabled() == c.controlNew);
      file->hide();
      // Chosen anyway (an accelerator, a stale menu): nothing happens.
      if (!c.unstruc) {
        CHILD_EXPECT(!Router().Run(32775));
        CHILD_EXPECT(!FileExists("unstruc"));
      }
    }
    InitDoneFlag = 1;
    ReadBusyFlag = 0;
    GridBuildBusy = 0;
  });
}

TEST(Menus, ViewMapIsSearchedBeforeTheApplicationMap) {
  ExpectDesktopChild([] {
    std::string ran;
    Router().Add(CommandMap::Application, 32785, {[&] { ran += "application"; }, nullptr});
    Router().Add(CommandMap::View, 32785, {[&] { ran += "view"; }, nullptr});
    CHILD_EXPECT(Router().Owner(32785) == CommandMap::View);
    TheDesktop.frame->ItemAction(32785)->trigger();
    CHILD_EXPECT(ran == "view");
    Router().Remove(CommandMap::View, 32785);
    CHILD_EXPECT(Router().Run(32785));
    CHILD_EXPECT(ran == "viewapplication");
    // A handler whose state is disabled does not run.
    Router().Add(CommandMap::Document, 32785, {[&] { ran += "document"; }, [](CommandState& s) { s.enabled = false; }});
    CHILD_EXPECT(!Router().Run(32785));
    CHILD_EXPECT(ran == "viewapplication");
  });
}
