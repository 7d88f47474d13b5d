#include "gui/dialogs/title_width.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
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

void KeepTitleWhole(QMessageBox& box) {
  // The box takes the minimum width of its layout: a row of that width below
  // the buttons holds it open.
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  grid->addItem(new QSpacerItem(TitleBarWidth(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                1, grid->columnCount());
}

}  // namespace telvo
