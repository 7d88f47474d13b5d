// telvo2-memory-loop [--iterations N] [--case FOLDER] [--verbose]
//
// The desktop's memory over mixed work.  Run on an X server (Qt's xcb
// platform: under xvfb-run by hand, on one of its own in its test), best from
// a Release build: builds the main window in-process as telvo2 does, in a
// scratch copy of FOLDER (examples/channel by default, its flow cut to three
// outer iterations, with the column roughness map of "F 90 1"), waits for
// the initial run, then does N rounds of what a user does in a session: every view drawn, the discharge
// group and surface-source values confirmed, a surface-source column added
// and removed, roughness painted, a grid point picked, its coordinates and
// an attraction confirmed, the water-flow and sediment parameters and the
// about box shown, Compute > Waterflow, Write and Read of unstruc and of the
// result, a read refused on a FIFO, and the contour values cancelled: nine
// dialogs and the warning box a round.  Besides the commands, what a user
// does between them: every menu of the bar opened and its items hovered,
// then closed without a choice; the mouse moved over every view and editor;
// the Text view shown while the flow computes (its residuals redrawn at
// each look of the engine); presses that only say something (a pick beside
// the points, a press in an editor whose mode acts elsewhere).  Every modal dialog is answered with
// OK (a dialog without one is closed), the one meant to be cancelled with
// Cancel.  After each round it prints one line:
//   round K rss KB anon KB heap BYTES arena BYTES fds N threads N
// (VmRSS and its anonymous part, the allocator's bytes in use and its
// arena, open descriptors and threads), so that what grows shows, and
// whether it levels off.  With
// --verbose each command's id and the status line after it.
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "gui/main/desktop_start.h"
#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/stop_signals.h"
#include "model/threads.h"
#include "runctl/startup.h"
#include "support/test_time.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void End(int code) {
  telvo::SetStopNotice(nullptr);
  telvo::FatalExit(code);
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "telvo2-memory-loop: %s\n", what.c_str());
  End(1);
}

// Under CTest a wait ends before the test's time is over as well
// (support/test_time.h), saying so before the caller says what it awaited.
const auto LoopStart = std::chrono::steady_clock::now();

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const auto now = std::chrono::steady_clock::now();
  const auto deadline = telvo::test::TestDeadline(LoopStart);
  double limit = seconds;
  if (deadline != std::chrono::steady_clock::time_point::max())
    limit = std::min(seconds, deadline > now ? std::chrono::duration<double>(deadline - now).count() : 0.0);
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > limit * 1000) {
      if (limit < seconds) std::fprintf(stderr, "telvo2-memory-loop: the test's time was nearly over\n");
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QTest::qWait(5);
  }
  return true;
}

// Answers every modal widget that comes up: with OK (button "1"), or with
// Cancel ("2") while `cancel` is set; a dialog without either is rejected.
class Answerer {
 public:
  Answerer() {
    watch_.setInterval(5);
    QObject::connect(&watch_, &QTimer::timeout, [this] { Look(); });
    watch_.start();
  }
  bool cancel = false;
  int answered = 0;

 private:
  void Look() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    ++answered;
    const char* id = cancel ? "2" : "1";
    if (auto* b = w->findChild<QAbstractButton*>(id))
      b->click();
    else if (auto* dialog = qobject_cast<QDialog*>(w))
      cancel ? dialog->reject() : dialog->accept();
  }
  QTimer watch_;
};

Answerer* answers = nullptr;

// The dialogs of a round (nine) and the warning box of the refused read.
constexpr int kModalsPerRound = 10;

// With --verbose, each command's id and the status line after it.
bool verbose = false;

void Run(int id) {
  if (!telvo::Router().Run(id)) Fail("no handler for " + std::to_string(id));
  QCoreApplication::processEvents();
  if (verbose) std::printf("  %d: %s\n", id, telvo::GetMessageText().c_str());
}

// A command and the repaint it asks for.
void Show(int id) {
  Run(id);
  telvo::TheDesktop.view->repaint();
}

