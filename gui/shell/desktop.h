// The frame, document and view of the process.  Start-up makes them once;
// command handlers reach them here.
#pragma once

namespace telvo {

class CMainFrame;
class CTelvo2wDoc;
class CTelvo2wView;

struct Desktop {
  CMainFrame* frame = nullptr;
  CTelvo2wDoc* document = nullptr;
  CTelvo2wView* view = nullptr;
};
inline Desktop TheDesktop;

// The application's title: the main window's caption and the caption of
// the program's own message boxes.
constexpr char AppTitle[] = "TELVO 2 for Windows";

// The question before the main window closes while a computation works.
constexpr char CloseWhileComputingText[] = "A computation is running. Stop it and quit?";
// The last line of `boogie` and the status text when the answer stopped it,
// as a signal's stop says it for the engine.
constexpr char StoppedFromDesktopText[] =
    "interrupted from the desktop program: the computation was stopped and the program closed";

// What File > Write control.new tells after each write.
constexpr char ControlNewText[] =
    "control.new is written. It holds every setting in memory that differs from its default: read as control "
    "in this folder it gives the same settings, but none of the comments and notes of control.\n\n"
    "The dialogs' data sets in it are K 1, K 3, K 4, K 5, K 6, F 7 (its letter E), F 16, F 17 and F 33 (the "
    "time step), F 21, F 70 and F 98 (Waterflow parameters), W 6 (NoMovePoints) and W 7 (attractions). To keep "
    "them in control as you wrote it, put these lines of control.new into control in place of its own (see the "
    "manual, \"The desktop program\", Keeping your work); every other line of control stays.";

// The first line of the question before the main window closes while an
// edit is not written; the list of the edits follows.
constexpr char UnsavedEditsText[] = "These changes are not written to a file:";
// The close question's first lines after a refused read left the model mixed.
constexpr char MixedModelText[] =
    "A refused read left the model mixed: these parts are neither the files' nor what was loaded before, "
    "and writing them is not advised (the files on disk are untouched):";

// What File New (Ctrl+N) and Open (Ctrl+O) tell in the status line: the
// document holds no data, so neither changes the case shown.
constexpr char FileNewText[] =
    "New makes no new case: telvo2 shows the case of the folder it was started in; start it in another folder for "
    "another case";
constexpr char FileOpenText[] =
    "Open reads no file: File > Read unstruc file reads the grid, Read result file the flow, Read compres/con2res "
    "the concentrations";

}  // namespace telvo
