// The user's contour values (140, "Contour line values"): "Automatic", the
// first seven values and "Interpol1-7".  Each value lies within +-1e10, and
// the values the Map will use must rise: 1 to 7, or with "Interpol1-7" 1 to
// 7 alone; with "Automatic" they are kept but not used.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class Ccont_val : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit Ccont_val(QWidget* parent = nullptr);

  static constexpr int NoValues = 7;
  int automatic = 0;
  double values[NoValues] = {};  // ContourValues[0..6], labels "1" to "7"
  int interpolate = 0;
};

}  // namespace telvo
