// The OK and Cancel buttons of the program's own dialogs: OK has the object
// name "1" (its control id) and is the default button, Cancel "2".  A dialog
// that only shows values has one button, Close, which is its Cancel ("2").
#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;

namespace telvo {

// OK alone; it ends the dialog with 1.
QDialogButtonBox* OkButtonBox(QDialog* dialog);

// Close alone, the default button; it ends the dialog with 2, as Escape does.
QDialogButtonBox* CloseButtonBox(QDialog* dialog);

// OK runs `onOk` (which ends the dialog with 1 when its fields are sound);
// Cancel ends it with 2.
QDialogButtonBox* OkCancelButtonBox(QDialog* dialog, std::function<void()> onOk);

}  // namespace telvo
