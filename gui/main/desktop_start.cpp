#include "gui/main/desktop_start.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <cstdio>

#include "gui/dialogs/app_icon.h"
#include "gui/dialogs/title_width.h"
#include "gui/main/stop_notice.h"
#include "gui/shell/accelerators.h"
#include "gui/shell/case_folder.h"
#include "gui/shell/computed_results.h"
#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/linked_outputs.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/menu_arrow_style.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/shell/xlib_records.h"
#include "gui/view/telvo2_view.h"
#include "model/boogie.h"
#include "model/runstate.h"
#include "model/surface_state.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// Only the first argument names a file; the program has no options.  One
// that cannot be opened is told on standard error and in a box.
bool OpenNamedFile(const QStringList& arguments) {
  if (arguments.isEmpty()) return true;
  const QByteArray name = QFile::encodeName(arguments.first());
  FILE* f = std::fopen(name.constData(), "r");
  if (!f) {
    std::fprintf(stderr, "telvo2: cannot open file '%s'\n", name.constData());
    QMessageBox box(QMessageBox::Warning, AppTitle, QString::asprintf("cannot open file '%s'", name.constData()),
                    QMessageBox::Ok);
    KeepTitleWhole(box);
    box.exec();
    return false;
  }
  std::fclose(f);
  return true;
}

}  // namespace

bool StartDesktop(const QStringList& arguments) {
  // Before the engine starts: its initial run may already end the process.
  InstallStopNotice();
  // The user can press Go: the engine may wait at its pause points.
  InteractivePauses = 1;
  // A case the user may not write is opened for looking: no log, no letters.
  if (const std::string unwritable = CaseFolderUnwritable(); !unwritable.empty()) {
    KeepNoLog();
    InitialRunLettersRefusal = unwritable + ": the letters of F 2 are not run. File > Read unstruc file and Read "
                                            "result file show the case";
  }
  // A reading letter's refusal ends the letters, not the program.
  TakeBackInitialRunReaders();
  // So does an output of the letters linked onto an input.
  GoOnAfterLinkedOutputs();
  // So does a refusal of what a computation reads before it computes.
  TakeBackComputationInputs();
  // What a computation leaves that no file holds is asked about before a
  // command drops it: the files the engine writes are watched from the start.
  WatchComputedResults();
  StartEngine();
  // The settings key of the framework; nothing is stored under it.
  QCoreApplication::setOrganizationName("TELVO 2");
  QCoreApplication::setApplicationName("telvo2");
  QApplication::setWindowIcon(AppIcon());
  if (!OpenNamedFile(arguments)) {
    // The user has been told: the end that follows is the start-up's own.
    SetStopNotice(nullptr);
    return false;
  }

  // Before the menus are made: their submenu arrows are cached once.
  KeepMenuArrowsCachedOnce();
  auto* document = new CTelvo2wDoc(qApp);
  auto* view = new CTelvo2wView;
  auto* frame = new CMainFrame(view);
  document->SetView(view);
  TheDesktop = {frame, document, view};
  // Every command is compared before and after for the edits it made, and
  // the status line shows what it said (and no longer what an earlier one
  // said).
  Router().SetHooks(
      [frame] {
        NoteReferenceIfDue();
        frame->BeforeCommand();
      },
      [frame] {
        NoteEdits();
        frame->AfterCommand();
        ReleaseXlibRecords();
      });
  qApp->installEventFilter(new AcceleratorFilter(frame, qApp));

  frame->show();
  frame->activateWindow();
  view->setFocus();
  document->WatchEngine();
  return true;
}

void RunDesktop() {
  QApplication::exec();
  // The user closed the window: nothing is left to tell.
  SetStopNotice(nullptr);
  // A computation still working was stopped by the answer to "Stop it and
  // quit?": the engine's one stop ends it as a signal would, so that its log
  // says so and the files it was writing keep their old contents.  The
  // program ends as the user asked, with 0.
  if (ComputationRunning.load() != 0) {
    SetMessageText("%s", StoppedFromDesktopText);
    FatalStop(0, "%s\n", StoppedFromDesktopText);
  }
  FatalExit(0);
}

}  // namespace telvo
