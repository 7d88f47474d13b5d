#include "gui/dialogs/crough.h"

#include "gui/view/view_state.h"

namespace telvo {

CRough::CRough(QWidget* parent) : ExchangeDialog(139, "Give roughness in cm", parent) {
  roughness = ViewState.paintRoughness * 100;
  SetFields({{1046, nullptr, FieldKind::Real, &roughness, FieldRange{0, 100000}}});
}

}  // namespace telvo
