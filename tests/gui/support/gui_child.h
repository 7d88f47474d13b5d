// Test support for the desktop program: the program's state is once per
// process and its start-up starts the engine, so every test that builds the
// window runs in a child process in a temporary folder (support/child.h).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "gui/draw/recording_painter.h"

class QApplication;

namespace telvo::test {

// Makes the QApplication of this process on the offscreen platform (unless
// QT_QPA_PLATFORM names another).
QApplication& MakeApplication();

// Processes events until `done()` holds or `seconds` have passed; the last
// value of `done()`.
bool WaitUntil(const std::function<bool()>& done, double seconds);

// In a child: the application, the desktop started as telvo2 starts it, the
// initial run ended (at most 30 s).
void StartDesktopHere(const QStringList& arguments = {});

// Runs `body` in a child in `dir` after StartDesktopHere and expects the
// child to end cleanly (status 0, no failed CHILD_EXPECT).  A child that
// hangs (a dialog nobody closes) is ended after 60 s and fails.
void ExpectDesktopChild(const std::string& dir, const std::function<void()>& body);
void ExpectDesktopChild(const std::function<void()>& body);

// Repaints the view now, once its window is exposed (right after start-up
// it may not be yet, and repaint() paints only an exposed window); false when
// no paint happened.
bool RepaintView();

// The calls of one fresh repaint of the screen, recorded; a child failure and
// nothing when no single screen drawing was made.
std::vector<telvo::DrawCall> RepaintRecorded();

// Every view's plain mapping: zoom 1 and origins 0, so that a world point's
// pixel reads simply in the tests of drawings and presses (a picture starts
// with margins, which its own test checks).
void PlainMappings();

// Copies the files of a folder of the source tree (e.g. "examples/channel")
// into `dir`.
void CopyCase(const std::string& source, const std::string& dir);

// A scratch copy of examples/channel whose control runs only "F 2 U" (the
// cell list is read from `unstruc`, nothing is computed), with `extra`
// appended to the control file.
void PrepareChannel(const std::string& dir, const std::string& extra = "");

// The tutorial's first channel ("F 2 UY"): one block of 20 x 2 columns of
// 2 m, an inflow group at the west end and an outflow group at the east
// end, the cells built by letter Y.
void PrepareTutorialChannel(const std::string& dir);

// A modal dialog seen while an action ran: its caption, its message (the
// text of control 1002, a message box's text, else its labels joined by
// "\n") and its class.
struct ModalSeen {
  QString caption;
  QString text;
  QString className;
};
// Runs `action`; every modal dialog that opens meanwhile is recorded and
// closed: with its button "1" (OK) when it has one, else accepted (message
// boxes) or rejected (file dialogs).
std::vector<ModalSeen> RunAnsweringModals(const std::function<void()>& action);

// The texts of the boxes that told why the initial run's letters ended
// early (none when they ran to their end), each closed with OK; waits until
// the document has told (at most 60 s).
std::vector<std::string> InitialRunBoxes();

// For a child that the program itself ends: from now on every modal dialog
// that opens is appended to the file `name` (its caption, a tab, its text
// with line ends as " | ", a line end) before it is closed as
// RunAnsweringModals closes it, so that the parent can read what the user
// was shown.
void AnswerModalsInto(const std::string& name);

}  // namespace telvo::test
