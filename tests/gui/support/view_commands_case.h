// Test support for the view, variable, selection, zoom and pan commands, on
// the channel whose initial run only reads the grid file (PrepareChannel,
// gui_child.h): the view state as named values, and running command ids
// through the router while the redraws they ask for are counted (not the
// paints: the window system may add its own, e.g. when a dialog goes).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo::test {

// The view state, `CurrentBlock` and the blocks' `Visible` flags by name.
// Plot write-backs (pixel scale, drawing size, vector base, caption buffer)
// are left out: the commands do not write them.
using ViewSnapshot = std::map<std::string, double>;
ViewSnapshot TakeViewSnapshot();
// The names whose values differ (relative 1e-12), with both values; empty
// when none.
std::string SnapshotDifferences(const ViewSnapshot& got, const ViewSnapshot& want);

// The view state, `CurrentBlock`, the blocks and the engine values that the
// commands' conditions read (counts, settings, flags, the tested
// allocations), kept so that every row of a table starts from one state.
struct SavedCommandState {
  SavedCommandState();
  // Puts everything back; a tested array that was empty when saved is given
  // back.
  void Restore() const;

  int viewType, viewLevel, profileCell, profileDirection, sedimentSize, bedLayer, wqComponent, stressComponent;
  char viewVariable;
  double sieveFraction, viewSieveFraction, vectorScale;
  int nestedBlockView, contourMode, currentBlock;
  ViewStateRecord state;
  ViewModesRecord modes;
  int noSizes, noBedLayers, noBlocks, keepResiduals, vegetationMode, stressFlag;
  int initDone, readBusy, gridBuildBusy;
  std::vector<BlockRecord> blocks;
  bool hadStress, hadSolidFraction, hadDebugCells;
};

// In the desktop child: takes the plots of every view type but Text out of
// the drawing (they write back to the view state; the commands are tested
// apart from them), waits until the window is exposed and the status refresh
// of the initial run has stopped.
void PrepareCommandTests();

// True when the command asked for a redraw of the view while it ran.
bool Redraws(int id);
// Runs the ids through the router in turn; how many of them asked for a
// redraw.
int RunCounted(const std::vector<int>& ids);

// One row of a command table: the state set up before, the ids run, what
// they change (null: nothing) and whether each redraws.
struct CommandCase {
  const char* name;
  std::function<void()> before;
  std::vector<int> ids;
  std::function<void(ViewSnapshot&)> change;
  bool repaint;
};

// A row's change: the named values become these.
std::function<void(ViewSnapshot&)> Gives(const std::map<std::string, double>& values);
// A row's state before: the view type, the letter unless 0, then `more`.
std::function<void()> In(int viewType, char letter = 0, const std::function<void()>& more = nullptr);

// Runs the rows in turn, each after `reset`, reporting every row whose
// result differs with its name.
void RunCommandCases(const std::vector<CommandCase>& cases, const std::function<void()>& reset);

}  // namespace telvo::test
