#include "runctl/compute_refusals.h"

#include <cstring>

#include "flow/water_solve_refusals.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "model/refusal.h"
#include "runctl/compute_threads.h"
#include "sediment/sediment_startup.h"

namespace telvo {

namespace {

// The letters whose routines compute on the cells or write them: on an empty
// cell list they would report a flow of nothing as converged, end with an
// internal code, or write an empty result over the user's file.
bool NeedsCells(char letter) { return letter != '\0' && std::strchr("WSCNIMEF", letter) != nullptr; }
// H writes the grid: it needs one, read or built, but a new case's grid file
// of blocks and groups without cells is written back as it was read (with
// the grid points that V may have set).  A build that made no cell has ended
// the letters already.
bool NeedsGrid(char letter) { return letter == 'H' || NeedsCells(letter); }
// The computations also run over the blocks' cell ranges: a grid file of cells
// without a block would leave every equation without a residual.
bool NeedsBlocks(char letter) { return letter != '\0' && std::strchr("WSCNI", letter) != nullptr; }

// Without a constituent the water quality has nothing to compute: it would
// end at once and look like a computation done.
constexpr const char* kNoConstituents =
    "No water-quality constituents before C: give their number on the F 50 data set";

}  // namespace

std::string ComputeRefusal(char letter) {
  if (!NeedsGrid(letter)) return "";
  const std::string name(1, letter);
  if (!GridMade() || !CellListArraysReady()) return "No grid: give letter U or Y before " + name;
  if (NeedsCells(letter) && NoCells < 1) {
    const std::string cause = NoCellsCause();
    return "No cells in the grid before " + name + (cause.empty() ? "" : ": " + cause);
  }
  if (NeedsBlocks(letter) && NoBlocks < 1) return "No block in the grid before " + name + ": unstruc gives none";
  if (letter == 'C' && NoWq < 1) return kNoConstituents;
  return "";
}

SettingsRefusal LetterSettingsRefusal(char letter) {
  switch (letter) {
    case 'W': {
      // The sediment run computes the flow itself.
      if (SedimentMode != 0)
        return {-5,
                "Error in control file. The F 37 data set should not be used\n"
                "when computing only water flow (F 2 W)\n\n"};
      // The drivers that refuse a steady run with the flux-based levels; the
      // depth-averaged ones refuse only what their grid lacks.
      const FlowDriver d = LetterWDriverChoice();
      if (d == FlowDriver::WaterSolve || d == FlowDriver::WaterSolveFast)
        if (std::string why = SteadyFluxLevelsRefusal(); !why.empty()) return {1, why, false};
      return {};
    }
    case 'S':
      // The start-up's checks of the settings alone; its others (the bed
      // arrays, the block of "F 188") need the grid the letters read.
      if (TimeStep < 1e-8 || NoSizes >= 20 || SedimentMode == 0) {
        const SedimentStartRefusal r = SedimentSettingsRefusal();
        return {r.code, r.text};
      }
      return {};
    case 'C':
      if (NoWq < 1) return {1, kNoConstituents, false};
      return {};
    default:
      return {};
  }
}

bool RefuseLettersBySettings() {
  for (int pos = 0; pos < 10 && RunChoice[pos] != 'X'; ++pos) {
    const SettingsRefusal r = LetterSettingsRefusal(RunChoice[pos]);
    if (r.code == 0) continue;
    if (r.stop) FatalStop(r.code, "%s", r.text.c_str());
    Refuse("%s", r.text.c_str());
    return false;
  }
  return true;
}

}  // namespace telvo
