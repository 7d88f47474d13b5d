// Test support for the grid editor, on the channel with a "F 2 U" control
// (PrepareChannel, gui_child.h): the view at 800 x 600 in the GridEditor, and
// mouse presses and releases sent to the view with QTest.  For use inside
// desktop children.
#pragma once

#include <QTest>
#include <string>
#include <vector>

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "support/child.h"
#include "support/gui_child.h"

namespace telvo::test {

// The view made 800 x 600 and switched to `viewType`; the calls of one
// drawing.  The first call gives the views their plain mappings.
inline std::vector<DrawCall> ShowView(int viewType = ViewGridEditor) {
  static bool plain = false;
  if (!plain) PlainMappings();
  plain = true;
  CTelvo2wView* view = TheDesktop.view;
  view->setFixedSize(800, 600);
  CHILD_EXPECT(WaitUntil([view] { return view->width() == 800 && view->height() == 600; }, 60));
  ViewType = viewType;
  return RepaintRecorded();
}

inline void PressAt(int x, int y) { QTest::mousePress(TheDesktop.view, Qt::LeftButton, {}, QPoint(x, y)); }
inline void ReleaseAt(int x, int y) { QTest::mouseRelease(TheDesktop.view, Qt::LeftButton, {}, QPoint(x, y)); }

// What the handlers did to the view while `action` ran: whether they asked
// for a redraw, and the calls of the last screen drawing made meanwhile
// (whatever else the window system may have painted, it showed the same).
struct Drawn {
  bool redrew = false;
  std::vector<DrawCall> last;
};
inline Drawn DrawingsDuring(const std::function<void()>& action) {
  CTelvo2wView* view = TheDesktop.view;
  const int redraws = TheDesktop.document->RedrawsAsked();
  view->ClearRecorded();
  view->RecordDrawings(true);
  action();
  view->RecordDrawings(false);
  Drawn drawn;
  drawn.redrew = TheDesktop.document->RedrawsAsked() > redraws;
  for (const RecordedDrawing& d : view->Recorded())
    if (d.target == DrawTarget::Screen) drawn.last = d.calls;
  view->ClearRecorded();
  return drawn;
}

// The texts of the modal dialogs that `action` showed (each closed by OK).
inline std::vector<std::string> WarningsOf(const std::function<void()>& action) {
  std::vector<std::string> texts;
  for (const ModalSeen& m : RunAnsweringModals(action)) texts.push_back(m.text.toStdString());
  return texts;
}

// The client point of a world point under the current mapping.
inline QPoint ClientOf(double x, double y) {
  const ViewStateRecord& s = ViewState;
  return {static_cast<int>((x - s.xMin) * s.pixelScale + s.gridEdOffsetX * s.drawWidth),
          static_cast<int>(s.drawHeight) - static_cast<int>((y - s.yMin) * s.pixelScale + s.gridEdOffsetY * s.drawHeight)};
}

}  // namespace telvo::test
