// The OK button of the program's own dialogs: object name "1" (its control
// id), the default button; it ends the dialog with 1.
#pragma once

class QDialog;
class QDialogButtonBox;

namespace telvo {

QDialogButtonBox* OkButtonBox(QDialog* dialog);

}  // namespace telvo
