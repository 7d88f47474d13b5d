// The interface's one message box: caption "Warning/error message for
// TELVO 2", the status text, OK.  A command that reports a problem writes
// the text into MessageText and shows this dialog modally; the dialog copies
// the text once, when it is made, so a computation that changes MessageText
// meanwhile does not change what the user reads.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

namespace telvo {

class Cwarning : public QDialog {
  Q_OBJECT

 public:
  // Controls carry their ids as object names: the text "1002", OK "1".
  explicit Cwarning(QWidget* parent = nullptr);
  // With a text of its own, for a message longer than the status text holds.
  explicit Cwarning(const QString& text, QWidget* parent = nullptr);

  // The text member: MessageText as it was when the dialog was made.
  QString text;

  // exec() gives 1 after OK, 2 when the dialog is closed any other way.
  void reject() override;
};

// Writes `text` into MessageText (at most 200 characters with its end) and
// shows Cwarning modally.
void ShowWarning(const char* text);
// Shows Cwarning with MessageText as it stands (the status text of a writer
// that failed).
void ShowStatusWarning();
// Writes `status` into MessageText and shows Cwarning with `text`, which may
// say more than the status text's 200 characters hold.
void ShowWarning(const char* status, const QString& text);

// Runs a writer of the File menu as the commands do: its write failures
// return to it (model/output_file.h), and when it fails the warning shows
// the failed write's report with the system's reason ("cannot write file
// 'result': No space left on device"), else the status text the writer left
// (a file that cannot be opened).  True when it wrote.
bool WriteOrShowRefusal(const std::function<bool()>& write);

}  // namespace telvo
