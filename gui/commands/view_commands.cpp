// The document's commands that choose what the view shows: the view type,
// the variable letter, the level or profile line, the sediment size, bed
// layer and block, the geodata interval, the roughness brush and the display
// toggles.  Each row of the table below is one command id with its effect;
// the variable letters come from their own table (variable_letters.h).
//
// The handlers change view state, `CurrentBlock` and the blocks' `Visible`
// flags only, so none of them waits for or is refused by a running
// computation.  A command that is refused does nothing, not even a redraw;
// a variable command then says why in the status line, and a variable or
// view command that leaves the view unable to show the variable says that.
#include <algorithm>

#include "gui/commands/redraw.h"
#include "gui/commands/variable_letters.h"
#include "gui/plots/shown_variable.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

enum class Effect {
  Switch,              // ViewType = value; ProfileDirection = second unless -1
  Update,              // redraw only
  Set,                 // *field = value
  SetQuietly,          // *field = value, no redraw
  SedimentSizeAtMost,  // ViewSedimentSize = value, at most NoSizes
  BedLayerBelowTop,    // ViewBedLayer = NoBedLayers - 1 - value, at least 0
  BedLayerDown,
  BedLayerUp,
  SelectBlock,   // CurrentBlock = value, only a block that exists
  Step,          // F12 (value 1) and F11 (value -1)
  Toggle,        // *field 1 when it is 0, else 0
  ToggleBack,    // *field 0 when it is 1, else 1
  Cycle,         // *field + 1, and 0 above value
  NestedBlocks,  // NestedBlockView cycles 0, 1, 2; the blocks shown follow
};

struct ViewCommandRow {
  int id;
  Effect effect;
  int value = 0;
  int* field = nullptr;
  int second = 0;
};

constexpr ViewCommandRow Switch(int id, int viewType, int direction = -1) {
  return {id, Effect::Switch, viewType, nullptr, direction};
}

constexpr ViewCommandRow kViewCommands[] = {
    // View switches.
    Switch(32851, ViewText),
    Switch(32771, ViewMap),
    Switch(32772, ViewProfile, 0),
    Switch(32833, ViewProfile, 1),
    Switch(32937, ViewContourProfile, 0),
    Switch(32938, ViewContourProfile, 1),
    Switch(32773, ViewGridEditor),
    Switch(32834, ViewDischargeEditor),
    {32852, Effect::Update},
    // Sediment size: "Sum", "1", then "2" to "10" held to the sizes there are.
    {32927, Effect::Set, 0, &ViewSedimentSize},
    {32874, Effect::Set, 1, &ViewSedimentSize},
    {32875, Effect::SedimentSizeAtMost, 2}, {32876, Effect::SedimentSizeAtMost, 3},
    {32877, Effect::SedimentSizeAtMost, 4}, {32878, Effect::SedimentSizeAtMost, 5},
    {32879, Effect::SedimentSizeAtMost, 6}, {32880, Effect::SedimentSizeAtMost, 7},
    {32881, Effect::SedimentSizeAtMost, 8}, {32882, Effect::SedimentSizeAtMost, 9},
    {32883, Effect::SedimentSizeAtMost, 10},
    // Bed layer number: "Top", "Top-1" to "Top-3", "Lowest", "One down", "One up".
    {33045, Effect::BedLayerBelowTop, 0}, {33046, Effect::BedLayerBelowTop, 1},
    {33047, Effect::BedLayerBelowTop, 2}, {33048, Effect::BedLayerBelowTop, 3},
    {33063, Effect::Set, 0, &ViewBedLayer},
    {33049, Effect::BedLayerDown},
    {33050, Effect::BedLayerUp},
    // Geodata point interval.
    {32997, Effect::Set, 1, &ViewModes.geoInterval}, {32998, Effect::Set, 10, &ViewModes.geoInterval},
    {32999, Effect::Set, 100, &ViewModes.geoInterval}, {33000, Effect::Set, 1000, &ViewModes.geoInterval},
    {33001, Effect::Set, 10000, &ViewModes.geoInterval}, {33002, Effect::Set, 100000, &ViewModes.geoInterval},
    {33003, Effect::Set, 1000000, &ViewModes.geoInterval},
    // Roughness brush: the half-width of the painted square; "225 cells"
    // paints 13 x 13 columns.  The brush shows in nothing, so no redraw.
    {33065, Effect::SetQuietly, 1, &ViewModes.brushSize}, {33066, Effect::SetQuietly, 2, &ViewModes.brushSize},
    {33067, Effect::SetQuietly, 3, &ViewModes.brushSize}, {33068, Effect::SetQuietly, 4, &ViewModes.brushSize},
    {33069, Effect::SetQuietly, 5, &ViewModes.brushSize}, {33070, Effect::SetQuietly, 7, &ViewModes.brushSize},
    // Select block: "All", then "1" to "9" ("10" has no handler).
    {32888, Effect::Set, 0, &CurrentBlock},
    {32889, Effect::SelectBlock, 1}, {32890, Effect::SelectBlock, 2}, {32891, Effect::SelectBlock, 3},
    {32892, Effect::SelectBlock, 4}, {32893, Effect::SelectBlock, 5}, {32894, Effect::SelectBlock, 6},
    {32895, Effect::SelectBlock, 7}, {32896, Effect::SelectBlock, 8}, {32897, Effect::SelectBlock, 9},
    // Increase by 1 (F12), Decrease by 1 (F11).
    {32922, Effect::Step, 1},
    {32923, Effect::Step, -1},
    // Display toggles.
    {33071, Effect::Toggle, 0, &ContourMode},
    {32986, Effect::Toggle, 0, &ViewModes.logContours},
    {32994, Effect::ToggleBack, 0, &ViewModes.showOldInflow},
    {32985, Effect::Cycle, 3, &ViewModes.legendMode},
    {32984, Effect::NestedBlocks},
};

