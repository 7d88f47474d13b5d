// Attraction of the elliptic grid generation (102, "Define attraction
// functions for elliptic generation"): the grid point, the record it edits
// and the two coefficients.  The kind is the view state's attractionType
// and the point the picked one; the constructor finds the record that a
// command would change: for a kind of 1 or less the last record at the same
// i, j and kind, for 2 the last at the same i (a cross-section), for 3 the
// last at the same j (a longitudinal line), for any other kind none.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

// The last record 1 to NoAttractions that lines (i, j) of kind t edit (the
// rule above), or 0.
int MatchingAttraction(int i, int j, int t);

class CAttract : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CAttract(QWidget* parent = nullptr);

  int i = 0, j = 0;
  QString recordLabel;  // "No. %2d"
  double coef1 = 1.0, coef2 = 1.0;
  QString firstRowLabel, secondRowLabel;
};

}  // namespace telvo
