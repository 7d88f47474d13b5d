#include "gui/shell/accelerators.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "gui/shell/action_table.h"
#include "gui/shell/router.h"

namespace telvo {

AcceleratorFilter::AcceleratorFilter(QWidget* frame, QObject* parent) : QObject(parent), frame_(frame) {}

bool AcceleratorFilter::ForFrame(QObject* watched) const {
  // A key reaches the window and then its focus widget: it is taken from the
  // widget only, so that it runs once.
  // Keys reach the frame's widgets only while it has the keyboard, that is
  // while it is the active window.
  if (!watched->isWidgetType()) return false;
  if (static_cast<QWidget*>(watched)->window() != frame_) return false;
  return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

bool AcceleratorFilter::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
  if (!ForFrame(watched)) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  const AcceleratorRow* row = MatchAccelerator(key->key(), key->modifiers());
  if (!row) return false;
  // Claiming the override keeps the menu bar's mnemonic (Alt+V opens no
  // menu); the key press that follows runs the command.
  event->accept();
  if (type == QEvent::KeyPress) Router().Run(row->id);
  return true;
}

}  // namespace telvo
