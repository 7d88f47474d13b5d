// The accelerators of the main window.  An application event filter sees
// each key before the menus' mnemonics, the shortcuts and the focused widget
// do; while the main window is the active window (no modal dialog, no open
// popup menu) the first row of the accelerator table that matches the key
// runs its id through the router and the key goes no further, whatever the
// state of the menus.  A key without a row goes on as usual.
#pragma once

#include <QObject>

namespace telvo {

class AcceleratorFilter : public QObject {
  Q_OBJECT

 public:
  // Filters for `frame`; install it on the application.
  explicit AcceleratorFilter(QWidget* frame, QObject* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool ForFrame(QObject* watched) const;

  QWidget* frame_;
};

}  // namespace telvo
