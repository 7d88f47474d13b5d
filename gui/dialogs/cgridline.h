// The size of a block (132, "Grid size input"): the block's number and its
// numbers of grid lines in I and J, 2 to 10000 each.  A new block is offered
// 6 and 4 at first, then the numbers typed last (in the view state); a block
// that exists (the Resize commands) its own numbers; after a sizing command
// refused the numbers typed, those.  Whether the block fits the grid is the
// sizing command's test.
#pragma once

#include "gui/dialogs/exchange_dialog.h"

namespace telvo {

class Cgridline : public ExchangeDialog {
  Q_OBJECT

 public:
  explicit Cgridline(QWidget* parent = nullptr);

  QString block;  // the view state's gridlineBlock
  int linesI = 6, linesJ = 4;
};

}  // namespace telvo
