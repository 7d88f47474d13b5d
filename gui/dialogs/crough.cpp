#include "gui/dialogs/crough.h"

#include "gui/view/view_state.h"

namespace telvo {

CRough::CRough(QWidget* parent) : ExchangeDialog(139, "Give roughness in cm", parent) {
  inForce_ = ViewState.paintRoughness;
  roughness = inForce_ * 100;
  SetFields({{.id = 1046,
              .kind = FieldKind::Real,
              .member = &roughness,
              .range = FieldRange{0, 100000},
              .name = "Roughness (cm)"}});
}

double CRough::Metres() const { return roughness == inForce_ * 100 ? inForce_ : roughness * 0.01; }

}  // namespace telvo
