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

  // The roughness to paint, in metres: the view state's own while the field
  // is as shown (centimetres and back would not always give it).
  double Metres() const;

 private:
  double inForce_ = 0;  // paintRoughness as the dialog took it
};

}  // namespace telvo
