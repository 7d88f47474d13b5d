/*
 * Ties a table of fields, a button row and the dialog's result code together: OK ends with 1 only
 * after the exchange has stored every field; a refusal leaves the dialog open.
 */
#include "gui/dialogs/exchange_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QVBoxLayout>

#include "gui/dialogs/ok_button.h"
#include "gui/dialogs/title_width.h"

namespace telvo {

ExchangeDialog::ExchangeDialog(int dialogId, const char* caption, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()), dialogId_(dialogId), grid_(new QGridLayout) {
  setObjectName(QString::number(dialogId));
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid_);
}

// The buttons come after the fields, so that Tab walks the fields first.
void ExchangeDialog::SetFields(std::vector<Field> fields) {
  exchange_.Build(this, grid_, std::move(fields));
  layout()->addWidget(OkCancelButtonBox(this, [this] { OnOk(); }));
  KeepTitleWhole(*this);
}

void ExchangeDialog::SetShownFields(std::vector<Field> fields) {
  exchange_.Build(this, grid_, std::move(fields));
  // Acts on the controls that Build has just made, so it comes second.
  exchange_.ShowOnly();
  layout()->addWidget(CloseButtonBox(this));
  KeepTitleWhole(*this);
}

// QDialog's own reject() would give 0; Escape comes through here and gives 2, as Cancel does.
void ExchangeDialog::reject() { done(2); }

void ExchangeDialog::OnOk() {
  if (exchange_.StoreMembers(this, check_)) done(1);
}

}  // namespace telvo
