// A discharge group (135, "Discharge data"): the discharge in
// m3/s (the group record holds litres per second), the group number (1 to
// 9), the vertical levels and the "Inflow" and "Zero gradient" flags of the
// view state's dischargeGroup.  A group without a discharge shows an empty
// discharge field, and OK refuses it until one is given.  A flag holding
// neither 0 nor 1 shows partly ticked and is kept unless the user changes it.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CDischarg : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CDischarg(QWidget* parent = nullptr);

  double discharge = 0;  // m3/s
  int group = 0;
  int levelFrom = 0, levelTo = 0;
  int inflow = 0, zeroGradient = 0;
};

}  // namespace telvo
