#include "gui/dialogs/about_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/app_icon.h"

namespace telvo {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow()) {
  setWindowTitle("About telvo2w");
  auto* icon = new QLabel(this);
  icon->setPixmap(AppIcon().pixmap(32, 32));
  auto* line = new QLabel("telvo2w beta", this);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ok, QDialogButtonBox::AcceptRole);

  auto* row = new QHBoxLayout;
  row->addWidget(icon);
  row->addWidget(line, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

}  // namespace telvo
