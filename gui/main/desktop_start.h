// The start-up of the desktop program, shared by `telvo2` and the tests that
// build its window in-process.
#pragma once

#include <QStringList>

namespace telvo {

// In the working folder, with the QApplication made: the stop notice
// (stop_notice.h), StartEngine (it writes `control` when there is none and
// starts the initial run), then the document, the view and the frame with its
// accelerators; the window is shown and the Text view follows the initial
// run.  `arguments` are what Qt left of the command line, without the program
// name: a file given there is opened and nothing is read from it (the
// document holds no data).  False, after a line on standard error and a
// message box, when that file cannot be opened; the stop notice is then taken
// away again.
bool StartDesktop(const QStringList& arguments);

// Runs the event loop; when it ends (the main window closed, Exit) the
// process ends with status 0, without the stop notice, without static
// destructors and without waiting for the engine's threads.  A computation
// that still works (the user chose "Stop it and quit") is stopped through
// the engine's fatal stop: its temporaries go, and the last line of
// `boogie` says it was stopped from the desktop program.
[[noreturn]] void RunDesktop();

}  // namespace telvo
