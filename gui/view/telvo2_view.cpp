/*
 * Passes Qt's events on: a paint event to the plot of the view type, a left press or release to
 * the editors. Screen and printer drawings both go through DrawThrough, which can keep a record of
 * their calls. PrintHeight is the state that tells the two apart, so OnDraw and OnPrint each set
 * it before the plot runs.
 */
#include "gui/view/telvo2_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

#include "gui/draw/qt_painter.h"
#include "gui/editors/mouse_editing.h"
#include "gui/shell/desktop.h"
#include "gui/shell/reader_command.h"
#include "gui/view/menu_relabel.h"
#include "gui/view/plot_dispatch.h"
#include "gui/view/verify.h"
#include "gui/view/view_state.h"

namespace telvo {

CTelvo2wView::CTelvo2wView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  SetViewStartValues();
  // A refused `verify` keeps no record; its box comes once the window is open.
  if (!RunStartupReader("verify", ReadVerifyFile)) NoVerifyRecords = 0;
}

void CTelvo2wView::paintEvent(QPaintEvent*) {
  ++paintCount_;
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  QtPainter screen(painter, ClientSize());
  DrawThrough(DrawTarget::Screen, screen, [this](Painter& p) { OnDraw(p); });
}

namespace {

// The press position in whole client pixels, truncated toward zero.
Point ClientPoint(const QMouseEvent* event) {
  const QPointF at = event->position();
  return {static_cast<int>(at.x()), static_cast<int>(at.y())};
}

}  // namespace

void CTelvo2wView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  OnLButtonDown(ClientPoint(event), ClientSize());
}

void CTelvo2wView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  OnLButtonUp(ClientPoint(event), ClientSize());
}

void CTelvo2wView::OnDraw(Painter& painter) {
  PrintHeight = 0;
  if (TheDesktop.frame) RelabelMenus(*TheDesktop.frame);
  DrawCurrentPlot(painter);
}

void CTelvo2wView::OnPrint(Painter& painter, const QRect& drawRect) {
  // Half the height of the rectangle in printer pixels, whatever its sign: 6000 gives 3000.
  PrintHeight = 0.5 * std::abs(drawRect.height());
  DrawCurrentPlot(painter);
}

void CTelvo2wView::DrawThrough(DrawTarget target, Painter& painter, const std::function<void(Painter&)>& draw) {
  if (!recording_) {
    draw(painter);
    return;
  }
  // The recorder takes the client size of the real painter, so the plot sees the same size whether
  // or not it is recorded.
  RecordingPainter recorder(painter.clientSize(), &painter);
  draw(recorder);
  recorded_.push_back({target, recorder.Calls()});
}

}  // namespace telvo
