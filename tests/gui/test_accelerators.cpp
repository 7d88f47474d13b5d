// Keys pressed in the main window run the first matching accelerator's id,
// ahead of the menus' mnemonics and the focused view, whatever the menus'
// state, and nothing while a modal dialog is open.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <set>
#include <vector>

#include "gui/dialogs/cwarning.h"
#include "gui/shell/action_table.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "gui/view/telvo2_view.h"
#include "support/child.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::vector<int> Ran;

// A recording handler in the view's map for every id that some map handles
// by the tables; the edit keys (copy, cut, paste, undo) and the panes have
// no handler anywhere.
void RecordEveryCommand() {
  const std::set<int> unhandled = {57634, 57635, 57637, 57643, 57680, 57681};
  std::set<int> ids;
  for (const MenuRow& r : MenuTable())
    if (r.kind == MenuRowKind::Item) ids.insert(r.id);
  for (const AcceleratorRow& a : AcceleratorTable())
    if (!unhandled.count(a.id)) ids.insert(a.id);
  for (int id : ids) Router().Add(CommandMap::View, id, {[id] { Ran.push_back(id); }, nullptr});
}

// Presses a key on the main window as the window system delivers it.
std::vector<int> PressKeys(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  Ran.clear();
  QTest::keyClick(TheDesktop.frame->windowHandle(), key, mods);
  QApplication::processEvents();
  return Ran;
}

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers mods;
  std::vector<int> ids;
};

}  // namespace

TEST(Accelerators, KeysRunTheFirstMatchingEntry) {
  ExpectDesktopChild([] {
    RecordEveryCommand();
    // The frame's activation, which gives the view its focus, is an event:
    // when the initial run ended before the start-up waited for it, no event
    // has been processed yet.
    CHILD_EXPECT(WaitUntil([] { return QApplication::focusWidget() == TheDesktop.view; }, 60));
    // "Side discharge" cleared as the view does for the plots that have no
    // discharge areas: its accelerator still works.
    QAction* sideDischarge = TheDesktop.frame->TopMenuAction(11);
    sideDischarge->setText("");
    sideDischarge->setEnabled(false);

    const KeyCase cases[] = {
        {"Ctrl+P prints", Qt::Key_P, Qt::ControlModifier, {57607}},
        {"Alt+V", Qt::Key_V, Qt::AltModifier, {32803}},
        {"S has no accelerator", Qt::Key_S, Qt::NoModifier, {}},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, {}},
        {"Ctrl+X", Qt::Key_X, Qt::ControlModifier, {}},
        {"Ctrl+V", Qt::Key_V, Qt::ControlModifier, {}},
        {"F2 in a cleared menu", Qt::Key_F2, Qt::NoModifier, {32839}},
        {"Up with the view focused", Qt::Key_Up, Qt::NoModifier, {32781}},
        {"PgUp with the view focused", Qt::Key_PageUp, Qt::NoModifier, {32777}},
        {"Alt+PgUp", Qt::Key_PageUp, Qt::AltModifier, {32964}},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, {32940}},
        {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, {32932}},
        {"Ctrl+Shift+P matches nothing", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, {}},
        {"F1", Qt::Key_F1, Qt::NoModifier, {57670}},
        {"F4", Qt::Key_F4, Qt::NoModifier, {33024}},
    };
    for (const KeyCase& c : cases) {
      const std::vector<int> got = PressKeys(c.key, c.mods);
      if (got != c.ids) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": wrong commands");
      if (QApplication::activePopupWidget()) {
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": a menu opened");
        QApplication::activePopupWidget()->close();
      }
    }
  });
}

// Alt+F has no accelerator: the menu bar's mnemonic opens File, which is
// what Alt+V would do with "&View" if the accelerator did not take it first.
TEST(Accelerators, KeysWithoutAnEntryGoToTheMenus) {
  ExpectDesktopChild([] {
    RecordEveryCommand();
    CHILD_EXPECT(PressKeys(Qt::Key_V, Qt::AltModifier) == std::vector<int>{32803});
    CHILD_EXPECT(!QApplication::activePopupWidget());
    CHILD_EXPECT(PressKeys(Qt::Key_F, Qt::AltModifier).empty());
    CHILD_EXPECT(WaitUntil([] { return QApplication::activePopupWidget() == TheDesktop.frame->TopMenu(0); }, 60));
  });
}

