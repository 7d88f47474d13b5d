#include "gui/dialogs/ccont_val.h"

#include "model/model.h"

namespace telvo {

namespace {

// The fields of values 1 to 7.
constexpr int kValueIds[Ccont_val::NoValues] = {1010, 1009, 1008, 1007, 1006, 1005, 1011};

// Values far beyond any field the Map shows would fill the legend with
// hundreds of digits.
constexpr FieldRange kContourRange{-1e10, 1e10};

// The classes lie between rising values: each value the Map uses must lie
// above the one before it (with Interpol1-7 only the first and the seventh
// are used; with Automatic none).
std::optional<Refusal> CheckRising(const ExchangeDialog& d, const std::function<double(int)>& value) {
  if (value(1048) == 1) return std::nullopt;
  const bool spread = value(32966) == 1;
  int before = 0;
  for (int n = 1; n < Ccont_val::NoValues; ++n) {
    if (spread && n < Ccont_val::NoValues - 1) continue;
    const double low = value(kValueIds[before]), v = value(kValueIds[n]);
    if (!(v > low))
      return Refusal{kValueIds[n], Refused(d.NameOf(kValueIds[n]),
                                           QString::asprintf("Enter a number above %.15g (value %d).", low, before + 1))};
    before = n;
  }
  return std::nullopt;
}

// The spread's factor is the one the values have always been spread with.
constexpr double kSixth = 0.16666666667;

}  // namespace

Ccont_val::Ccont_val(QWidget* parent) : ExchangeDialog(140, "Contour line values", parent) {
  // 0 is automatic as well as a negative count: the "L" data set's absence.
  automatic = NoContours <= 0 ? 1 : 0;
  for (int n = 0; n < NoValues; ++n) values[n] = inForce_[n] = ContourValues[n];

  using K = FieldKind;
  std::vector<Field> fields = {{1048, "Automatic", K::CheckBox, &automatic}};
  const char* const labels[NoValues] = {"1", "2", "3", "4", "5", "6", "7"};
  for (int n = 0; n < NoValues; ++n)
    fields.push_back(
        {kValueIds[n], labels[n], K::Real, &values[n], kContourRange, 0, -1, 1, QString("Contour value %1").arg(n + 1)});
  fields.push_back({32966, "Interpol1-7", K::CheckBox, &interpolate});
  SetFields(std::move(fields));
  SetValuesCheck([this](const std::function<double(int)>& value) -> std::optional<Refusal> {
    // The user's values as they stand (fewer than seven from "L" need not
    // rise into the fields they do not use).
    if (KeepsTheUsersValues(value(1048) == 1, value(32966) == 1, [&](int n) { return value(kValueIds[n]); }))
      return std::nullopt;
    return CheckRising(*this, value);
  });
}

bool Ccont_val::KeepsTheUsersValues(bool automaticTicked, bool spreadTicked,
                                    const std::function<double(int)>& value) const {
  if (NoContours <= 0 || automaticTicked || spreadTicked) return false;
  for (int n = 0; n < NoValues; ++n)
    if (value(n) != inForce_[n]) return false;
  return true;
}

void Ccont_val::Store() const {
  if (automatic == 1) {
    if (NoContours > 0) NoContours = -1;
    return;
  }
  if (interpolate == 1) {
    const double s = (values[6] - values[0]) * kSixth;
    ContourValues[0] = values[0];
    for (int k = 1; k <= 5; ++k) ContourValues[k] = values[0] + k * s;
    ContourValues[6] = values[6];
    NoContours = 7;
    return;
  }
  if (KeepsTheUsersValues(false, false, [this](int n) { return values[n]; })) return;
  for (int k = 0; k < NoValues; ++k) ContourValues[k] = values[k];
  NoContours = 7;
}

}  // namespace telvo
