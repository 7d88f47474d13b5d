// The base of the dialogs that ask for numbers: one table of fields (see
// data_exchange.h), OK and Cancel.  A dialog's constructor fills its public
// members from the model and then hands its table to SetFields; the command
// that shows it copies the members back only when exec() gives 1 (OK with
// every field sound).  Cancel, Escape and closing the window give 2 and
// leave the members as constructed.  A dialog that only shows values hands
// its table to SetShownFields instead: nothing can be typed, and its one
// button, Close, gives 2.
#pragma once

#include <QDialog>
#include <vector>

#include "gui/dialogs/data_exchange.h"

class QGridLayout;

namespace telvo {

class ExchangeDialog : public QDialog {
  Q_OBJECT

 public:
  // The dialog's resource number (also its objectName).
  int DialogId() const { return dialogId_; }

  void reject() override;

  // The control of field `id` (after SetFields), or null; the name its
  // refusals begin with.
  QWidget* Control(int id) const { return exchange_.Control(id); }
  QString NameOf(int id) const { return exchange_.NameOf(id); }

 protected:
  ExchangeDialog(int dialogId, const char* caption, QWidget* parent);

  // Makes the controls in table order and shows the members.
  void SetFields(std::vector<Field> fields);
  // The same for a dialog that only shows them: read-only controls, Close.
  void SetShownFields(std::vector<Field> fields);
  // Shows the members again, after the dialog changed them.
  void ShowMembers() { exchange_.ShowMembers(); }

  // A check over several fields, run on OK after every field is sound and
  // before anything is stored (see ValuesCheck).
  void SetValuesCheck(ValuesCheck check) { check_ = std::move(check); }

 private:
  void OnOk();

  int dialogId_;
  QGridLayout* grid_;
  DataExchange exchange_;
  ValuesCheck check_;
};

}  // namespace telvo
