// The roughness that the roughness editor paints (139, "Give roughness in
// cm"): the view state's paintRoughness in centimetres, 0 to 100000.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class CRough : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit CRough(QWidget* parent = nullptr);

  double roughness = 0;  // cm
};

}  // namespace telvo
