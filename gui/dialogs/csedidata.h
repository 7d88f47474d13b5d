// The sediment sizes (105, "Sediment data"): seven rows of size, fall
// velocity and inflow concentration; the sizes the run has are filled in,
// the other rows show 0.  Its command only shows it: nothing is copied back.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CSedidata : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CSedidata(QWidget* parent = nullptr);

  static constexpr int NoRows = 7;
  // By row 1..NoRows (index 0 unused).
  double size[NoRows + 1] = {};
  double fallVelocity[NoRows + 1] = {};
  double inflow[NoRows + 1] = {};
};

}  // namespace telvo
