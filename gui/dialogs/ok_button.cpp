/*
 * Makes button boxes in which each button carries its own click action. That action ends the
 * dialog, or leaves it to the caller's onOk; the box's accepted and rejected signals are not
 * connected here.
 */
#include "gui/dialogs/ok_button.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace telvo {

namespace {

QPushButton* AddButton(QDialogButtonBox* buttons, const char* text, const char* id,
                       QDialogButtonBox::ButtonRole role, std::function<void()> action) {
  auto* button = new QPushButton(text, buttons);
  button->setObjectName(id);
  // With the box as context, the connection goes when the box is destroyed.
  QObject::connect(button, &QPushButton::clicked, buttons, std::move(action));
  buttons->addButton(button, role);
  return button;
}

QDialogButtonBox* ButtonBox(QDialog* dialog, std::function<void()> onOk) {
  auto* buttons = new QDialogButtonBox(dialog);
  AddButton(buttons, "OK", "1", QDialogButtonBox::AcceptRole, std::move(onOk))->setDefault(true);
  return buttons;
}

}  // namespace

QDialogButtonBox* OkButtonBox(QDialog* dialog) {
  return ButtonBox(dialog, [dialog] { dialog->done(1); });
}

QDialogButtonBox* CloseButtonBox(QDialog* dialog) {
  auto* buttons = new QDialogButtonBox(dialog);
  AddButton(buttons, "Close", "2", QDialogButtonBox::RejectRole, [dialog] { dialog->done(2); })->setDefault(true);
  return buttons;
}

QDialogButtonBox* OkCancelButtonBox(QDialog* dialog, std::function<void()> onOk) {
  QDialogButtonBox* buttons = ButtonBox(dialog, std::move(onOk));
  // Calls done(2) directly, so a dialog's own reject() does not run on Cancel.
  AddButton(buttons, "Cancel", "2", QDialogButtonBox::RejectRole, [dialog] { dialog->done(2); });
  return buttons;
}

}  // namespace telvo
