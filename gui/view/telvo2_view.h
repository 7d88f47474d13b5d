// The one view of the main window.  It holds no data of its own: what it
// shows is the view state (view_state.h) and the engine's arrays.  It takes
// the keyboard focus, so that the editors' keys and the accelerators reach
// the window while it is shown.
#pragma once

#include <QWidget>

namespace telvo {

class CTelvo2wView : public QWidget {
  Q_OBJECT

 public:
  // The construction gives the view state its start values and reads
  // `verify`.
  explicit CTelvo2wView(QWidget* parent = nullptr);

  // Paints so far (tests count the repaints that commands ask for).
  int paintCount() const { return paintCount_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int paintCount_ = 0;
};

}  // namespace telvo
