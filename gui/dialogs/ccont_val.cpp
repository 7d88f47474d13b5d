#include "gui/dialogs/ccont_val.h"

#include "model/model.h"

namespace telvo {

Ccont_val::Ccont_val(QWidget* parent) : ExchangeDialog(140, "Contour line values", parent) {
  automatic = NoContours < 0 ? 1 : 0;
  for (int n = 0; n < NoValues; ++n) values[n] = ContourValues[n];

  using K = FieldKind;
  SetFields({
      {1048, "Automatic", K::CheckBox, &automatic},
      {1010, "1", K::Real, &values[0]},
      {1009, "2", K::Real, &values[1]},
      {1008, "3", K::Real, &values[2]},
      {1007, "4", K::Real, &values[3]},
      {1006, "5", K::Real, &values[4]},
      {1005, "6", K::Real, &values[5]},
      {1011, "7", K::Real, &values[6]},
      {32966, "Interpol1-7", K::CheckBox, &interpolate},
  });
}

}  // namespace telvo
