/*
 * Checks commands against tables of expected effects on the program's global view state. That
 * state is flattened into a map from name to number, so a row's expectation is the map taken
 * before its commands with a few entries overwritten. Each row starts from a reset, applies its
 * own set-up, runs its ids through the router, and then has its new map and its count of redrawing
 * commands compared with the expected ones. Saving and restoring the globals is separate, for the
 * caller's reset to use. The plots have to be taken out first, since they write to the same state.
 */
#include "support/view_commands_case.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/router.h"
#include "gui/view/plot_dispatch.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/gui_child.h"

namespace telvo::test {

// Flags, counts and the variable letter are widened to double, so one comparison serves them all.
// A field missing here goes unnoticed when a command changes it.
ViewSnapshot TakeViewSnapshot() {
  const ViewStateRecord& s = ViewState;
  const ViewModesRecord& m = ViewModes;
  ViewSnapshot v = {
      {"ViewType", ViewType},
      {"ViewVariable", ViewVariable},
      {"ViewLevel", ViewLevel},
      {"ProfileCell", ProfileCell},
      {"ProfileDirection", ProfileDirection},
      {"ViewSedimentSize", ViewSedimentSize},
      {"ViewBedLayer", ViewBedLayer},
      {"ViewWqComponent", ViewWqComponent},
      {"ViewStressComponent", ViewStressComponent},
      {"SieveFraction", SieveFraction},
      {"ViewSieveFraction", ViewSieveFraction},
      {"VectorScale", VectorScale},
      {"NestedBlockView", NestedBlockView},
      {"ContourMode", ContourMode},
      {"CurrentBlock", CurrentBlock},
      {"logContours", m.logContours},
      {"legendMode", m.legendMode},
      {"showOldInflow", m.showOldInflow},
      {"brushSize", m.brushSize},
      {"geoInterval", m.geoInterval},
      {"blackLines", m.blackLines},
      {"mapZoom", s.mapZoom},
      {"mapOffsetX", s.mapOffsetX},
      {"mapOffsetY", s.mapOffsetY},
      {"profileScaleH", s.profileScaleH},
      {"profileScaleV", s.profileScaleV},
      {"profileOffsetX", s.profileOffsetX},
      {"profileOffsetY", s.profileOffsetY},
      {"gridEdZoom", s.gridEdZoom},
      {"gridEdOffsetX", s.gridEdOffsetX},
      {"gridEdOffsetY", s.gridEdOffsetY},
      {"dischargeEdZoom", s.dischargeEdZoom},
      {"dischargeEdOffsetX", s.dischargeEdOffsetX},
      {"dischargeEdOffsetY", s.dischargeEdOffsetY},
      {"roughnessEdZoom", s.roughnessEdZoom},
      {"roughnessEdOffsetX", s.roughnessEdOffsetX},
      {"roughnessEdOffsetY", s.roughnessEdOffsetY},
  };
  // One entry per profile variable, named by its letter, so a row can expect a change in a single
  // scale.
  for (int k = 0; k < NoProfileVars; ++k)
    v[std::string("profileVarScale.") + ProfileVarLetters[k]] = s.profileVarScale[k];
  // Blocks count from 1. The second bound keeps the index inside the table if NoBlocks exceeds it.
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) v["Visible." + std::to_string(b)] = Blocks[b].Visible;
  return v;
}

// Walks the union of both maps' names, so an entry present on one side only is reported too.
std::string SnapshotDifferences(const ViewSnapshot& got, const ViewSnapshot& want) {
  std::string out;
  auto value = [](const ViewSnapshot& s, const std::string& name) {
    auto it = s.find(name);
    // NaN stands for a missing name: the tolerance test below is false for NaN, so the name is
    // listed as a difference.
    return it == s.end() ? NAN : it->second;
  };
  std::map<std::string, int> names;
  for (const auto& [name, x] : got) names[name];
  for (const auto& [name, x] : want) names[name];
  for (const auto& [name, unused] : names) {
    const double a = value(got, name), b = value(want, name);
    // The tolerance is relative above 1 and absolute below: 5e-10 for an expected 500, 1e-12 for
    // an expected 0.001.
    if (std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b))) continue;
    char line[160];
    std::snprintf(line, sizeof line, " %s = %.15g, expected %.15g;", name.c_str(), a, b);
    out += line;
  }
  return out;
}

