#include "gui/dialogs/csurfdis.h"

namespace telvo {

CSurfDis::CSurfDis(QWidget* parent) : ExchangeDialog(136, "Surface source data", parent) {
  using K = FieldKind;
  SetFields({
      {1013, "Component number:", K::Integer, &component},
      {1012, "Inflow discharge (kg/s)", K::Real, &discharge, FieldRange{0, 10000000000.0}},
  });
}

}  // namespace telvo
