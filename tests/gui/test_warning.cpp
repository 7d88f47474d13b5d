// Cwarning copies the status text once, when it is made; the text view is
// refreshed while the engine works.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTimer>

#include "gui/dialogs/cwarning.h"
#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "model/runstate.h"
#include "runctl/compute_threads.h"
#include "support/child.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

TEST(Warning, CopiesTheStatusTextWhenMade) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    MakeApplication();
    SetMessageText("first text");
    Cwarning dialog;
    SetMessageText("changed by a computation");
    CHILD_EXPECT(dialog.windowTitle() == "Warning/error message for TELVO 2");
    CHILD_EXPECT(dialog.text == "first text");
    CHILD_EXPECT(dialog.findChild<QLabel*>("1002")->text() == "first text");
    QTimer::singleShot(0, [&] { dialog.findChild<QAbstractButton*>("1")->click(); });
    CHILD_EXPECT(dialog.exec() == 1);
    QTimer::singleShot(0, [&] { dialog.reject(); });
    CHILD_EXPECT(dialog.exec() == 2);

    // A text longer than the status text keeps its first 199 characters.
    const std::string longText(300, 'x');
    std::vector<ModalSeen> seen = RunAnsweringModals([&] { ShowWarning(longText.c_str()); });
    CHILD_EXPECT(seen.size() == 1 && seen[0].text.toStdString() == std::string(MessageTextSize - 1, 'x'));
  });
}

// While a computation holds the start guard the Text view is refreshed
// without being asked, tick after tick; after it ends once more, and then the
// refresh stops.  Other views are not refreshed.  (The refresh is told by its
// own counts, not by paints or time: the window system may paint besides, and
// a loaded machine may run the ticks late.)
TEST(Warning, TextViewFollowsTheEngineWhileItWorks) {
  ExpectDesktopChild([] {
    CTelvo2wDoc* doc = TheDesktop.document;
    CHILD_EXPECT(WaitUntil([&] { return !doc->Watching(); }, 60));
    const int idle = doc->Refreshes();
    CHILD_EXPECT(TakeComputationGuard());
    doc->WatchEngine();
    CHILD_EXPECT(WaitUntil([&] { return doc->Refreshes() >= idle + 2; }, 60));
    CHILD_EXPECT(doc->Watching());
    const int working = doc->Refreshes();
    ReleaseComputationGuard();
    CHILD_EXPECT(WaitUntil([&] { return !doc->Watching(); }, 60));
    CHILD_EXPECT(doc->Refreshes() >= working + 1);

    // Other views are not refreshed.
    ViewType = ViewMap;
    const int ticks = doc->PollTicks(), refreshes = doc->Refreshes();
    CHILD_EXPECT(TakeComputationGuard());
    doc->WatchEngine();
    CHILD_EXPECT(WaitUntil([&] { return doc->PollTicks() >= ticks + 2; }, 60));
    CHILD_EXPECT(doc->Refreshes() == refreshes);
    ReleaseComputationGuard();
  });
}