// The three arrays are recorded only as allocated or not; their contents are not saved.
SavedCommandState::SavedCommandState()
    : viewType(ViewType),
      viewLevel(ViewLevel),
      profileCell(ProfileCell),
      profileDirection(ProfileDirection),
      sedimentSize(ViewSedimentSize),
      bedLayer(ViewBedLayer),
      wqComponent(ViewWqComponent),
      stressComponent(ViewStressComponent),
      viewVariable(ViewVariable),
      sieveFraction(SieveFraction),
      viewSieveFraction(ViewSieveFraction),
      vectorScale(VectorScale),
      nestedBlockView(NestedBlockView),
      contourMode(ContourMode),
      currentBlock(CurrentBlock),
      state(ViewState),
      modes(ViewModes),
      noSizes(NoSizes),
      noBedLayers(NoBedLayers),
      noBlocks(NoBlocks),
      keepResiduals(KeepResiduals),
      vegetationMode(VegetationMode),
      stressFlag(StressFlag),
      initDone(InitDoneFlag),
      readBusy(ReadBusyFlag),
      gridBuildBusy(GridBuildBusy),
      blocks(std::begin(Blocks), std::end(Blocks)),
      hadStress(!CStress.empty()),
      hadSolidFraction(!BSolidFraction.empty()),
      hadDebugCells(!Ctrekant.empty()) {}

void SavedCommandState::Restore() const {
  ViewType = viewType;
  ViewLevel = viewLevel;
  ProfileCell = profileCell;
  ProfileDirection = profileDirection;
  ViewSedimentSize = sedimentSize;
  ViewBedLayer = bedLayer;
  ViewWqComponent = wqComponent;
  ViewStressComponent = stressComponent;
  ViewVariable = viewVariable;
  SieveFraction = sieveFraction;
  ViewSieveFraction = viewSieveFraction;
  VectorScale = vectorScale;
  NestedBlockView = nestedBlockView;
  ContourMode = contourMode;
  CurrentBlock = currentBlock;
  ViewState = state;
  ViewModes = modes;
  NoSizes = noSizes;
  NoBedLayers = noBedLayers;
  NoBlocks = noBlocks;
  KeepResiduals = keepResiduals;
  VegetationMode = vegetationMode;
  StressFlag = stressFlag;
  InitDoneFlag = initDone;
  ReadBusyFlag = readBusy;
  GridBuildBusy = gridBuildBusy;
  // Copies the whole table, not just the first NoBlocks records, so changes beyond the count are
  // undone as well.
  std::copy(blocks.begin(), blocks.end(), Blocks);
  // An array that already existed at saving is left as it is, including values written since.
  if (!hadStress) CStress.release();
  if (!hadSolidFraction) BSolidFraction.release();
  if (!hadDebugCells) Ctrekant.release();
}

void PrepareCommandTests() {
  for (int type = 0; type < 10; ++type)
    if (type != ViewText) SetPlot(type, nullptr);
  CHILD_EXPECT(RepaintView());
  CHILD_EXPECT(WaitUntil([] { return !TheDesktop.document->Watching(); }, 60));
}

// Compares the document's request counter before and after, so a command asking twice still gives
// one true.
bool Redraws(int id) {
  const int before = TheDesktop.document->RedrawsAsked();
  if (!Router().Run(id)) ChildFail(__FILE__, __LINE__, "no handler ran for " + std::to_string(id));
  return TheDesktop.document->RedrawsAsked() > before;
}

int RunCounted(const std::vector<int>& ids) {
  int redrawn = 0;
  for (int id : ids) redrawn += Redraws(id);
  return redrawn;
}

// The closure holds its own copy of the map, so a temporary may be passed. A misspelt name adds a
// new entry to the expectation, which then shows up as a difference.
std::function<void(ViewSnapshot&)> Gives(const std::map<std::string, double>& values) {
  return [values](ViewSnapshot& s) {
    for (const auto& [name, value] : values) s[name] = value;
  };
}

// Captures by value, since the closure runs after the arguments are gone. An empty `more` is
// skipped.
std::function<void()> In(int viewType, char letter, const std::function<void()>& more) {
  return [=] {
    ViewType = viewType;
    if (letter) ViewVariable = letter;
    if (more) more();
  };
}

void RunCommandCases(const std::vector<CommandCase>& cases, const std::function<void()>& reset) {
  for (const CommandCase& c : cases) {
    reset();
    if (c.before) c.before();
    // Taken after the set-up and before the ids run, so the set-up's own effects count as
    // expected.
    ViewSnapshot want = TakeViewSnapshot();
    if (c.change) c.change(want);
    const int redrawn = RunCounted(c.ids);
    const std::string differences = SnapshotDifferences(TakeViewSnapshot(), want);
    // With repaint set, three ids must give three redrawing commands; without it, a single one
    // fails the row.
    const int wantRedrawn = c.repaint ? (int)c.ids.size() : 0;
    if (!differences.empty() || redrawn != wantRedrawn)
      ChildFail(__FILE__, __LINE__,
                std::string(c.name) + ":" + differences + " commands that redrew " + std::to_string(redrawn) +
                    ", expected " + std::to_string(wantRedrawn));
  }
}

}  // namespace telvo::test
