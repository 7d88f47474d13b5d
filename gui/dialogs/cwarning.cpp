#include "gui/dialogs/cwarning.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/dialogs/ok_button.h"
#include "gui/dialogs/title_width.h"
#include "gui/view/view_state.h"
#include "model/output_file.h"
#include "model/runstate.h"

namespace telvo {

// GetMessageText copies the whole text under its lock: never a half-written one.
Cwarning::Cwarning(QWidget* parent) : Cwarning(QString::fromLatin1(GetMessageText().c_str()), parent) {}

Cwarning::Cwarning(const QString& message, QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()) {
  setWindowTitle("Warning/error message for TELVO 2");
  text = message;

  auto* label = new QLabel("Warning", this);
  label->setObjectName("1002");
  label->setWordWrap(true);
  label->setMinimumWidth(360);
  label->setText(text);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(OkButtonBox(this));
  KeepTitleWhole(*this);
}

void Cwarning::reject() { done(2); }

void ShowWarning(const char* text) {
  SetMessageText("%s", text);
  ShowStatusWarning();
}

bool WriteOrShowRefusal(const std::function<bool()>& write) {
  std::string failed;
  {
    ReturnOnWriteFailure keepRunning;
    if (write()) return true;
    failed = keepRunning.Failure();
  }
  if (failed.empty())
    ShowStatusWarning();
  else
    ShowWarning(failed.c_str());
  return false;
}

void ShowWarning(const char* status, const QString& message) {
  SetMessageText("%s", status);
  Cwarning dialog(message);
  // The Text view shows the status text as the refusal it is.
  WarnedStatus = GetMessageText();
  dialog.exec();
}

void ShowStatusWarning() {
  Cwarning dialog;
  WarnedStatus = dialog.text.toLatin1().toStdString();
  dialog.exec();
}

}  // namespace telvo
