#include "gui/shell/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <vector>

#include "gui/dialogs/app_icon.h"
#include "gui/dialogs/title_width.h"
#include "gui/shell/action_table.h"
#include "gui/shell/desktop.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/shell/xlib_records.h"
#include "model/runstate.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

void ShowNoHelp() {
  QMessageBox box(QMessageBox::Information, AppTitle, "No help file is installed for TELVO 2.", QMessageBox::Ok,
                  TheDesktop.frame);
  KeepTitleWhole(box);
  box.exec();
}

// The frame's own map: the help commands.  Help Topics, F1 and Shift+F1 all
// say the same, as no help file is installed.
const bool kFrameCommands = RegisterCommands(CommandMap::Frame, {
                                                                    {57667, {ShowNoHelp, nullptr}},  // Help Topics
                                                                    {57670, {ShowNoHelp, nullptr}},  // F1
                                                                    {57669, {ShowNoHelp, nullptr}},  // Shift+F1
                                                                });

}  // namespace

CMainFrame::CMainFrame(QWidget* view, QWidget* parent) : QMainWindow(parent) {
  // The asterisk shows while an edit is not written (unsaved_edits.h).
  setWindowTitle(QString(AppTitle) + "[*]");
  setWindowIcon(AppIcon());
  BuildMenuBar();
  setCentralWidget(view);
  statusBar()->setSizeGripEnabled(false);
  resize(1000, 700);
}

void CMainFrame::ShowStatusText() {
  const QString text = QString::fromLatin1(GetMessageText().c_str()).simplified();
  if (statusBar()->currentMessage() != text) statusBar()->showMessage(text);
}

QString CMainFrame::StatusLine() const { return statusBar()->currentMessage(); }

void CMainFrame::BeforeCommand() {
  if (EngineAtRest() && !commandStatus_.empty() && GetMessageText() == commandStatus_) SetMessageText("%s", "");
  commandStatus_.clear();
  statusBefore_ = GetMessageText();
}

void CMainFrame::ContinueCommand() { statusBefore_ = GetMessageText(); }

void CMainFrame::AfterCommand() {
  const std::string now = GetMessageText();
  if (EngineAtRest() && now != statusBefore_) commandStatus_ = now;
  ShowStatusText();
}

// The question is asked also while the computation waits at a pause point:
// it would be lost all the same.
void CMainFrame::closeEvent(QCloseEvent* event) {
  NoteEdits();
  const bool computing = ComputationRunning.load() != 0;
  if (computing && QMessageBox::question(this, AppTitle, CloseWhileComputingText, QMessageBox::Yes | QMessageBox::No,
                                         QMessageBox::No) != QMessageBox::Yes) {
    event->ignore();
    return;
  }
  if ((AnythingUnsaved() || !MixedKinds().empty()) && !AskAboutUnsavedEdits(computing)) {
    event->ignore();
    return;
  }
  event->accept();
}

// Write (the File menu's writers; a refusal keeps the window), Discard or
// Cancel.  While a computation runs nothing can be written beside it.  After
// a refused read left the model mixed, writing is what the refusal advised
// against: the question says so and Discard is the default; the list holds
// only the edits the user still has.
bool CMainFrame::AskAboutUnsavedEdits(bool computing) {
  const std::vector<Unsaved> mixed = MixedKinds();
  QString text;
  if (!mixed.empty()) {
    text = MixedModelText;
    for (Unsaved kind : mixed) text += QString("\n- ") + UnsavedWhat(kind);
  }
  const bool edits = AnythingUnsaved();
  if (edits) {
    if (!text.isEmpty()) text += "\n\n";
    text += QString(UnsavedEditsText) + "\n" + QString::fromStdString(UnsavedList());
    text += computing ? "\n\nThey cannot be written while the computation runs."
                      : "\n\nWrite them before the program ends?";
  }
  QMessageBox box(QMessageBox::Warning, AppTitle, text, QMessageBox::NoButton, this);
  QPushButton* write = computing || !edits ? nullptr : box.addButton("Write", QMessageBox::AcceptRole);
  QPushButton* discard = box.addButton("Discard", QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(!mixed.empty() ? discard : write ? write : cancel);
  box.setEscapeButton(cancel);
  KeepTitleWhole(box);
  box.exec();
  if (box.clickedButton() == discard) return true;
  if (write && box.clickedButton() == write) return WriteUnsavedEdits();
  return false;
}

void CMainFrame::BuildMenuBar() {
  QMenuBar* bar = menuBar();
  std::vector<QMenu*> open;  // the menus whose End row has not come yet
  for (const MenuRow& row : MenuTable()) {
    switch (row.kind) {
      case MenuRowKind::Popup: {
        QMenu* menu = open.empty() ? bar->addMenu(row.text) : open.back()->addMenu(row.text);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenuStates(menu); });
        // A menu closed without a choice runs no command, whose end would
        // have Xlib free the records its popping up left.
        connect(menu, &QMenu::aboutToHide, this, [] { ReleaseXlibRecords(); });
        open.push_back(menu);
        break;
      }
      case MenuRowKind::Item: {
        QAction* a = open.back()->addAction(row.text);
        const int id = row.id;
        a->setData(id);
        connect(a, &QAction::triggered, this, [id] { Router().Run(id); });
        items_[id] = a;
        break;
      }
      case MenuRowKind::Separator:
        if (open.empty())
          bar->addSeparator();
        else
          open.back()->addSeparator();
        break;
      case MenuRowKind::End:
        open.pop_back();
        break;
    }
  }
  UpdateAllMenuStates();
}

QAction* CMainFrame::ItemAction(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

QAction* CMainFrame::TopMenuAction(int position) const {
  const QList<QAction*> entries = menuBar()->actions();
  return position >= 0 && position < entries.size() ? entries[position] : nullptr;
}

QMenu* CMainFrame::TopMenu(int position) const {
  QAction* a = TopMenuAction(position);
  return a ? a->menu() : nullptr;
}

void CMainFrame::UpdateMenuStates(QMenu* menu) const {
  for (QAction* a : menu->actions()) {
    // An entry of the program's own without a command id (the stand-in for
    // an empty submenu) keeps the state it was given: asked of the router it
    // would be greyed as a command without a handler.
    if (a->isSeparator() || a->menu() || !a->data().isValid()) continue;
    const int id = a->data().toInt();
    std::optional<CommandState> s = Router().State(id);
    a->setEnabled(s && s->enabled && !heldOff_.count(id));
    const bool checked = s && s->checked.value_or(false);
    a->setCheckable(checked);
    a->setChecked(checked);
  }
}

void CMainFrame::HoldItemOff(int id, bool held) {
  if (held)
    heldOff_.insert(id);
  else
    heldOff_.erase(id);
}

void CMainFrame::UpdateAllMenuStates() const {
  for (QMenu* menu : findChildren<QMenu*>()) UpdateMenuStates(menu);
}

}  // namespace telvo