void PressAtTheMiddle() {
  telvo::CTelvo2wView* view = telvo::TheDesktop.view;
  const QPoint at(view->width() / 2, view->height() / 2);
  QTest::mousePress(view, Qt::LeftButton, {}, at);
  QTest::mouseRelease(view, Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

// A press on grid point (i, j) of the GridEditor as last drawn: picks it.
void PressAtGridPoint(int i, int j) {
  const telvo::ViewStateRecord& v = telvo::ViewState;
  const double x = telvo::GridX[i][j], y = telvo::GridY[i][j];
  const QPoint at(static_cast<int>((x - v.xMin) * v.pixelScale + v.gridEdOffsetX * v.drawWidth),
                  static_cast<int>(v.drawHeight) -
                      static_cast<int>((y - v.yMin) * v.pixelScale + v.gridEdOffsetY * v.drawHeight));
  QTest::mousePress(telvo::TheDesktop.view, Qt::LeftButton, {}, at);
  QTest::mouseRelease(telvo::TheDesktop.view, Qt::LeftButton, {}, at);
  QCoreApplication::processEvents();
}

// Every menu of the bar opened, its items hovered one by one (each
// highlighted item sends its status tip to the window), then closed
// without a choice, as a user looks for a command.
void BrowseMenus() {
  telvo::CMainFrame* frame = telvo::TheDesktop.frame;
  for (int k = 0; k < 16; ++k) {
    QMenu* menu = frame->TopMenu(k);
    if (!menu || !frame->TopMenuAction(k)->isEnabled()) continue;
    menu->popup(frame->mapToGlobal(QPoint(10 + 20 * k, 20)));
    if (!WaitUntil([menu] { return menu->isVisible(); }, 10)) Fail("a menu did not open");
    for (QAction* a : menu->actions())
      if (a->isVisible() && !a->isSeparator()) QTest::mouseMove(menu, menu->actionGeometry(a).center());
    menu->hide();
    QCoreApplication::processEvents();
  }
}

// The mouse across the view, as it passes over a plot or an editor.
void HoverOverTheView() {
  telvo::CTelvo2wView* view = telvo::TheDesktop.view;
  for (int k = 1; k < 20; ++k) QTest::mouseMove(view, QPoint(view->width() * k / 20, view->height() * (20 - k) / 20));
  QCoreApplication::processEvents();
}

void Round() {
  BrowseMenus();
  // The plots.
  for (int id : {32771, 32804, 32937, 32938, 32772, 32833, 32851, 32946, 32771}) {
    Show(id);
    HoverOverTheView();
  }
  // Discharge group and surface-source values, a column added and removed.
  Show(32834);
  HoverOverTheView();
  // A press where the mode armed acts in another editor says so.
  Run(32776);
  PressAtTheMiddle();
  Run(32776);
  for (int id : {32840, 32837, 32848, 32849}) Run(id);
  PressAtTheMiddle();
  Run(32850);
  // Roughness painted, a point picked.
  Show(32948);
  Run(32949);
  PressAtTheMiddle();
  Show(32773);
  HoverOverTheView();
  // A press beside the points, then one on a point.
  QTest::mouseClick(telvo::TheDesktop.view, Qt::LeftButton, {}, QPoint(3, 3));
  PressAtGridPoint(telvo::NoGridLinesI / 2, telvo::NoGridLinesJ / 2);
  // The dialogs of the picked point, of the parameters and of the program.
  for (int id : {32801, 32909, 32928, 32929, 57664}) Run(id);
  // The flow, to its end, its residuals shown in the Text view as it
  // computes.
  Show(32851);
  Run(32785);
  if (!WaitUntil([] { return telvo::ComputationRunning.load() == 0; }, 600)) Fail("the flow did not end");
  HoverOverTheView();
  // The files written and read back: the flow first, so that no read asks
  // about a flow no file holds.
  for (int id : {32775, 32826, 32774, 32825}) Run(id);
  // A read refused: a FIFO where the result should be.
  fs::rename("result", "result.kept");
  if (mkfifo("result", 0644) != 0) Fail("no FIFO");
  Run(32825);
  fs::remove("result");
  fs::rename("result.kept", "result");
  // A dialog cancelled.
  answers->cancel = true;
  Run(32951);
  answers->cancel = false;
  Show(32771);
}

long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
  return -1;
}

int OpenDescriptors() {
  int n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

}  // namespace

int main(int argc, char* argv[]) {
  int rounds = 30;
  std::string source = std::string(TELVO2_SOURCE_DIR) + "/examples/channel";
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--iterations" && k + 1 < argc)
      rounds = std::atoi(argv[++k]);
    else if (a == "--case" && k + 1 < argc)
      source = fs::absolute(argv[++k]).string();
    else if (a == "--verbose")
      verbose = true;
    else
      Fail("usage: telvo2-memory-loop [--iterations N] [--case FOLDER] [--verbose]");
  }
  char scratch[] = "/tmp/telvo2-memory-loop-XXXXXX";
  if (!mkdtemp(scratch)) Fail("no scratch folder");
  for (const auto& e : fs::directory_iterator(source)) fs::copy(e.path(), fs::path(scratch) / e.path().filename());
  if (chdir(scratch) != 0) Fail("cannot enter the scratch folder");
  // A short flow (its outer iterations to three), and the column roughness
  // map that the RoughnessEditor paints ("F 90 1").
  {
    std::ifstream in("control");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find("K 1 5000 ");
    if (at != std::string::npos) text.replace(at, 9, "K 1 3 ");
    if (text.find("F 90 ") == std::string::npos) text += "\nF 90 1\n";
    std::ofstream("control") << text;
  }

  telvo::SettleThreadWaits();
  telvo::HandleStopSignals();
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  if (!telvo::StartDesktop({})) Fail("start-up failed");
  if (!QTest::qWaitForWindowExposed(telvo::TheDesktop.frame, 20000)) Fail("the window was not exposed");
  if (!WaitUntil(telvo::InitialRunEnded, 600)) Fail("the initial run did not end");
  telvo::TheDesktop.view->setFixedSize(800, 600);
  Answerer answerer;
  answers = &answerer;
  for (int k = 1; k <= rounds; ++k) {
    const int before = answerer.answered;
    Round();
    // A command that no longer opens its dialog (or opens another box) would
    // leave the mix without saying so.
    if (answerer.answered - before != kModalsPerRound)
      Fail("round " + std::to_string(k) + ": " + std::to_string(answerer.answered - before) + " dialogs, not " +
           std::to_string(kModalsPerRound));
    WaitUntil([] { return !telvo::TheDesktop.document->Watching(); }, 60);
    const struct mallinfo2 m = mallinfo2();
    std::printf("round %d rss %ld anon %ld heap %zu arena %zu fds %d threads %ld\n", k, StatusKb("VmRSS:"),
                StatusKb("RssAnon:"), m.uordblks, m.arena, OpenDescriptors(), StatusKb("Threads:"));
    std::fflush(stdout);
  }
  std::printf("dialogs answered %d\n", answerer.answered);
  std::error_code ec;
  fs::remove_all(scratch, ec);
  End(0);
}
