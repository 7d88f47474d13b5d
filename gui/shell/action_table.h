// The action table of the desktop program: menu 128 and accelerator table
// 128, declared once.  The frame builds its menu bar from the menu rows and
// the accelerator filter matches keys against the accelerator rows; who
// handles an id is the router's business (router.h), not the table's.
#pragma once

#include <Qt>

#include <span>

namespace telvo {

// The menu as a flat list: a Popup row opens a submenu (or a top-level menu),
// the matching End row closes it.  Item texts are exact, with "&" before the
// mnemonic and "\t" where the key label at the right edge begins; the label
// is only a label, never a shortcut, and shows only a key that acts (the
// accelerator table's first row for it runs this item).
enum class MenuRowKind { Popup, Item, Separator, End };
struct MenuRow {
  MenuRowKind kind;
  int id;  // Item rows only
  const char* text;
};
std::span<const MenuRow> MenuTable();

// The accelerators in table order: the first row whose key and modifiers
// equal the pressed ones wins (Ctrl+P is bound twice; the first binding
// prints).  Modifiers are compared exactly (Shift, Ctrl, Alt, Meta).
struct AcceleratorRow {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int id;
};
std::span<const AcceleratorRow> AcceleratorTable();

// The first accelerator row for the key, or null.
const AcceleratorRow* MatchAccelerator(int key, Qt::KeyboardModifiers modifiers);

}  // namespace telvo
