/*
 * Lays out the about box entirely in its constructor: icon and text line side by side, with the OK
 * button below.
 */
#include "gui/dialogs/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/dialogs/app_icon.h"
#include "gui/dialogs/ok_button.h"
#include "gui/dialogs/title_width.h"

namespace telvo {

// Without a parent the box belongs to the active window; if there is none either, it has no owner.
CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow()) {
  setWindowTitle("About telvo2w");
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon().pixmap(32, 32));
  auto* line = new QLabel("telvo2w beta", this);

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(line, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(OkButtonBox(this));
  KeepTitleWhole(*this);
}

}  // namespace telvo
