#include "gui/view/menu_relabel.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <algorithm>
#include <cstring>

#include "gui/shell/main_frame.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// What a top-level menu shows in one view type.
struct Cell {
  enum Kind { Set, Clear, Keep, BlocksUnlessOne } kind;
  const char* caption = nullptr;
};
constexpr Cell S(const char* caption) { return {Cell::Set, caption}; }
constexpr Cell C{Cell::Clear};
constexpr Cell K{Cell::Keep};
// "Blocks", cleared when the grid has a single block: nothing to select.
constexpr Cell B{Cell::BlocksUnlessOne};

// Columns: view types 1, 2, 3, 4, 5, 9 and any other type.
struct RelabelRow {
  int position;
  Cell cells[7];
};
constexpr RelabelRow kRelabelTable[] = {
    {2, {S("Compute"), S("Compute"), S("Compute"), C, C, C, K}},
    {5, {S("Level"), S("Profile"), S("Profile"), C, C, C, K}},
    {6, {S("Sediment variable"), S("Sediment variable"), S("Sediment variable"), C, C, C, K}},
    {7, {S("Variable"), S("Variable"), S("Variable"), C, C, C, K}},
    {8, {B, B, B, S("Blocks"), S("Blocks"), C, K}},
    {9, {C, C, C, S("Define"), C, C, K}},
    {10, {C, C, C, S("Generate"), C, C, K}},
    {11, {C, C, C, C, S("Side discharge"), C, K}},
    {12, {C, C, C, C, S("Surface source"), C, K}},
    {15, {C, C, C, C, C, S("Roughness"), C}},
};

int Column(int viewType) {
  switch (viewType) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 9: return 5;
    default: return 6;
  }
}

void Show(QAction* entry, const char* caption) {
  entry->setText(caption);
  entry->setEnabled(true);
}

void Clear(QAction* entry) {
  entry->setText("");
  entry->setEnabled(false);
}

constexpr int kFirstWqItem = 32857;
constexpr int kWqItems = 10;
constexpr char kStandInName[] = "Water quality without constituents";

// A name from the control file, shown as it is: a single "&" would be taken
// for a mnemonic.
QString MenuCaption(const char* name, size_t size) {
  return QString::fromLocal8Bit(name, (qsizetype)strnlen(name, size)).replace("&", "&&");
}

// Without constituents the submenu would open ten blank, disabled items:
// a plain "Water quality" stands in its place in the Variable menu and,
// chosen, says why in the status line, as a variable command that cannot
// act does.  Made at the first drawing that needs it.
void StandInForWaterQuality(CMainFrame& frame, bool constituents) {
  QAction* first = frame.ItemAction(kFirstWqItem);
  auto* submenu = first ? qobject_cast<QMenu*>(first->parent()) : nullptr;
  auto* variables = submenu ? qobject_cast<QMenu*>(submenu->parent()) : nullptr;
  if (!variables) return;
  auto* standIn = submenu->findChild<QAction*>(kStandInName, Qt::FindDirectChildrenOnly);
  if (!standIn && constituents) return;
  if (!standIn) {
    standIn = new QAction(submenu->title(), submenu);
    standIn->setObjectName(kStandInName);
    variables->insertAction(submenu->menuAction(), standIn);
    QObject::connect(standIn, &QAction::triggered, &frame, [&frame] {
      frame.BeforeCommand();
      SetMessageText("%s", NoWaterQualityText);
      frame.AfterCommand();
    });
  }
  submenu->menuAction()->setVisible(constituents);
  standIn->setVisible(!constituents);
}

}  // namespace

void RelabelMenus(CMainFrame& frame) {
  if (QAction* lines = frame.ItemAction(32934)) lines->setText(ViewModes.blackLines == 0 ? "Black lines" : "Colour lines");

  const int column = Column(ViewType);
  for (const RelabelRow& row : kRelabelTable) {
    QAction* entry = frame.TopMenuAction(row.position);
    if (!entry) continue;
    const Cell& cell = row.cells[column];
    switch (cell.kind) {
      case Cell::Set: Show(entry, cell.caption); break;
      case Cell::Clear: Clear(entry); break;
      case Cell::Keep: break;
      case Cell::BlocksUnlessOne:
        if (NoBlocks == 1)
          Clear(entry);
        else
          Show(entry, "Blocks");
        break;
    }
  }

  if (column > 2) return;
  const int named = std::clamp(NoWq, 0, kWqItems);
  for (int i = 0; i < kWqItems; ++i) {
    QAction* item = frame.ItemAction(kFirstWqItem + i);
    if (!item) continue;
    const bool used = i < named;
    item->setText(used ? MenuCaption(WqNames[i], WqNameSize) : QString(" "));
    item->setEnabled(used);
    frame.HoldItemOff(kFirstWqItem + i, !used);
  }
  StandInForWaterQuality(frame, named > 0);
}

}  // namespace telvo
