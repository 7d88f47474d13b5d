#include "gui/dialogs/cgridline.h"

#include "gui/view/view_state.h"

namespace telvo {

Cgridline::Cgridline(QWidget* parent) : ExchangeDialog(132, "Grid size input", parent) {
  block = QString::number(ViewModes.gridlineBlock);
  // The numbers typed last, kept through a refusal of the block.
  if (ViewModes.typedLinesI >= 2 && ViewModes.typedLinesJ >= 2) {
    linesI = ViewModes.typedLinesI;
    linesJ = ViewModes.typedLinesJ;
  }

  using K = FieldKind;
  SetFields({
      {1003, "Block number:", K::Static, &block},
      {1000, "Lines in I-direction", K::Integer, &linesI, FieldRange{2, 10000}},
      {1001, "Lines in J-direction", K::Integer, &linesJ, FieldRange{2, 10000}},
  });
}

}  // namespace telvo