TEST(Accelerators, NothingRunsWhileTheWarningIsOpen) {
  ExpectDesktopChild([] {
    RecordEveryCommand();
    std::vector<int> during;
    bool open = false;
    QTimer::singleShot(50, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      open = qobject_cast<Cwarning*>(dialog) != nullptr;
      Ran.clear();
      for (Qt::Key k : {Qt::Key_F2, Qt::Key_Up, Qt::Key_F4}) QTest::keyClick(dialog->windowHandle(), k);
      QTest::keyClick(dialog->windowHandle(), Qt::Key_P, Qt::ControlModifier);
      QTest::keyClick(TheDesktop.frame->windowHandle(), Qt::Key_F2);
      during = Ran;
      if (dialog) static_cast<Cwarning*>(dialog)->done(1);
    });
    ShowWarning("modal");
    CHILD_EXPECT(open);
    CHILD_EXPECT(during.empty());
    // And the keys work again once it is closed.
    CHILD_EXPECT(PressKeys(Qt::Key_F2) == std::vector<int>{32839});
  });
}

namespace {

// The key a menu label names ("CTRL+T", "ALT+N", "SHIFT+Home", "CTRL <-",
// "CTRL+arrow up", "PgUp", "F10", "Ctrl+P"); false for a label this reading
// does not know.
bool LabelKey(QString label, Qt::Key& key, Qt::KeyboardModifiers& mods) {
  label = label.trimmed();
  mods = Qt::NoModifier;
  const std::pair<const char*, Qt::KeyboardModifier> prefixes[] = {
      {"CTRL+", Qt::ControlModifier}, {"Ctrl+", Qt::ControlModifier}, {"CTRL ", Qt::ControlModifier},
      {"ALT+", Qt::AltModifier},      {"SHIFT+", Qt::ShiftModifier}};
  for (const auto& [prefix, mod] : prefixes)
    if (label.startsWith(prefix)) {
      mods |= mod;
      label = label.mid((int)std::strlen(prefix));
    }
  const std::pair<const char*, Qt::Key> names[] = {{"arrow up", Qt::Key_Up}, {"arrow down", Qt::Key_Down},
                                                   {"<-", Qt::Key_Left},      {"->", Qt::Key_Right},
                                                   {"PgUp", Qt::Key_PageUp},  {"PgDn", Qt::Key_PageDown},
                                                   {"Home", Qt::Key_Home}};
  for (const auto& [name, k] : names)
    if (label == name) return key = k, true;
  if (label.size() >= 2 && label[0] == 'F' && label.mid(1).toInt() >= 1) {
    key = Qt::Key(Qt::Key_F1 + label.mid(1).toInt() - 1);
    return true;
  }
  if (label.size() == 1 && label[0] >= 'A' && label[0] <= 'Z') {
    key = Qt::Key(Qt::Key_A + (label[0].unicode() - 'A'));
    return true;
  }
  return false;
}

}  // namespace

// A key shown at the right edge of a menu item runs that item: "Geodata
// points" showed Ctrl+P, which prints, and "Set" S, which no accelerator
// binds.
TEST(Accelerators, MenuLabelsShowTheKeysThatAct) {
  int labelled = 0;
  for (const MenuRow& r : MenuTable()) {
    if (r.kind != MenuRowKind::Item) continue;
    const QString text = QString::fromLatin1(r.text);
    const int tab = text.indexOf('\t');
    if (tab < 0) continue;
    ++labelled;
    const QString label = text.mid(tab + 1);
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    if (!LabelKey(label, key, mods)) {
      ADD_FAILURE() << r.text << ": the label names no key";
      continue;
    }
    const AcceleratorRow* row = MatchAccelerator(key, mods);
    EXPECT_TRUE(row && row->id == r.id) << r.text << ": the key runs " << (row ? row->id : 0);
  }
  EXPECT_EQ(labelled, 34);
}
