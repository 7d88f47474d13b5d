// A surface source (136, "Surface source data"): the water-quality
// component and its inflow in kg/s, 0 to 1e10; both start at 0.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CSurfDis : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CSurfDis(QWidget* parent = nullptr);

  int component = 0;
  double discharge = 0;  // kg/s
};

}  // namespace telvo
