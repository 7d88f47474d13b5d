// The dialogs' data exchange on a small dialog holding one control of each
// kind: what the controls show, the refusals on OK (message, the dialog
// still open, the field focused and selected, no member changed), what is
// accepted, and Cancel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>

#include "gui/dialogs/exchange_dialog.h"
#include "gui/dialogs/title_width.h"
#include "support/child.h"
#include "support/dialog_steps.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Backs the tests of this file: the public members are both the values the dialog starts from and
// the place where OK stores what was typed. A test therefore builds a fresh object for each run,
// so that no earlier edit carries over.
class OneOfEachKind : public ExchangeDialog {
 public:
  OneOfEachKind() : ExchangeDialog(999, "One of each kind", nullptr) {
    using K = FieldKind;
    // The table keeps the addresses of members, which their initializers have already filled when
    // the constructor body runs. Its order matters too: it decides which of several wrong fields
    // is reported.
    SetFields({
        {1101, "Integer", K::Integer, &integer},
        {1102, "Real", K::Real, &real, FieldRange{-1.1, 100}},
        {1103, "Any real", K::Real, &anyReal},
        {1104, "Text", K::Text, &text, std::nullopt, 5},
        {1105, "Box", K::CheckBox, &box},
        {1106, "Static", K::Static, &label},
        {1107, "Bounded integer", K::Integer, &bounded, FieldRange{2, 10000}},
    });
  }
  int integer = 3;
  double real = 0.5;
  double anyReal = -7;
  QString text = "abc";
  int box = 2;  // neither 0 nor 1: shows partly ticked, kept unless clicked
  QString label = "shown";
  int bounded = 6;

  // Compares with the initializers above, so both must be changed together. Exact comparison of
  // the doubles is right here, since an untouched member still holds the very same literal.
  bool AsConstructed() const {
    return integer == 3 && real == 0.5 && anyReal == -7 && text == "abc" && box == 2 && label == "shown" &&
           bounded == 6;
  }
};

// The file and line passed on are those of this helper, the same for every check, so `what` has to
// tell which check failed and with what value.
void Expect(bool ok, const std::string& what) {
  if (!ok) ChildFail(__FILE__, __LINE__, what);
}

// The returned step keeps the pointer, so the string must outlive the dialog's run. The text is
// read before the box is accepted and closed.
ModalStep AcceptBox(QString* message) {
  return [message](QWidget* box) {
    *message = BoxMessage(box);
    static_cast<QMessageBox*>(box)->accept();
  };
}

// The refusals are compared with this prefix in front, so the expected text for "abc" in 1101 is
// "TELVO 2 for Windows: Integer: Enter an integer."
const QString kCaption = "TELVO 2 for Windows: ";

}  // namespace

TEST(DataExchange, ShowsTheMembers) {
  ExpectCleanChild([] {
    MakeApplication();
    OneOfEachKind d;
    // "[-]" stands for the partly ticked box, which the member value 2 gives.
    const std::pair<int, QString> shown[] = {{1101, "3"},   {1102, "0.5"},   {1103, "-7"}, {1104, "abc"},
                                             {1105, "[-]"}, {1106, "shown"}, {1107, "6"}};
    for (const auto& [id, text] : shown)
      Expect(Shown(&d, id) == text, std::to_string(id) + " shows " + Shown(&d, id).toStdString());
    Expect(d.objectName() == "999" && d.windowTitle() == "One of each kind", "dialog name and caption");
    Expect(LabelBeside(&d, 1102) == "Real", "label beside 1102");
    // The text field takes at most its length.
    auto* edit = d.findChild<QLineEdit*>("1104");
    edit->setText("abcdefgh");
    Expect(edit->text() == "abcde", "text cut to 5 characters");
  });
}

