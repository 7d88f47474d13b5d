#include "gui/dialogs/cwarning.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/runstate.h"

namespace telvo {

Cwarning::Cwarning(QWidget* parent) : QDialog(parent ? parent : QApplication::activeWindow()) {
  setWindowTitle("Warning/error message for TELVO 2");
  // GetMessageText copies the whole text under its lock: never a half-written one.
  text = QString::fromLatin1(GetMessageText().c_str());

  label_ = new QLabel("Warning", this);
  label_->setObjectName("1002");
  label_->setWordWrap(true);
  label_->setMinimumWidth(360);
  label_->setText(text);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ok, QDialogButtonBox::AcceptRole);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_);
  layout->addWidget(buttons);
}

void Cwarning::reject() { done(2); }

void ShowWarning(const char* text) {
  SetMessageText("%s", text);
  ShowStatusWarning();
}

void ShowStatusWarning() {
  Cwarning dialog;
  dialog.exec();
}

}  // namespace telvo
