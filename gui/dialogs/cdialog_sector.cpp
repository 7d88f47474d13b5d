#include "gui/dialogs/cdialog_sector.h"

namespace telvo {

CDialogSector::CDialogSector(QWidget* parent) : ExchangeDialog(141, "Give circle radius", parent) {
  using K = FieldKind;
  SetFields({
      {.id = 1051, .label = "Circle radius (m)", .kind = K::Static, .row = 0, .column = 0},
      {.id = 1050, .kind = K::Text, .member = &radius, .row = 0},
      {1049, "Fixed points", K::CheckBox, &fixedPoints},
  });
}

}  // namespace telvo
