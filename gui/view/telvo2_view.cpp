#include "gui/view/telvo2_view.h"

#include <QPainter>

#include "gui/view/verify.h"
#include "gui/view/view_state.h"

namespace telvo {

CTelvo2wView::CTelvo2wView(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  SetViewStartValues();
  ReadVerifyFile();
}

void CTelvo2wView::paintEvent(QPaintEvent*) {
  ++paintCount_;
  // The window's background; no plot draws on it yet.
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
}

}  // namespace telvo
