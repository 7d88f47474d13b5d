// Coordinates of a grid point (103, "Give coordinates for point"): x, y and
// the bed level of the picked point, with the label "point (i,j)".  Without
// a picked point inside the grid arrays it offers 0, 0, 0 and no label.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CCoordinate : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CCoordinate(QWidget* parent = nullptr);

  double x = 0, y = 0, z = 0;
  QString point;  // shows at most 25 characters
};

}  // namespace telvo
