// The one view of the main window.  It holds no data of its own: what it
// shows is the view state (view_state.h) and the engine's arrays, drawn by
// the plot of the view type.  It takes the keyboard focus, so that the
// editors' keys and the accelerators reach the window while it is shown.
#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <vector>

#include "gui/draw/painter.h"
#include "gui/draw/recording_painter.h"

namespace telvo {

// Where a drawing went.
enum class DrawTarget { Screen, Printer, ClipboardSvg, ClipboardImage };

struct RecordedDrawing {
  DrawTarget target;
  std::vector<DrawCall> calls;
};

class CTelvo2wView : public QWidget {
  Q_OBJECT

 public:
  // The construction gives the view state its start values and reads
  // `verify`.
  explicit CTelvo2wView(QWidget* parent = nullptr);

  Size ClientSize() const { return {width(), height()}; }

  // The screen: PrintHeight back to 0, the menu bar fitted to the view type,
  // then the plot.
  void OnDraw(Painter& painter);
  // A printed page whose drawing rectangle is `drawRect` (printer pixels):
  // PrintHeight is half its height while the plot draws, and stays so until
  // the next OnDraw.
  void OnPrint(Painter& painter, const QRect& drawRect);

  // Runs `draw` on `painter`; while the view records, through a recorder
  // whose calls are kept with the target's name.
  void DrawThrough(DrawTarget target, Painter& painter, const std::function<void(Painter&)>& draw);

  // Paints so far (tests count the repaints that commands ask for).
  int paintCount() const { return paintCount_; }

  // Tests: keep what every drawing drew (screen, printer, clipboard).
  void RecordDrawings(bool on) { recording_ = on; }
  const std::vector<RecordedDrawing>& Recorded() const { return recorded_; }
  void ClearRecorded() { recorded_.clear(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The left button drives the editors (mouse_editing.h); other buttons do
  // nothing.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int paintCount_ = 0;
  bool recording_ = false;
  std::vector<RecordedDrawing> recorded_;
};

}  // namespace telvo
