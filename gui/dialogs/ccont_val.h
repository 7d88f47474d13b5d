// The user's contour values (140, "Contour line values"): "Automatic", the
// first seven values and "Interpol1-7".  Each value lies within +-1e10, and
// the values the Map will use must rise: 1 to 7, or with "Interpol1-7" 1 to
// 7 alone; with "Automatic" they are kept but not used.
//
// The dialog opens with what is in force: "Automatic" ticked while the
// plots choose the values (NoContours 0 or below), and the values in use.
// Store, after OK, changes only what the user changed there.
#pragma once

#include <functional>

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class Ccont_val : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit Ccont_val(QWidget* parent = nullptr);

  static constexpr int NoValues = 7;

  // The members into the model (after OK): "Automatic" makes the values
  // automatic; else "Interpol1-7" spreads the values between 1 and 7, or the
  // seven are the user's.  OK with nothing changed keeps what is in force,
  // also a user's count above seven ("L" data set).
  void Store() const;
  int automatic = 0;
  double values[NoValues] = {};  // ContourValues[0..6], labels "1" to "7"
  int interpolate = 0;

 private:
  // Whether the user's values in force stay as they are: neither box ticked
  // and the values those the dialog opened with (a field not typed in keeps
  // its value whole).
  bool KeepsTheUsersValues(bool automaticTicked, bool spreadTicked, const std::function<double(int)>& value) const;

  // The values in force when the dialog opened.
  double inForce_[NoValues] = {};
};

}  // namespace telvo
