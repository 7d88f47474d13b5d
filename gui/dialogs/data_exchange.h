// The dialogs' data exchange.  A dialog is one table of fields in the order
// of its data exchange: control id, label, kind, the member the control
// shows, and for numbers the accepted range.  The members are shown when the
// dialog opens; on OK every field is parsed and checked in table order, the
// first field that fails is reported in a message box and gets the focus
// with its text selected, and no member changes.  Only when every field is
// sound are all members stored at once, so a refused OK and Cancel leave
// them as the dialog's constructor made them.
//
// Integers show as "%d" and reals as "%.15g".  A number is read whole (blanks
// around it allowed) as the control file's reader reads one, with a decimal
// point (the program keeps LC_NUMERIC at "C"): trailing letters, a second
// point, "inf", "nan" and hexadecimal numbers are refused.  Every refusal
// begins with the name of its field.  A field whose text is still the one
// it was shown with is not read back: its member keeps the value it held,
// with all its digits (0.1 + 0.2 shows as 0.3, which would store another
// number), so OK with nothing typed stores what was in force.  Its range is
// checked all the same.
//
// Check boxes stand for 1 when checked and 0 when not.  A member holding
// another value (a "K 5" value of 3, an "F 70" value of 3) shows partly
// checked, and a box left partly checked keeps that value: the user may
// tick or clear it, or click on until it is partly checked again.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class QGridLayout;
class QWidget;

namespace telvo {

enum class FieldKind {
  Integer,   // line edit, int member
  Real,      // line edit, double member
  Text,      // line edit, QString member (at most maxChars characters)
  CheckBox,  // check box, int member 1 or 0; the label is its own text
  Static,    // static text showing a QString member; without a member, its label is a fixed text
};

using FieldMember = std::variant<std::monostate, int*, double*, QString*>;

struct FieldRange {
  double low, high;
};

// A field a dialog's table holds.  Layout: a grid.  A field with row -1
// takes the next row of its own, its label in column 0 and the control in
// column 1; there a check box shows its label as its own text and, like a
// fixed text, spans the row.  A field with a row takes the cell (row,
// column), and its label, if any, goes in column 0 of that row.
struct Field {
  int id = -1;                  // control id, also the control's objectName; -1 for a fixed text
  const char* label = nullptr;  // static text beside the control; nullptr for none
  FieldKind kind = FieldKind::Static;
  FieldMember member = {};
  std::optional<FieldRange> range = {};  // integer and real fields; none: any value
  int maxChars = 0;                      // text and static fields; 0: any length
  int row = -1, column = 1;
  // The field's name in a refusal ("Iterations (pressure)"); empty: the
  // label without a trailing colon.  Every number field has one or the other.
  QString name = {};
};

// A refusal of a whole-dialog check: the field that gets the focus and the
// message (its name first, as a field's own refusal).
struct Refusal {
  int id;
  QString message;
};

// A check over the parsed values before anything is stored; `value(id)` is
// the value that number or check-box field `id` would store.
using ValuesCheck = std::function<std::optional<Refusal>(const std::function<double(int id)>& value)>;

// The messages of the checks.
QString IntegerRequest();
QString NumberRequest();
QString RangeRequest(FieldKind kind, FieldRange range);

// "Name: request", the form of every refusal.
QString Refused(const QString& name, const QString& request);

class DataExchange {
 public:
  // Makes the fields' controls as children of `owner`, lays them out in
  // `grid` and shows the members.
  void Build(QWidget* owner, QGridLayout* grid, std::vector<Field> fields);

  // Members to controls.
  void ShowMembers();

  // The controls take no input from now on: the line edits are read-only
  // on the window's colour and take the focus only from a click (their text
  // can still be selected and copied), the check boxes are greyed.
  void ShowOnly();

  // Controls to members, as described above; false when a field, or then
  // `check`, refused (the message has been shown in a box over `owner`).
  bool StoreMembers(QWidget* owner, const ValuesCheck& check = nullptr);

  // The name a field's refusals begin with.
  QString NameOf(int id) const;

  // The control of a field, or null.
  QWidget* Control(int id) const;

 private:
  // Whether the text of field k differs from the one it was shown with
  // last (the user typed in it); false for a field without text.
  bool TypedAt(size_t k) const;

  std::vector<Field> fields_;
  std::vector<QWidget*> controls_;
  std::vector<QString> shown_;  // by field: the text shown with the member
};

}  // namespace telvo
