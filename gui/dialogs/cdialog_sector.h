// The circle radius of the Sector generation (141, "Give circle radius"):
// the radius as text (the caller converts it) and "Fixed points".
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CDialogSector : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CDialogSector(QWidget* parent = nullptr);

  QString radius;
  int fixedPoints = 0;
};

}  // namespace telvo
