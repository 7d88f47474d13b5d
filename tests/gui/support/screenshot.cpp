// telvo2-screenshot --out DIR [--case FOLDER] [ID ...]
//
// Run under xvfb-run on Qt's xcb platform: builds the main window in-process
// exactly as telvo2 does, in a scratch copy of FOLDER (an empty folder
// without one); waits until the initial run has ended and the view has
// painted; runs the command ids through the router (those of the
// environment's TELVO2_SNAPSHOT_COMMANDS, blank-separated, then those of the
// command line) and repaints; grabs the
// main window and the view from the screen (the X server's pixels) into
// DIR/main.png and DIR/view.png.  Prints "main W H" and "view W H", the
// sizes of the window and the view; exits 0 when both pictures were saved.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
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

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "telvo2-screenshot: %s\n", what);
  telvo::FatalExit(1);
}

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
  if (!telvo::test::WaitUntil([&] { return view->paintCount() > painted; }, 10)) Fail("the view did not paint");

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
  std::error_code ec;
  fs::remove_all(scratch, ec);
  // Engine threads may still run: no static destructors.
  telvo::FatalExit(0);
}
