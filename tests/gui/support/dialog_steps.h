// Test support for dialogs: scripted answers to the modal widgets that an
// action opens, and access to a dialog's controls by their ids.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace telvo::test {

using ModalStep = std::function<void(QWidget* modal)>;

// Runs `action`; each time another modal widget comes on top (the dialog,
// the message box its OK shows, the dialog again ...) the next step runs
// with it, from the event loop, so a step may open a modal of its own.  A
// modal that comes on top when the steps have run out is reported as a
// child failure and closed.  Returns the number of steps run.
int RunModalSteps(const std::function<void()>& action, std::vector<ModalStep> steps);

// Shows `dialog` modally under the steps; its exec() result.  A step that
// did not run is reported as a child failure.
int ExecWithSteps(QWidget& dialog, std::vector<ModalStep> steps);

// What a control shows: a line edit's or a label's text, "[x]", "[ ]" or,
// partly ticked, "[-]" for a check box; "(none)" when the dialog has no
// control with that id.
QString Shown(const QWidget* dialog, int id);

// The static text in the first column of the control's grid row, or "".
QString LabelBeside(const QWidget* dialog, int id);

// Types `text` into the line edit `id` (replacing what it held).
void Type(QWidget* dialog, int id, const QString& text);

// Clicks the button or check box `id` (OK is 1, Cancel 2).
void Press(QWidget* dialog, int id);

// "caption: text" of a message box ("(not a message box)" otherwise).
QString BoxMessage(const QWidget* box);

}  // namespace telvo::test
