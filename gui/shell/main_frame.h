// The main window: caption "TELVO 2 for Windows", the menu bar of the action
// table, the view as its central widget, no toolbar, and a status line at
// the bottom that shows the status text, whatever the view (the Text view
// shows it too): what a command did or why it did nothing.  Menu
// items run their ids through the router; their enabled and checked states
// are asked of the router each time a menu is about to show.  Closing it
// (Exit, the window's close button) while a computation or the initial run
// works asks first, since the work would be lost, and so does a close while
// an edit is not written to a file (unsaved_edits.h): write, discard or
// cancel.
#pragma once

#include <QMainWindow>
#include <map>
#include <set>
#include <string>

class QAction;
class QMenu;

namespace telvo {

class CMainFrame : public QMainWindow {
  Q_OBJECT

 public:
  explicit CMainFrame(QWidget* view, QWidget* parent = nullptr);

  // The item of an id (null when the menu has none).
  QAction* ItemAction(int id) const;
  // The top-level menu at a position of the bar, 0..15, and the bar's own
  // entry for it (its caption and enabled state).
  QMenu* TopMenu(int position) const;
  QAction* TopMenuAction(int position) const;
  // Asks the router for the state of every item of a menu (not of its
  // submenus, which ask when they show) / of every menu.
  void UpdateMenuStates(QMenu* menu) const;
  void UpdateAllMenuStates() const;
  // An item the current view has no use for stays greyed whatever its
  // handler says, until the view releases it.
  void HoldItemOff(int id, bool held);

  // The status line shows the status text as it stands now.  After every
  // command and at each look of the status refresh.
  void ShowStatusText();
  // What the status line shows.
  QString StatusLine() const;

  // Around every command.  A text a command left in the status line (why it
  // did nothing, a refused read) is its own: the next command clears it as
  // it starts, so that a reason does not stand under what a later command
  // did.  The engine's texts (a computation's) stay.
  // A mouse press is a command too.  Its release finishes it: the press's
  // text stands unless the release says its own (ContinueCommand before it,
  // AfterCommand after).
  void BeforeCommand();
  void ContinueCommand();
  void AfterCommand();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenuBar();
  // True when the window may close.
  bool AskAboutUnsavedEdits(bool computing);

  std::map<int, QAction*> items_;
  std::string statusBefore_;   // the status text as the command started
  std::string commandStatus_;  // the text the last command left; "" none
  std::set<int> heldOff_;
};

}  // namespace telvo