// What F11 and F12 move in the current view.
enum class StepTarget { BedLayer, Level, ProfileLine, Nothing };

StepTarget ChooseStepTarget() {
  if (ViewType == ViewMap)
    // The bed-layer letters show one layer at every level.
    return ViewVariable == 'L' || ViewVariable == 'N' || ViewVariable == 'a' ? StepTarget::BedLayer
                                                                              : StepTarget::Level;
  return IsProfileView(ViewType) ? StepTarget::ProfileLine : StepTarget::Nothing;
}

// The neighbouring profile line: the neighbour of `ProfileCell` across the
// line, or the cell itself at the last line.  A cell that is not one of the
// list (an empty list, a "P 3" cell beyond the grid) stays as it is rather
// than being looked up outside the arrays.
int NeighbourLine(int step) {
  const int cell = ProfileCell;
  if (!EngineReady() || cell < 1 || cell > NoCells || cell >= Ccelln.size()) return cell;
  const Array1<int>& across = ProfileDirection == 0 ? (step > 0 ? Ccelln : Ccells) : (step > 0 ? Ccelle : Ccellw);
  const int next = across[cell];
  return next != 0 ? next : cell;
}

void Step(int step) {
  switch (ChooseStepTarget()) {
    case StepTarget::BedLayer:
      if (step > 0 && ViewBedLayer < NoBedLayers - 1) ++ViewBedLayer;
      if (step < 0 && ViewBedLayer > 0) --ViewBedLayer;
      return;
    case StepTarget::Level:
      // A "P 3" level of nk + 1 (the water level) stays until F11 lowers it.
      if (step > 0 && ViewLevel < NoGridLinesK) ++ViewLevel;
      if (step < 0 && ViewLevel > 1) --ViewLevel;
      return;
    case StepTarget::ProfileLine:
      ProfileCell = NeighbourLine(step);
      return;
    case StepTarget::Nothing:
      return;
  }
}

// Hydrostatic blocks and multi-level copies are never shown; of the others
// the new NestedBlockView shows all (0), the nested ones (1) or the main ones (2).
void ShowNestedBlocks() {
  const int last = std::min(NoBlocks, MaxBlockRecords - 1);
  for (int b = 1; b <= last; ++b) {
    BlockRecord& block = Blocks[b];
    if (block.Type != 0 || block.GridLevel != 0)
      block.Visible = 0;
    else if (NestedBlockView == 1)
      block.Visible = block.NestLevel > 0 ? 1 : 0;
    else if (NestedBlockView == 2)
      block.Visible = block.NestLevel == 0 ? 1 : 0;
    else
      block.Visible = 1;
  }
}

