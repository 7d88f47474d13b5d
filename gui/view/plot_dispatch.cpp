/*
 * Keeps one table from view type to drawing function, filled from fixed rows at first use, so that
 * a routine put in by SetPlot is what PlotOf returns and DrawCurrentPlot calls from then on.
 */
#include "gui/view/plot_dispatch.h"

#include <array>

#include "gui/plots/contour_profile_plot.h"
#include "gui/plots/discharge_editor_plot.h"
#include "gui/plots/grid_editor_plot.h"
#include "gui/plots/map_plot.h"
#include "gui/plots/profile_plot.h"
#include "gui/plots/roughness_editor_plot.h"
#include "gui/plots/text_view.h"
#include "gui/shell/readiness.h"
#include "gui/view/view_state.h"

namespace telvo {

namespace {

struct PlotRow {
  int viewType;
  PlotRoutine routine;
};
// One row per view type that has a plot.
constexpr PlotRow kPlotTable[] = {
    {ViewMap, DrawMap},
    {ViewProfile, DrawProfile},
    {ViewText, DrawTextView},
    {ViewGridEditor, DrawGridEditor},
    {ViewDischargeEditor, DrawDischargeEditor},
    {ViewContourProfile, DrawContourProfile},
    {ViewRoughnessEditor, DrawRoughnessEditor},
};

// The view type is itself the index, so this is one more than the highest, 9; entries 0, 6 and 8
// have no row and start null.
constexpr int kViewTypes = 10;

std::array<PlotRoutine, kViewTypes>& Plots() {
  static std::array<PlotRoutine, kViewTypes> plots = [] {
    std::array<PlotRoutine, kViewTypes> p{};
    for (const PlotRow& row : kPlotTable) p[row.viewType] = row.routine;
    return p;
  }();
  return plots;
}

}  // namespace

PlotRoutine PlotOf(int viewType) {
  return viewType >= 0 && viewType < kViewTypes ? Plots()[viewType] : nullptr;
}

PlotRoutine SetPlot(int viewType, PlotRoutine routine) {
  // A null result means either a type outside 0..9, where nothing is stored, or a type that had no
  // routine before.
  if (viewType < 0 || viewType >= kViewTypes) return nullptr;
  const PlotRoutine before = Plots()[viewType];
  Plots()[viewType] = routine;
  return before;
}

void DrawCurrentPlot(Painter& painter) {
  const PlotRoutine plot = PlotOf(ViewType);
  if (!plot) return;
  if (ViewType != ViewText && !EngineReady()) return;
  plot(painter);
}

}  // namespace telvo
