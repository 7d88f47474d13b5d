// telvo2-screenshot --out DIR [--case FOLDER] [ID ...]
//
// Run on an X server (own_display.sh), on Qt's xcb platform: builds the main
// window in-process exactly as telvo2 does, in a scratch copy of FOLDER (an
// empty folder without one); waits until the initial run has ended and the
// view has painted; runs the command ids through the router (those of the
// environment's TELVO2_SNAPSHOT_COMMANDS, blank-separated, then those of the
// command line) and repaints; grabs the main window and the view from the
// screen (the X server's pixels) into DIR/main.png and DIR/view.png.  The
// first modal dialog a command opens (a dialog, a warning) is grabbed from
// the screen into DIR/dialog.png and closed with Cancel, else OK.  Prints
// "main W H", "view W H" and, with a dialog, "dialog W H", the sizes; exits 0
// when the pictures were saved.
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gui/main/desktop_start.h"
#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/telvo2_view.h"
#include "model/boogie.h"
#include "runctl/startup.h"
#include "support/gui_child.h"

namespace {

// The helper's own ends: no stop notice, which nobody would close.
[[noreturn]] void End(int code) {
  telvo::SetStopNotice(nullptr);
  telvo::FatalExit(code);
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "telvo2-screenshot: %s\n", what);
  End(1);
}

// Grabs the first modal dialog that shows into `file` and closes it; its
// size, or an empty size when none showed.
class DialogGrabber {
 public:
  explicit DialogGrabber(QString file) : file_(std::move(file)) {
    watch_.setInterval(20);
    QObject::connect(&watch_, &QTimer::timeout, [this] { Look(); });
    watch_.start();
  }
  QSize Size() const { return size_; }

 private:
  void Look() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || busy_) return;
    busy_ = true;
    if (size_.isEmpty()) {
      if (!QTest::qWaitForWindowExposed(w, 20000)) Fail("the dialog was not exposed");
      QTest::qWait(300);
      const QPixmap shot = w->screen()->grabWindow(w->winId());
      if (!shot.save(file_)) Fail("cannot write dialog.png");
      size_ = w->size();
    }
    if (auto* cancel = w->findChild<QAbstractButton*>("2"))
      cancel->click();
    else if (auto* ok = w->findChild<QAbstractButton*>("1"))
      ok->click();
    else if (auto* dialog = qobject_cast<QDialog*>(w))
      dialog->reject();
    busy_ = false;
  }

  QString file_;
  QTimer watch_;
  QSize size_;
  bool busy_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  namespace fs = std::filesystem;
  std::string out, source;
  std::vector<int> ids;
  if (const char* listed = std::getenv("TELVO2_SNAPSHOT_COMMANDS")) {
    std::istringstream words(listed);
    for (int id; words >> id;) ids.push_back(id);
  }
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--out" && k + 1 < argc)
      out = fs::absolute(argv[++k]).string();
    else if (a == "--case" && k + 1 < argc)
      source = fs::absolute(argv[++k]).string();
    else
      ids.push_back(std::atoi(argv[k]));
  }
  if (out.empty()) Fail("no --out folder");
  fs::create_directories(out);

  char scratch[] = "/tmp/telvo2-screenshot-XXXXXX";
  if (!mkdtemp(scratch)) Fail("no scratch folder");
  if (!source.empty())
    for (const auto& e : fs::directory_iterator(source)) fs::copy(e.path(), fs::path(scratch) / e.path().filename());
  if (chdir(scratch) != 0) Fail("cannot enter the scratch folder");

  // The X server's platform, whatever the calling test's environment says.
  qputenv("QT_QPA_PLATFORM", "xcb");
  telvo::test::MakeApplication();
  if (!telvo::StartDesktop({})) Fail("start-up failed");
  telvo::CMainFrame* frame = telvo::TheDesktop.frame;
  telvo::CTelvo2wView* view = telvo::TheDesktop.view;
  if (!QTest::qWaitForWindowExposed(frame, 20000)) Fail("the window was not exposed");
  // A case may compute its flow first (slow under the sanitizers).
  if (!telvo::test::WaitUntil(telvo::InitialRunEnded, 240)) Fail("the initial run did not end");
  const int painted = view->paintCount();
  telvo::TheDesktop.document->UpdateAllViews();
  if (!telvo::test::WaitUntil([&] { return view->paintCount() > painted; }, 60)) Fail("the view did not paint");

  DialogGrabber dialog(QString::fromStdString(out + "/dialog.png"));
  for (int id : ids) telvo::Router().Run(id);
  view->repaint();
  // Let the X server show what was painted before its pixels are read.
  QTest::qWait(300);

  QScreen* screen = frame->screen();
  const QPoint at = view->mapTo(frame, QPoint(0, 0));
  const QPixmap window = screen->grabWindow(frame->winId());
  const QPixmap shown = screen->grabWindow(frame->winId(), at.x(), at.y(), view->width(), view->height());
  if (!window.save(QString::fromStdString(out + "/main.png"))) Fail("cannot write main.png");
  if (!shown.save(QString::fromStdString(out + "/view.png"))) Fail("cannot write view.png");
  std::printf("main %d %d\nview %d %d\n", frame->width(), frame->height(), view->width(), view->height());
  if (!dialog.Size().isEmpty()) std::printf("dialog %d %d\n", dialog.Size().width(), dialog.Size().height());
  std::error_code ec;
  fs::remove_all(scratch, ec);
  // Engine threads may still run: no static destructors.
  End(0);
}
