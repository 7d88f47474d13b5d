// The sediment sizes (105, "Sediment data"): seven rows of size, fall
// velocity and the value of the I data set; the sizes the run has are filled
// in, the other rows show 0.  Its command only shows it, so it looks like a
// view: the fields are read-only, its one button is Close, and lines below
// them say where the sizes are set and which inflow the computation takes.
//
// The I values are read but no computation uses them: the sediment inflow of
// a discharge group comes from its M data sets, or from the sediment columns
// of `timei`.  So their column says so, and the inflow used is listed below.
#pragma once

#include <QByteArray>
#include <QString>

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CSedidata : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CSedidata(QWidget* parent = nullptr);

  // The headers, one over each column (the row numbers, then the fields).
  static constexpr const char* Headers[4] = {"Number", "Size", "Fall velocity", "I value (not used)"};

  // The line below the rows.
  static constexpr char WhereSet[] =
      "The sizes are set in the control file: size and fall velocity on the S data sets,\n"
      "the inflow of each discharge group on the M data sets (or in the sediment columns of timei).\n"
      "The I data sets are read but not used. Edit control and start the program again to change them.";

  // The inflow the sediment computation takes, as the model holds it now:
  // the M data sets by discharge group and size, or that `timei` gives it.
  static QString InflowUsed();

  static constexpr int NoRows = 7;
  // By row 1..NoRows (index 0 unused).
  double size[NoRows + 1] = {};
  double fallVelocity[NoRows + 1] = {};
  double inflow[NoRows + 1] = {};  // the I data sets

 private:
  QByteArray inflowUsedLine_;  // InflowUsed() as the dialog was made, its last line
};

}  // namespace telvo
