// The sediment sizes (105, "Sediment data"): seven rows of size, fall
// velocity and inflow concentration; the sizes the run has are filled in,
// the other rows show 0.  Its command only shows it, so it looks like a
// view: the fields are read-only, its one button is Close, and a line below
// them says where the sizes are set.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CSedidata : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CSedidata(QWidget* parent = nullptr);

  // The line below the rows.
  static constexpr char WhereSet[] =
      "The sizes are set in the control file: size and fall velocity on the S data sets,\n"
      "the inflow on the I data sets. Edit control and start the program again to change them.";

  static constexpr int NoRows = 7;
  // By row 1..NoRows (index 0 unused).
  double size[NoRows + 1] = {};
  double fallVelocity[NoRows + 1] = {};
  double inflow[NoRows + 1] = {};
};

}  // namespace telvo
