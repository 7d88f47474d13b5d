#include "gui/dialogs/data_exchange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "gui/dialogs/title_width.h"
#include "gui/shell/desktop.h"
#include "model/strict_number.h"

namespace telvo {

namespace {

// True when only blanks follow `end` up to the end of `bytes`.
bool OnlyBlanksAfter(const QByteArray& bytes, const char* end) {
  const char* last = bytes.constData() + bytes.size();
  while (end < last && std::isspace((unsigned char)*end)) ++end;
  return end == last;
}

// A field's text is read as the control file's reader reads a number, and
// must hold nothing else: "5o.0", "1,5", "nan", "1e999", "0x10" and a text
// that does not fit an int are refused.
template <class T>
std::optional<T> ReadWhole(const QString& text, NumberRead (*parse)(const char*&, T&, const char*)) {
  const QByteArray bytes = text.toUtf8();
  const char* p = bytes.constData();
  T value{};
  if (parse(p, value, nullptr) != NumberRead::Ok || !OnlyBlanksAfter(bytes, p)) return std::nullopt;
  return value;
}

std::optional<int> ReadInteger(const QString& text) { return ReadWhole<int>(text, ParseStrictInt); }
std::optional<double> ReadReal(const QString& text) { return ReadWhole<double>(text, ParseStrictReal); }

bool OutOfRange(const std::optional<FieldRange>& range, double value) {
  return range && (value < range->low || value > range->high);
}

bool IsFixedText(const Field& f) {
  return f.kind == FieldKind::Static && std::holds_alternative<std::monostate>(f.member);
}

// The label as a name: without blanks and a colon at its end.
QString LabelName(const char* label) {
  QString name = QString::fromLatin1(label ? label : "").trimmed();
  while (name.endsWith(':')) name.chop(1);
  return name.trimmed();
}

QString FieldName(const Field& f) { return f.name.isEmpty() ? LabelName(f.label) : f.name; }

// A member whose type does not fit its kind, or a number field without a
// name for its refusals, is a fault of the table: it stops here, when the
// dialog is made, not on OK.
void CheckMemberType(const Field& f) {
  if ((f.kind == FieldKind::Integer || f.kind == FieldKind::Real) && FieldName(f).isEmpty())
    throw std::logic_error("a number field without a name: " + std::to_string(f.id));
  switch (f.kind) {
    case FieldKind::Integer:
    case FieldKind::CheckBox:
      (void)std::get<int*>(f.member);
      break;
    case FieldKind::Real:
      (void)std::get<double*>(f.member);
      break;
    case FieldKind::Text:
      (void)std::get<QString*>(f.member);
      break;
    case FieldKind::Static:
      if (!IsFixedText(f)) (void)std::get<QString*>(f.member);
      break;
  }
}

// A check box in a row of its own carries its label as its text.
bool LabelIsOwnText(const Field& f) { return f.kind == FieldKind::CheckBox && f.row < 0; }

bool HasSeparateLabel(const Field& f) { return f.label && !LabelIsOwnText(f) && !IsFixedText(f); }

QWidget* MakeControl(const Field& f, QWidget* owner) {
  QWidget* control = nullptr;
  switch (f.kind) {
    case FieldKind::Integer:
    case FieldKind::Real:
    case FieldKind::Text: {
      auto* edit = new QLineEdit(owner);
      if (f.kind == FieldKind::Text && f.maxChars > 0) edit->setMaxLength(f.maxChars);
      control = edit;
      break;
    }
    case FieldKind::CheckBox:
      control = new QCheckBox(LabelIsOwnText(f) && f.label ? QString::fromLatin1(f.label) : QString(), owner);
      break;
    case FieldKind::Static:
      control = new QLabel(owner);
      break;
  }
  if (f.id >= 0) control->setObjectName(QString::number(f.id));
  return control;
}

QString ShownNumber(FieldKind kind, double value) {
  return kind == FieldKind::Integer ? QString::asprintf("%d", (int)value) : QString::asprintf("%.15g", value);
}

}  // namespace

QString IntegerRequest() { return "Enter an integer."; }

QString NumberRequest() { return "Enter a number."; }

QString RangeRequest(FieldKind kind, FieldRange range) {
  const char* what = kind == FieldKind::Integer ? "an integer" : "a number";
  return QString::asprintf("Enter %s from %.15g to %.15g.", what, range.low, range.high);
}

QString Refused(const QString& name, const QString& request) { return name + ": " + request; }

namespace {

// Takes `v` for a number field's value when it lies in the field's range;
// the refusal, or "" when it does.
template <class T>
QString KeepNumber(const Field& f, T v, T* value) {
  if (OutOfRange(f.range, v)) return Refused(FieldName(f), RangeRequest(f.kind, *f.range));
  *value = v;
  return QString();
}

// Reads a number field into `value`; the refusal, or "" when it is sound.
template <class T>
QString ReadNumber(const Field& f, QWidget* control, std::optional<T> (*read)(const QString&), T* value) {
  const std::optional<T> v = read(static_cast<QLineEdit*>(control)->text());
  if (!v) return Refused(FieldName(f), f.kind == FieldKind::Integer ? IntegerRequest() : NumberRequest());
  return KeepNumber(f, *v, value);
}

// The box of a refusal, wide enough for its caption, then the refused
// control focused with its text selected.
void ShowRefusal(QWidget* owner, QWidget* control, const QString& message) {
  QMessageBox box(QMessageBox::Warning, AppTitle, message, QMessageBox::Ok, owner);
  KeepTitleWhole(box);
  box.exec();
  control->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->selectAll();
}

// What a check box stands for: 1 ticked, 0 cleared, and partly ticked the
// value it was shown with.
int BoxValue(const QCheckBox* box, int shown) {
  switch (box->checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::Unchecked:
      return 0;
    default:
      return shown;
  }
}

}  // namespace

void DataExchange::Build(QWidget* owner, QGridLayout* grid, std::vector<Field> fields) {
  fields_ = std::move(fields);
  controls_.clear();
  int nextRow = 0;
  for (const Field& f : fields_) {
    CheckMemberType(f);
    QWidget* control = MakeControl(f, owner);
    controls_.push_back(control);
    const bool ownRow = f.row < 0;
    const int row = ownRow ? nextRow : f.row;
    if (HasSeparateLabel(f)) grid->addWidget(new QLabel(QString::fromLatin1(f.label), owner), row, 0);
    if (ownRow && IsFixedText(f))
      grid->addWidget(control, row, 0, 1, -1);
    else if (ownRow && f.kind == FieldKind::CheckBox)
      grid->addWidget(control, row, 1, 1, -1);
    else
      grid->addWidget(control, row, ownRow ? 1 : f.column);
    nextRow = std::max(nextRow, row + 1);
  }
  ShowMembers();
}

void DataExchange::ShowMembers() {
  shown_.assign(fields_.size(), QString());
  for (size_t k = 0; k < fields_.size(); ++k) {
    const Field& f = fields_[k];
    QWidget* control = controls_[k];
    switch (f.kind) {
      case FieldKind::Integer:
        shown_[k] = ShownNumber(f.kind, *std::get<int*>(f.member));
        static_cast<QLineEdit*>(control)->setText(shown_[k]);
        break;
      case FieldKind::Real:
        shown_[k] = ShownNumber(f.kind, *std::get<double*>(f.member));
        static_cast<QLineEdit*>(control)->setText(shown_[k]);
        break;
      case FieldKind::Text:
        shown_[k] = *std::get<QString*>(f.member);
        static_cast<QLineEdit*>(control)->setText(shown_[k]);
        break;
      case FieldKind::CheckBox: {
        auto* box = static_cast<QCheckBox*>(control);
        const int v = *std::get<int*>(f.member);
        const bool other = v != 0 && v != 1;
        box->setTristate(other);
        box->setCheckState(v == 1 ? Qt::Checked : other ? Qt::PartiallyChecked : Qt::Unchecked);
        box->setToolTip(other ? QString::asprintf("Holds %d: kept while the box is partly ticked", v) : QString());
        break;
      }
      case FieldKind::Static: {
        QString text = IsFixedText(f) ? QString::fromLatin1(f.label) : *std::get<QString*>(f.member);
        if (f.maxChars > 0) text.truncate(f.maxChars);
        static_cast<QLabel*>(control)->setText(text);
        break;
      }
    }
  }
}

void DataExchange::ShowOnly() {
  for (QWidget* control : controls_) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      edit->setReadOnly(true);
      // On the window's colour, like a text, and passed over by the keyboard:
      // the dialog's button has the focus.
      QPalette shown = edit->palette();
      shown.setColor(QPalette::Base, shown.color(QPalette::Window));
      edit->setPalette(shown);
      edit->setFocusPolicy(Qt::ClickFocus);
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) box->setEnabled(false);
  }
}