// The status line says why the view cannot show the letter chosen, if it
// cannot: an empty picture is not left without a word.
void SayWhyNotShown() {
  const std::string reason = WhyNotShown(ViewType, CurrentVariableName());
  if (!reason.empty()) SetMessageText("%s", reason.c_str());
}

void RunViewCommand(const ViewCommandRow& row) {
  switch (row.effect) {
    case Effect::Switch:
      // The Text view reads no array; the others wait for the cell list.
      if (row.value != ViewText && !EngineReady()) return;
      ViewType = row.value;
      if (row.second >= 0) ProfileDirection = row.second;
      SayWhyNotShown();
      break;
    case Effect::Update:
      break;
    case Effect::Set:
      *row.field = row.value;
      break;
    case Effect::SetQuietly:
      // The roughness brush: the next paint says what it painted.
      *row.field = row.value;
      SetMessageText("Roughness brush: %d x %d columns a press in the RoughnessEditor", 2 * row.value - 1,
                     2 * row.value - 1);
      return;
    case Effect::SedimentSizeAtMost:
      ViewSedimentSize = std::min(row.value, NoSizes);
      break;
    case Effect::BedLayerBelowTop:
      ViewBedLayer = std::max(NoBedLayers - 1 - row.value, 0);
      break;
    case Effect::BedLayerDown:
      ViewBedLayer = std::max(ViewBedLayer - 1, 0);
      break;
    case Effect::BedLayerUp:
      // Without bed layers the bound is negative: held at 0, since the
      // plots index the layers with it.
      ViewBedLayer = std::max(std::min(ViewBedLayer + 1, NoBedLayers - 1), 0);
      break;
    case Effect::SelectBlock:
      // A block that does not exist would leave the editors an empty record.
      if (row.value > NoBlocks) {
        SetMessageText("No block %d to select: the grid has %d; the selection stays", row.value, NoBlocks);
        return;
      }
      CurrentBlock = row.value;
      break;
    case Effect::Step:
      Step(row.value);
      break;
    case Effect::Toggle:
      *row.field = *row.field == 0 ? 1 : 0;
      break;
    case Effect::ToggleBack:
      *row.field = *row.field == 1 ? 0 : 1;
      break;
    case Effect::Cycle:
      *row.field = *row.field + 1 > row.value ? 0 : *row.field + 1;
      break;
    case Effect::NestedBlocks:
      NestedBlockView = NestedBlockView == 0 || NestedBlockView == 1 ? NestedBlockView + 1 : 0;
      ShowNestedBlocks();
      break;
  }
  Redraw();
}

void RunVariableCommand(const VariableLetterRow& row) {
  if (!LetterConditionHolds(row.condition)) {
    // Nothing changes, but the status line says why.
    if (const std::string reason = WhyRefused(row); !reason.empty()) SetMessageText("%s", reason.c_str());
    // The debug letter redraws even when it cannot be shown.
    if (row.condition == LetterCondition::DebugCells) Redraw();
    return;
  }
  ViewVariable = row.letter;
  switch (row.also) {
    case LetterAlso::None:
      break;
    case LetterAlso::WqComponent:
      ViewWqComponent = (int)row.value;
      break;
    case LetterAlso::SieveFraction:
      SieveFraction = ViewSieveFraction = row.value;
      break;
    case LetterAlso::StressComponent:
      ViewStressComponent = (int)row.value;
      break;
  }
  SayWhyNotShown();
  Redraw();
}

bool RegisterViewCommands() {
  for (const ViewCommandRow& row : kViewCommands)
    Router().Add(CommandMap::Document, row.id, {[&row] { RunViewCommand(row); }, nullptr});
  for (const VariableLetterRow& row : VariableLetterTable())
    Router().Add(CommandMap::Document, row.id, {[&row] { RunVariableCommand(row); }, nullptr});
  return true;
}

const bool kViewCommandsRegistered = RegisterViewCommands();

}  // namespace

}  // namespace telvo
