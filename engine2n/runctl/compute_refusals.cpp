#include "runctl/compute_refusals.h"

#include <cstring>

#include "model/alloc.h"
#include "model/cell_list_state.h"
#include "model/model.h"

namespace telvo {

namespace {

// The letters whose routines compute on the cells or write them: on an empty
// cell list they would report a flow of nothing as converged, end with an
// internal code, or write an empty grid or result over the user's file.
bool NeedsCells(char letter) { return letter != '\0' && std::strchr("WSCNIHMEF", letter) != nullptr; }
// The computations also run over the blocks' cell ranges: a grid file of cells
// without a block would leave every equation without a residual.
bool NeedsBlocks(char letter) { return letter != '\0' && std::strchr("WSCNI", letter) != nullptr; }

std::string NoCellsRefusal(char letter) {
  const std::string name(1, letter);
  if (!GridMade()) return "No grid: give letter U or Y before " + name;
  const std::string cause = NoCellsCause();
  return "No cells in the grid before " + name + (cause.empty() ? "" : ": " + cause);
}

}  // namespace

std::string ComputeRefusal(char letter) {
  if (NeedsCells(letter) && (!CellListArraysReady() || NoCells < 1)) return NoCellsRefusal(letter);
  if (NeedsBlocks(letter) && NoBlocks < 1)
    return std::string("No block in the grid before ") + letter + ": unstruc gives none";
  return "";
}

}  // namespace telvo