bool DataExchange::StoreMembers(QWidget* owner, const ValuesCheck& check) {
  struct Value {
    int integer = 0;
    double real = 0;
    QString text;
  };
  std::vector<Value> values(fields_.size());

  // Everything is read first, so a refused field leaves every member as it was.
  for (size_t k = 0; k < fields_.size(); ++k) {
    const Field& f = fields_[k];
    QWidget* control = controls_[k];
    QString refusal;
    // A number not typed over keeps the member's own value.
    const bool typed = TypedAt(k);
    if (f.kind == FieldKind::Integer)
      refusal = typed ? ReadNumber(f, control, ReadInteger, &values[k].integer)
                      : KeepNumber(f, *std::get<int*>(f.member), &values[k].integer);
    else if (f.kind == FieldKind::Real)
      refusal = typed ? ReadNumber(f, control, ReadReal, &values[k].real)
                      : KeepNumber(f, *std::get<double*>(f.member), &values[k].real);
    else if (f.kind == FieldKind::Text)
      values[k].text = static_cast<QLineEdit*>(control)->text();
    else if (f.kind == FieldKind::CheckBox)
      values[k].integer = BoxValue(static_cast<QCheckBox*>(control), *std::get<int*>(f.member));
    if (!refusal.isEmpty()) {
      ShowRefusal(owner, control, refusal);
      return false;
    }
  }

  if (check) {
    const auto value = [&](int id) {
      for (size_t k = 0; k < fields_.size(); ++k)
        if (fields_[k].id == id) return fields_[k].kind == FieldKind::Real ? values[k].real : values[k].integer;
      throw std::logic_error("a check asks for a field the dialog does not have: " + std::to_string(id));
    };
    if (const std::optional<Refusal> r = check(value)) {
      ShowRefusal(owner, Control(r->id), r->message);
      return false;
    }
  }

  for (size_t k = 0; k < fields_.size(); ++k) {
    const Field& f = fields_[k];
    switch (f.kind) {
      case FieldKind::Integer:
      case FieldKind::CheckBox:
        *std::get<int*>(f.member) = values[k].integer;
        break;
      case FieldKind::Real:
        *std::get<double*>(f.member) = values[k].real;
        break;
      case FieldKind::Text:
        *std::get<QString*>(f.member) = values[k].text;
        break;
      case FieldKind::Static:
        break;
    }
  }
  return true;
}

QString DataExchange::NameOf(int id) const {
  for (const Field& f : fields_)
    if (f.id == id) return FieldName(f);
  return QString();
}

bool DataExchange::TypedAt(size_t k) const {
  auto* edit = qobject_cast<const QLineEdit*>(controls_[k]);
  return edit && k < shown_.size() && edit->text() != shown_[k];
}

QWidget* DataExchange::Control(int id) const {
  for (size_t k = 0; k < fields_.size(); ++k)
    if (fields_[k].id == id) return controls_[k];
  return nullptr;
}

}  // namespace telvo
