/*
 * Drives modal dialogs from a script while the code that opened them is blocked in its own event
 * loop. A short timer watches for the active modal widget and queues the next step for it, and the
 * steps read or operate controls found by their object name, which is the id written as a decimal
 * number. Failures go to ChildFail, so a missing control or a surplus modal is reported without a
 * return value to check.
 */
#include "support/dialog_steps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "support/child.h"

namespace telvo::test {

int RunModalSteps(const std::function<void()>& action, std::vector<ModalStep> steps) {
  size_t next = 0;
  bool pending = false;
  // Stops a second step for the same modal while it stays on top. When a message box closes and
  // the dialog returns, the two differ, so the dialog gets another step. A QPointer turns null
  // when its widget is destroyed, so a new widget at the same address still counts as new.
  QPointer<QWidget> handled;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || pending || w == handled) return;
    handled = w;
    if (next == steps.size()) {
      ChildFail(__FILE__, __LINE__, "unexpected modal: " + w->windowTitle().toStdString());
      if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
      return;
    }
    pending = true;
    // Run from the event loop, not from this timer: a step that opens a
    // modal would otherwise keep the timer from firing again.
    QTimer::singleShot(0, &watch, [&, step = steps[next++], target = QPointer<QWidget>(w)] {
      // Cleared before the step, which may block in a modal of its own that the watch must still
      // answer.
      pending = false;
      if (target) step(target);
    });
  });
  watch.start();
  action();
  watch.stop();
  return (int)next;
}

int ExecWithSteps(QWidget& dialog, std::vector<ModalStep> steps) {
  const size_t count = steps.size();
  int result = -1;
  // The cast is unchecked: the widget passed in must really be a QDialog.
  const int run = RunModalSteps([&] { result = static_cast<QDialog&>(dialog).exec(); }, std::move(steps));
  if ((size_t)run != count)
    ChildFail(__FILE__, __LINE__, "steps run: " + std::to_string(run) + " of " + std::to_string(count));
  return result;
}

QString Shown(const QWidget* dialog, int id) {
  QWidget* w = dialog->findChild<QWidget*>(QString::number(id));
  if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
  if (auto* box = qobject_cast<QCheckBox*>(w))
    return box->checkState() == Qt::Checked ? "[x]" : box->checkState() == Qt::Unchecked ? "[ ]" : "[-]";
  // Other kinds of control fall through to "(none)", just like a missing id.
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  return "(none)";
}

QString LabelBeside(const QWidget* dialog, int id) {
  QWidget* w = dialog->findChild<QWidget*>(QString::number(id));
  if (!w) return "";
  for (QGridLayout* grid : dialog->findChildren<QGridLayout*>()) {
    const int index = grid->indexOf(w);
    if (index < 0) continue;
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    QLayoutItem* first = grid->itemAtPosition(row, 0);
    auto* label = first ? qobject_cast<QLabel*>(first->widget()) : nullptr;
    // A label that itself stands in column 0 has nothing beside it.
    return label && label != w ? label->text() : "";
  }
  return "";
}

void Type(QWidget* dialog, int id, const QString& text) {
  auto* edit = dialog->findChild<QLineEdit*>(QString::number(id));
  if (!edit) return ChildFail(__FILE__, __LINE__, "no line edit " + std::to_string(id));
  edit->setText(text);
}

void Press(QWidget* dialog, int id) {
  auto* button = dialog->findChild<QAbstractButton*>(QString::number(id));
  if (!button) return ChildFail(__FILE__, __LINE__, "no button " + std::to_string(id));
  // The slots run inside click(), so if they open a modal this returns only after it closes.
  button->click();
}

QString BoxMessage(const QWidget* box) {
  auto* b = qobject_cast<const QMessageBox*>(box);
  return b ? b->windowTitle() + ": " + b->text() : "(not a message box)";
}

}  // namespace telvo::test
