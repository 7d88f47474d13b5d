#include "gui/dialogs/title_width.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <algorithm>

namespace telvo {

namespace {
// The window icon, three buttons and the margins of a usual title bar.
constexpr int kTitleBarRoom = 160;
}  // namespace

int TitleBarWidth(const QDialog& dialog) {
  QFont font = QApplication::font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(dialog.windowTitle()) + kTitleBarRoom;
}

void KeepTitleWhole(QDialog& dialog) {
  dialog.setMinimumWidth(std::max(TitleBarWidth(dialog), dialog.minimumSizeHint().width()));
}

}  // namespace telvo
