#include "gui/dialogs/ok_button.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace telvo {

QDialogButtonBox* OkButtonBox(QDialog* dialog) {
  auto* ok = new QPushButton("OK", dialog);
  ok->setObjectName("1");
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
  auto* buttons = new QDialogButtonBox(dialog);
  buttons->addButton(ok, QDialogButtonBox::AcceptRole);
  return buttons;
}

}  // namespace telvo
