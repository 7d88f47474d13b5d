/*
 * Runs the desktop program inside a test's process and acts as its user. ExpectDesktopChild starts
 * a child, brings the desktop up there through StartDesktopHere and only then runs the test's
 * body, which works on that process's one TheDesktop and ViewState. WaitUntil processes Qt events
 * while it waits, so painting and timers go on meanwhile. A modal dialog holds up the code that
 * opened it, so a 5 ms timer, run by the dialog's own event loop, describes the dialog and closes
 * it.
 */
#include "support/gui_child.h"

#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "gui/main/desktop_start.h"
#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/main_frame.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "runctl/startup.h"
#include "support/bounded_wait.h"
#include "support/channel_case.h"
#include "support/child.h"

namespace telvo::test {

QApplication& MakeApplication() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv for as long as it lives, so these are static.
  // The application is made on the first call and returned again by later ones.
  static int argc = 1;
  static char name[] = "telvo2";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const std::chrono::milliseconds limit((long long)(seconds * 1000));
  const std::chrono::milliseconds within = WithinTheTest(limit);
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > within.count()) {
      // Asked again because a condition set by another thread can turn true after the loop's own
      // test.
      if (done()) return true;
      // The caller's failure names what was awaited; this says why it ended
      // before its limit.
      if (within < limit)
        FailHere(__FILE__, __LINE__,
                 "a wait of " + std::to_string((long long)seconds) + " s ended early: the test's " +
                     std::to_string(ThisTestTime().timeout.count()) + " s (TELVO_TEST_TIMEOUT) were nearly over");
      return false;
    }
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    // The pause keeps the loop from spinning, since processEvents returns at once when no events
    // are pending.
    usleep(2000);
  }
  return true;
}

void StartDesktopHere(const QStringList& arguments) {
  MakeApplication();
  CHILD_EXPECT(StartDesktop(arguments));
  // 50 s is less than the 60 s alarm of ExpectDesktopChild, so a run that does not end can fail
  // here before the alarm ends the child.
  CHILD_EXPECT(WaitUntil(InitialRunEnded, 50));
}

void ExpectDesktopChild(const std::string& dir, const std::function<void()>& body) {
  ExpectCleanChild(dir, [&] {
    ChildAlarm(60, "the desktop's child");
    StartDesktopHere();
    body();
  });
}

void ExpectDesktopChild(const std::function<void()>& body) {
  TempDir d;
  ExpectDesktopChild(d.path, body);
}

namespace {
// Waits up to 20 s and runs the event loop meanwhile, so paints may happen before it returns;
// false without a view.
bool ViewExposed() { return TheDesktop.view && QTest::qWaitForWindowExposed(TheDesktop.frame, 20000); }
}  // namespace

bool RepaintView() {
  if (!ViewExposed()) return false;
  // repaint() returns nothing, so the paint count before and after tells whether it painted.
  const int before = TheDesktop.view->paintCount();
  TheDesktop.view->repaint();
  return TheDesktop.view->paintCount() > before;
}

std::vector<DrawCall> RepaintRecorded() {
  // Waiting runs the event loop, where the status refresh may paint: the
  // recording begins after it.
  if (!ViewExposed()) {
    ChildFail(__FILE__, __LINE__, "the view's window is not exposed");
    return {};
  }
  CTelvo2wView* view = TheDesktop.view;
  view->RecordDrawings(true);
  // Drops what an earlier recording left, so that the count below is of this repaint alone.
  view->ClearRecorded();
  view->repaint();
  view->RecordDrawings(false);
  if (view->Recorded().size() != 1 || view->Recorded()[0].target != DrawTarget::Screen) {
    ChildFail(__FILE__, __LINE__, "not one screen drawing: " + std::to_string(view->Recorded().size()));
    return {};
  }
  return view->Recorded()[0].calls;
}

// Only stores the values; a repaint has to follow before a picture shows them.
void PlainMappings() {
  ViewStateRecord& s = ViewState;
  s.mapZoom = s.gridEdZoom = s.dischargeEdZoom = s.roughnessEdZoom = s.profileScaleH = 1;
  s.mapOffsetX = s.mapOffsetY = s.gridEdOffsetX = s.gridEdOffsetY = 0;
  s.dischargeEdOffsetX = s.dischargeEdOffsetY = s.roughnessEdOffsetX = s.roughnessEdOffsetY = 0;
  s.profileOffsetX = s.profileOffsetY = 0;
}

void CopyCase(const std::string& source, const std::string& dir) {
  namespace fs = std::filesystem;
  // Files already in `dir` are replaced. A subfolder is passed over: fs::copy does nothing for a
  // directory when it is given options without the recursive one.
  for (const auto& e : fs::directory_iterator(std::string(TELVO2_SOURCE_DIR) + "/" + source))
    fs::copy(e.path(), fs::path(dir) / e.path().filename(), fs::copy_options::overwrite_existing);
}