// Each refusal: the box, then the dialog is still open with the field
// focused and its text selected, and no member has changed; Cancel then
// gives 2.
TEST(DataExchange, RefusesFieldsThatDoNotParseOrFit) {
  struct Case {
    // Typed in this order, and never empty: the text of the first pair names the case in the
    // failure messages.
    std::vector<std::pair<int, const char*>> typed;
    int failing;
    const char* message;
  };
  // An integer outside the range of int gets the same message as one that does not parse:
  // -2147483649 is one below the smallest. Likewise 1e999, too large for a double, is refused as
  // no number, not as out of range. The bounded cases lie just outside their limits, such as 1 and
  // 10001 for 2 to 10000. In the last case 1107 is typed first, but 1102 comes earlier in the
  // table.
  const Case cases[] = {
      {{{1101, "abc"}}, 1101, "Integer: Enter an integer."},
      {{{1101, "12.5"}}, 1101, "Integer: Enter an integer."},
      {{{1101, "1e3"}}, 1101, "Integer: Enter an integer."},
      {{{1101, "99999999999"}}, 1101, "Integer: Enter an integer."},
      {{{1101, "-2147483649"}}, 1101, "Integer: Enter an integer."},
      {{{1101, ""}}, 1101, "Integer: Enter an integer."},
      {{{1102, "1,5"}}, 1102, "Real: Enter a number."},
      {{{1102, "5o.0"}}, 1102, "Real: Enter a number."},
      {{{1102, "0x10"}}, 1102, "Real: Enter a number."},
      {{{1103, "1.5.2"}}, 1103, "Any real: Enter a number."},
      {{{1102, "nan"}}, 1102, "Real: Enter a number."},
      {{{1102, "-inf"}}, 1102, "Real: Enter a number."},
      {{{1102, "1e999"}}, 1102, "Real: Enter a number."},
      {{{1102, "100.5"}}, 1102, "Real: Enter a number from -1.1 to 100."},
      {{{1102, "-1.2"}}, 1102, "Real: Enter a number from -1.1 to 100."},
      {{{1107, "1"}}, 1107, "Bounded integer: Enter an integer from 2 to 10000."},
      {{{1107, "10001"}}, 1107, "Bounded integer: Enter an integer from 2 to 10000."},
      // The first failing field in the table's order is the one reported.
      {{{1107, "1"}, {1102, "1,5"}, {1103, "x"}}, 1102, "Real: Enter a number."},
  };
  ExpectCleanChild([&] {
    ChildAlarm(60);
    MakeApplication();
    for (const Case& c : cases) {
      const std::string name = std::string(c.typed[0].second) + ": ";
      OneOfEachKind d;
      QString message;
      // The steps follow the windows in turn: OK in the dialog opens the box, the second step
      // closes it, and the third finds the dialog still running and ends it.
      const int result = ExecWithSteps(
          d, {[&](QWidget* w) {
                for (const auto& [id, text] : c.typed) Type(w, id, text);
                Press(w, 1);  // OK
              },
              [&](QWidget* box) {
                // The box is wide enough for its caption, however short its text.
                auto* b = static_cast<QMessageBox*>(box);
                Expect(b->width() >= TitleBarWidth(*b), name + "box " + std::to_string(b->width()) + " wide");
                // AcceptBox only makes a step, so it is called at once with the box. The width is
                // measured before this, while the box is still open.
                AcceptBox(&message)(box);
              },
              [&](QWidget* w) {
                // A control's object name is its id in decimal, which is how the field is found.
                auto* field = w->findChild<QLineEdit*>(QString::number(c.failing));
                Expect(w->isVisible(), name + "dialog closed");
                Expect(w->focusWidget() == field, name + "focus not on the failing field");
                // For the case that empties the field both sides are empty, so the check holds
                // there as well.
                Expect(field->selectedText() == field->text(), name + "text not selected");
                Expect(d.AsConstructed(), name + "a member changed");
                Press(w, 2);  // Cancel
              }});
      Expect(message == kCaption + c.message, name + message.toStdString());
      // Cancel's 2 is the dialog's own result; Qt's QDialog::Rejected is 0.
      Expect(result == 2, name + "result " + std::to_string(result));
      Expect(d.AsConstructed(), name + "a member changed after Cancel");
    }
  });
}

TEST(DataExchange, AcceptsNumbersWithBlanksAndExponents) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    OneOfEachKind d;
    const int result = ExecWithSteps(d, {[](QWidget* w) {
                                       Type(w, 1101, " 7 ");
                                       // Exactly the lower limit, as 10000 below is exactly the
                                       // upper limit of 1107: both ends of a range are accepted.
                                       Type(w, 1102, "-1.1");
                                       // The exponent form that an integer field refuses is taken
                                       // by a real one and stored as 1000.
                                       Type(w, 1103, "1e3");
                                       Type(w, 1104, "xyz");
                                       Type(w, 1107, "\t10000");
                                       Press(w, 1);
                                     }});
    Expect(result == 1, "OK gives " + std::to_string(result));
    Expect(d.integer == 7 && d.real == -1.1 && d.anyReal == 1000 && d.text == "xyz" && d.bounded == 10000,
           "values stored");
    Expect(d.box == 2, "a partly ticked box keeps its value");
    Expect(d.label == "shown", "static unchanged");

    // From partly ticked: one click ticks (1), two clear (0), three come
    // back to the kept value.
    for (const auto& [clicks, want] : {std::pair{1, 1}, {2, 0}, {3, 2}}) {
      OneOfEachKind clicked;
      // The init capture is needed because C++17 does not let a lambda capture a structured
      // binding by its plain name.
      ExecWithSteps(clicked, {[clicks = clicks](QWidget* w) {
                      for (int k = 0; k < clicks; ++k) Press(w, 1105);
                      Press(w, 1);
                    }});
      Expect(clicked.box == want, std::to_string(clicks) + " clicks store " + std::to_string(clicked.box));
    }
  });
}

TEST(DataExchange, CancelAfterEditsChangesNothing) {
  ExpectCleanChild([] {
    ChildAlarm(60);
    MakeApplication();
    // Cancel is tried both by its button and through reject(), which Qt calls for the Escape key;
    // both have to give 2.
    for (bool escape : {false, true}) {
      OneOfEachKind d;
      const int result = ExecWithSteps(d, {[escape](QWidget* w) {
                                         // These edits would all be accepted by OK and differ from
                                         // the starting values, so storing any of them would show
                                         // in AsConstructed. The click on 1105 would likewise turn
                                         // 2 into 1.
                                         Type(w, 1101, "8");
                                         Type(w, 1102, "9");
                                         Type(w, 1104, "new");
                                         Press(w, 1105);
                                         if (escape)
                                           static_cast<QDialog*>(w)->reject();
                                         else
                                           Press(w, 2);
                                       }});
      Expect(result == 2, "Cancel gives " + std::to_string(result));
      Expect(d.AsConstructed(), "a member changed");
    }
  });
}
