#include "gui/dialogs/cgridline.h"

#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// The numbers of grid lines a Size command gave block b: it reaches line
// ILast in I, and JLast - JFirst + 2 lines in J (from JFirst - 1 for the
// first block, from the line after the block before it for the others).
bool LinesOfBlock(int b, int& linesI, int& linesJ) {
  if (b < 1 || b > NoBlocks || b >= MaxBlockRecords) return false;
  const BlockRecord& r = Blocks[b];
  if (r.ILast < 2 || r.JLast - r.JFirst + 2 < 2) return false;
  linesI = r.ILast;
  linesJ = r.JLast - r.JFirst + 2;
  return true;
}

}  // namespace

Cgridline::Cgridline(QWidget* parent) : ExchangeDialog(132, "Grid size input", parent) {
  const int b = ViewModes.gridlineBlock;
  block = QString::number(b);
  // A block that exists (Resize) offers its own size, so OK with nothing
  // typed keeps it; a new one the numbers typed last.  After a refusal both
  // offer the numbers refused, to be mended.
  if (ViewModes.linesRefused || !LinesOfBlock(b, linesI, linesJ)) {
    if (ViewModes.typedLinesI >= 2 && ViewModes.typedLinesJ >= 2) {
      linesI = ViewModes.typedLinesI;
      linesJ = ViewModes.typedLinesJ;
    }
  }

  using K = FieldKind;
  SetFields({
      {1003, "Block number:", K::Static, &block},
      {1000, "Lines in I-direction", K::Integer, &linesI, FieldRange{2, 10000}},
      {1001, "Lines in J-direction", K::Integer, &linesJ, FieldRange{2, 10000}},
  });
}

}  // namespace telvo
