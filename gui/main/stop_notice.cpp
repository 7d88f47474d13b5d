#include "gui/main/stop_notice.h"

#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>

#include "gui/dialogs/title_width.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/stop_reason.h"
#include "model/boogie.h"
#include "model/runstate.h"
#include "model/stop_signals.h"

namespace telvo {

namespace {

// The request of an engine thread to the interface thread.
std::mutex RequestLock;
std::condition_variable RequestChanged;
bool RequestTaken = false, BoxClosed = false;
std::atomic<bool> EngineThreadAsked{false};

// How long an engine thread waits for the interface thread to take its
// request before it reports on standard error instead.
constexpr std::chrono::seconds kPickUpLimit{60};

QString Trimmed(const std::string& text) { return QString::fromLatin1(text.c_str()).trimmed(); }

void ShowStopBox(int code) {
  QMessageBox box(QMessageBox::Critical, AppTitle, StopNoticeText(code), QMessageBox::Ok, TheDesktop.frame);
  KeepTitleWhole(box);
  box.exec();
}

bool OnInterfaceThread() { return QThread::currentThread() == qApp->thread(); }

void NoticeStop(int code) {
  if (!qApp) return;
  // Asked to end (a shutdown, Ctrl-C, a closed terminal): no box waits for
  // the user; the terminal gets the reason.
  if (InterruptingSignal() > 0) {
    std::fprintf(stderr, "telvo2: %s\n", StopNoticeText(code).toLocal8Bit().constData());
    std::fflush(stderr);
    return;
  }
  if (OnInterfaceThread()) {
    ShowStopBox(code);
    return;
  }
  // One reason is enough: the first engine thread to stop tells, and the
  // process ends when its box has been closed.
  if (EngineThreadAsked.exchange(true))
    for (;;) pause();
  QMetaObject::invokeMethod(
      qApp,
      [code] {
        {
          std::lock_guard<std::mutex> g(RequestLock);
          RequestTaken = true;
        }
        RequestChanged.notify_all();
        ShowStopBox(code);
        {
          std::lock_guard<std::mutex> g(RequestLock);
          BoxClosed = true;
        }
        RequestChanged.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock<std::mutex> g(RequestLock);
  if (!RequestChanged.wait_for(g, kPickUpLimit, [] { return RequestTaken; })) {
    std::fprintf(stderr, "telvo2: %s\n", StopNoticeText(code).toLocal8Bit().constData());
    std::fflush(stderr);
    return;
  }
  RequestChanged.wait(g, [] { return BoxClosed; });
}

}  // namespace

QString StopNoticeText(int code) {
  QString text = QString::asprintf("TELVO 2 ends (exit code %d).", code & 0xff);
  const QString status = Trimmed(StatusSinceStart());
  if (!status.isEmpty()) text += "\n" + status;
  // The whole text of the stop when the engine gave one, else the line of
  // the log that tells of the error.  The engine breaks its texts where a
  // log line was full: the box reads them as the sentences they are.
  const std::string stop = StopTextOfThisStop();
  const QString reason = Trimmed(OneLine(stop.empty() ? StopReasonLine() : stop));
  if (!reason.isEmpty()) text += "\nboogie: " + reason;
  return text;
}

void InstallStopNotice() { SetStopNotice(NoticeStop); }

}  // namespace telvo