void PrepareChannel(const std::string& dir, const std::string& extra) {
  CopyCase("examples/channel", dir);
  // Must follow the copy, which would otherwise put the example's own control file over this one.
  WriteFile(dir + "/control", ChannelControl("U") + extra);
}

namespace {

ModalSeen Describe(QWidget* w) {
  ModalSeen seen{w->windowTitle(), QString(), w->metaObject()->className()};
  if (auto* label = w->findChild<QLabel*>("1002"))
    seen.text = label->text();
  else if (auto* box = qobject_cast<QMessageBox*>(w))
    seen.text = box->text();
  else {
    QStringList texts;
    for (QLabel* l : w->findChildren<QLabel*>())
      if (!l->text().isEmpty()) texts << l->text();
    seen.text = texts.join("\n");
  }
  return seen;
}

// The order of the cases matters: a QFileDialog is itself a QDialog, so it has to be tried first,
// or it would be accepted with its current selection instead of dismissed.
void Close(QWidget* w) {
  if (auto* ok = w->findChild<QAbstractButton*>("1"))
    ok->click();
  else if (auto* files = qobject_cast<QFileDialog*>(w))
    files->reject();
  else if (auto* dialog = qobject_cast<QDialog*>(w))
    dialog->accept();
  else
    w->close();
}

}  // namespace

std::vector<std::string> InitialRunBoxes() {
  std::vector<std::string> texts;
  // The wait itself is the action, so that a box opened during it is closed by the timer instead
  // of holding it up.
  for (const ModalSeen& m : RunAnsweringModals([] {
         CHILD_EXPECT(WaitUntil([] { return TheDesktop.document && TheDesktop.document->InitialRunTold(); }, 60));
       }))
    texts.push_back(m.text.toStdString());
  return texts;
}

void AnswerModalsInto(const std::string& name) {
  // Lives as long as the child.
  auto* watch = new QTimer(qApp);
  watch->setInterval(5);
  // `name` is captured by value because the timer goes on after this function has returned.
  QObject::connect(watch, &QTimer::timeout, [name] {
    QWidget* w = QApplication::activeModalWidget();
    // A modal dialog that is not visible yet is left for a later tick.
    if (!w || !w->isVisible()) return;
    const ModalSeen seen = Describe(w);
    QString text = seen.text;
    // Keeps each dialog to one line of the file, whatever line ends its text has.
    text.replace('\n', " | ");
    // Written and closed before the dialog goes: the process may end as it does.
    if (FILE* f = std::fopen(name.c_str(), "a")) {
      std::fprintf(f, "%s\t%s\n", seen.caption.toUtf8().constData(), text.toUtf8().constData());
      std::fclose(f);
    }
    Close(w);
  });
  watch->start();
}

std::vector<ModalSeen> RunAnsweringModals(const std::function<void()>& action) {
  std::vector<ModalSeen> seen;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible()) return;
    // Described before it is closed, as closing may destroy the dialog and its labels.
    seen.push_back(Describe(w));
    Close(w);
  });
  watch.start();
  action();
  watch.stop();
  return seen;
}

void PrepareTutorialChannel(const std::string& dir) {
  WriteFile(dir + "/control", "T first channel\nF 2 UY\nG 1 22 4 11 1\nW 1 50.0 1.0 1.0\n");
  std::string koordina;
  // Grid points 2 m apart, 21 x 3 for the 20 x 2 columns, with j running fastest: the last line is
  // "21 3 40.0 4.0 0.0 1.0".
  for (int i = 1; i <= 21; ++i)
    for (int j = 1; j <= 3; ++j)
      koordina += std::to_string(i) + " " + std::to_string(j) + " " + std::to_string(2 * (i - 1)) + ".0 " +
                  std::to_string(2 * (j - 1)) + ".0 0.0 1.0\n";
  WriteFile(dir + "/koordina", koordina);
  std::string unstruc = "1 0 0 1 0 0 0 0\n2 21 2 3 0 1 11 0 0 0 0 0 0 0 0 0 0 0.0 0.0\n";
  // The two groups' points lie at x 0 and 40, y 1 and 3: the middles of the 2 m wide column sides
  // at either end of the grid.
  unstruc += "1 0 0 1 151 0 2 1000.0 0.0\n\n0.0 1.0\n0.0 3.0\n";
  unstruc += "0 0 0 1 151 0 2 1000.0 0.0\n\n40.0 1.0\n40.0 3.0\n";
  for (int g = 3; g <= 9; ++g) unstruc += "1 0 0 1 151 0 0 0.0 0.0\n\n";
  for (int s = 0; s <= 9; ++s) unstruc += "0 0 0.0\n";
  WriteFile(dir + "/unstruc", unstruc);
}

}  // namespace telvo::test
