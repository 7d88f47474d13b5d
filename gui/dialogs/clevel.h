// The level of new points (134, "Input levels"): for water-surface points
// (EditMode 30) the level of the last one given, otherwise the view state's
// newPointLevel; -1000000 to 1000000 m.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CLevel : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CLevel(QWidget* parent = nullptr);

  double level = 0;
};

}  // namespace telvo
