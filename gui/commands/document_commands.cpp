// The document's pause, generation, reading and block commands.  Each row of
// the table at the end is one command id with its handler and the condition
// that enables it.
//
// Pause, Go and the two geodata modes only write flags: they are never
// refused.  Every other command changes the grid, the blocks, the tables,
// the cell list or the fields: it is enabled while the shell's readiness
// holds, and holds the one-computation guard while it works, so that it
// runs beside no computation and none starts beside it.
#include "gui/commands/document_commands.h"

#include <QByteArray>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "files/grid_point_files.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "files/unstruc.h"
#include "grid/bed_levels.h"
#include "grid/block_generators.h"
#include "grid/horizontal_areas.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "gui/commands/command_guard.h"
#include "gui/commands/discharge_group.h"
#include "gui/commands/grid_levels_moved.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/cwarning.h"
#include "gui/shell/computed_results.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/boogie.h"
#include "model/grid_snapshot.h"
#include "model/model.h"
#include "model/pause.h"
#include "model/runstate.h"

namespace telvo {

bool GridPointInArrays(int i, int j) {
  return !GridX.empty() && i >= 0 && j >= 0 && i < GridX.dim(0) && j < GridX.dim(1);
}

bool RotateBlock(double delta) {
  const int b = CurrentBlock <= 0 ? 1 : CurrentBlock;
  // A block the selection named but that does not exist has no points.
  if (b > NoBlocks || b >= MaxBlockRecords) return false;
  const BlockRecord& r = Blocks[b];
  const int ic = r.ILast / 2 + 1, jc = r.JLast / 2 + 1;
  if (!GridPointInArrays(ic, jc) || !GridPointInArrays(r.IFirst - 1, r.JFirst - 1) ||
      !GridPointInArrays(r.ILast, r.JLast))
    return false;
  const double xc = GridX[ic][jc], yc = GridY[ic][jc];
  for (int i = r.IFirst - 1; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
      const double dx = GridX[i][j] - xc, dy = GridY[i][j] - yc;
      const double radius = std::sqrt(dx * dx + dy * dy);
      const double a = std::atan2(dy, dx) + delta;
      GridX[i][j] = xc + radius * std::cos(a);
      GridY[i][j] = yc + radius * std::sin(a);
    }
  return true;
}

namespace {

constexpr double kRotationStep = 0.087266463;  // 5 degrees

// The text that 3D Grid writes to `boogie` and shows for a failed build, or
// null when the status text that the build left is shown instead.
const char* Grid3DFailureText(int r, char* buffer, int size) {
  switch (r) {
    case -1:
      // The allocation wrote its own status text.
      return nullptr;
    case -2:
    case -47:
      // Refused, or a join that did not fit: the reason is in `boogie`.
      return " Error in grid generation, see boogie ";
    case -46:
      return "Error: increase nested elements on the F 65 data set\n";
    default:
      std::snprintf(buffer, size, "Error: too many elements %d, increase arrays on F 65 data set", -r);
      return buffer;
  }
}

void SetPause(int point) { RequestPause(point); }

// One inner or one outer loop: the Text view shows where the run stands.
void SetPauseAndRedraw(int point) {
  RequestPause(point);
  Redraw();
}

void OnGo() {
  RequestPause(0);
  SetMessageText(" Go ");
}

// A command that holds the guard while `work` runs; refused with the
// warning while a computation holds it.
template <class Work>
void Guarded(Work work) {
  CommandGuard guard;
  if (guard.Held()) work();
}

// A refused generator leaves its reason in the status text; one that
// worked says which block it generated.
void RunGenerator(int (*generator)(), const char* what) {
  Guarded([generator, what] {
    if (generator() == 0) SetMessageText("%s: block %d generated", what, CurrentBlock <= 0 ? 1 : CurrentBlock);
    Redraw();
  });
}

void OnBedLevels() {
  Guarded([] {
    if (!RunReader("geodata", InterpolateBedLevels)) return Redraw();
    // Only a bed level a metre or more from 0 at the corner point repaints
    // (cut toward zero without a conversion that could overflow).
    if (GridPointInArrays(2, 2) && std::trunc(GridZ[2][2][1]) != 0.0) Redraw();
  });
}

// A refused build leaves the cells, the flow on them and the view as they
// were: the copy taken before it is put back.  A cell the geometry cannot
// compute on (a block of no size, a column of no depth) would end the
// program at the next computation's start: such a list is refused too, while
// the edits are still there to mend.  Without the memory for the copy a
// list the build emptied, or one refused, stays empty, as the log says.
void PutBackOldCells(const GridSnapshot& before, bool kept, bool listChanged) {
  if (kept) {
    before.Restore();
  } else if (listChanged) {
    DropCellList();
    BoogieTryPrintf("3D Grid: the old cells could not be kept, memory is lacking for their copy\n");
  }
}

// The flow and the concentrations are values of the cells: a new cell list
// leaves them numbered by cells that are no longer there.  The bed stays
// with the block grid the cells are built on.
const std::vector<Unsaved> kCellResults = {Unsaved::Flow, Unsaved::Concentrations};

void OnGrid3D() {
  if (!AskBeforeDropping(kCellResults,
                         "3D Grid builds a new cell list: these results on the cells, which are not written to a "
                         "file, are lost with the old one:",
                         "Build it all the same?", "Build"))
    return;
  const std::uint64_t cellsBefore = CellListDigest();
  Guarded([cellsBefore] {
    GridSnapshot before;
    const bool kept = before.Take();
    const GridLevelsBefore levels;
    // The build says in `boogie` which levels of `koordina` its cell rule
    // replaced, as the initial run's build does.
    KoordinaBeforeBuild();
    const int r = Unstructure();
    if (r >= 0) {
      const std::string fault = CellGeometryRefusal();
      if (fault.empty()) {
        ComputeHorizontalAreas();
        ReportKoordinaReplaced();
        SetMessageText("3D Grid generated: %d cells in %d block%s%s", NoCells, NoBlocks, NoBlocks == 1 ? "" : "s",
                       levels.Moved().c_str());
        // The user let them go; the same cells keep them as they were.
        if (CellListDigest() != cellsBefore)
          for (Unsaved kind : kCellResults) DropResult(kind);
      } else {
        const std::string text = "3D Grid not generated: " + fault;
        BoogieTryPrintf("%s\n", text.c_str());
        PutBackOldCells(before, kept, true);
        ShowWarning(text.c_str());
      }
      Redraw();
      return;
    }
    // A refusal before the build (-2) or a failed allocation (-1) changed
    // nothing; a stop emptied the list.
    PutBackOldCells(before, kept, r != -1 && r != -2);
    char buffer[120];
    const char* text = Grid3DFailureText(r, buffer, sizeof buffer);
    if (text) {
      if (r != -2 && r != -47) BoogieTryPrintf("%s", text);
      ShowWarning(text);
    } else {
      ShowStatusWarning();
    }
    Redraw();
  });
}

// While a file is read the view does not draw from the arrays being
// replaced; the switch is released on every way out, a refusal taken back
// included.
struct ReadingBusy {
  ReadingBusy() { ReadBusyFlag = 1; }
  ~ReadingBusy() { ReadBusyFlag = 0; }
};

// A reader's refusal, fatal or returned (below 0), is told by
// RunReturningReader; the view redraws after every read.  What a read
// changes, whether it read or refused (the column maps it derives, a cell
// list it emptied), is the files' state and no edit of the user's: it is
// taken as the reference, and an earlier edit stays unsaved.
template <class Read>
void GuardedRead(const char* reader, const char* files, Read read) {
  Guarded([reader, files, read] {
    RunReturningReader(reader, files, read);
    TakeReferenceOfAll();
    Redraw();
  });
}

// "'compres' and 'fracres'": the files of Read compres/con2res that the case
// has and that the read takes.
std::string RestartFilesQuoted() {
  std::vector<std::string> names;
  if (NoWq > 0 && FileThere("compres")) names.push_back("compres");
  if (SedimentMode > 0 && FileThere("con2res")) names.push_back("con2res");
  if (FileThere("fracres")) names.push_back("fracres");
  std::string quoted;
  for (size_t k = 0; k < names.size(); ++k)
    quoted += (k == 0 ? "'" : k + 1 == names.size() ? " and '" : ", '") + names[k] + "'";
  return quoted;
}

void OnReadResult() {
  // A sediment case reads `bedres` first: the bed levels and the column
  // roughness it sets replace the user's edits of them too, and the bed a
  // computation left.
  const bool bed = SedimentMode != 0 && FileThere("bedres");
  const std::string result = std::string("'") + ResultReadName() + "'";
  const bool read = bed ? AskBeforeReplacing({Unsaved::Flow, Unsaved::Bed, Unsaved::Grid, Unsaved::Roughness},
                                             ("'bedres' and " + result).c_str())
                        : AskBeforeReplacing({Unsaved::Flow}, result.c_str());
  if (!read) return;
  GuardedRead("result", ResultFiles, [bed] {
    // `bedres` is read whole: its levels, cell list and column values are
    // the file's again, also where a refused read of these files had left
    // them (the grid and roughness a refused `result` left mixed).
    int r;
    {
      ReadingBusy busy;
      r = readres();
    }
    if (r >= 0) {
      MarkWritten(Unsaved::Flow);
      if (bed) {
        MarkWritten(Unsaved::Bed);
        ClearMixedLeftBy(ResultFiles);
      }
    }
    return r;
  });
}

// The grid file makes a new cell list and starts the flow on it afresh: the
// results on the old cells, and the bed levels, go.
void OnReadUnstruc() {
  if (!AskBeforeReplacing({Unsaved::Grid, Unsaved::DischargeGroups, Unsaved::Flow, Unsaved::Concentrations,
                           Unsaved::Bed},
                          "'unstruc'"))
    return;
  GuardedRead("unstruc", UnstrucFiles, [] {
    // A `bedrough` there is read whole: the roughness map it fills is the
    // file's again.
    const bool roughness = FileThere("bedrough");
    int r;
    {
      ReadingBusy busy;
      r = ReadUnstrucFile();
    }
    if (r >= 0) {
      MarkWritten(Unsaved::Grid);
      MarkWritten(Unsaved::DischargeGroups);
      for (Unsaved kind : {Unsaved::Flow, Unsaved::Concentrations, Unsaved::Bed}) DropResult(kind);
      // A paint of the user's stays unsaved: the column roughness keeps it.
      if (roughness) ClearMixedLeftBy(UnstrucFiles);
    }
    return r;
  });
}

// No mark to clear: the three files are checked whole before any is
// stored, so a refused read leaves nothing mixed.  The concentrations of a
// file read are the file's; `fracres` replaces only the fractions of the
// bed, whose levels stay as they were (and unsaved where they were).
void OnReadRestart() {
  std::vector<Unsaved> replaced;
  if (RestartReadReplacesUnsaved()) replaced.push_back(Unsaved::Concentrations);
  if (FileThere("fracres")) replaced.push_back(Unsaved::Bed);
  if (!AskBeforeReplacing(replaced, RestartFilesQuoted().c_str())) return;
  GuardedRead("compres", RestartFiles, [] {
    int r;
    {
      ReadingBusy busy;
      r = ReadCompresCon2res();
    }
    // A file that does not fit this run ends a run letter; here the reason
    // is in `boogie` and the program goes on.  A `fracres` line outside the
    // grid names itself in the status text.
    if (r < 0)
      ShowWarning(" Error reading compres/con2res, see boogie ");
    else if (r == 88)
      ShowStatusWarning();
    else
      MarkRestartFilesHeld();
    return 0;  // told above, in its own words
  });
}

void OnDeleteLastBlock() {
  Guarded([] {
    if (NoBlocks <= 0) {
      SetMessageText("No block to delete: nothing deleted");
      return;
    }
    // The record and its points stay: only the count drops.
    if (CurrentBlock == NoBlocks) CurrentBlock = 0;
    --NoBlocks;
    SetMessageText("Block %d deleted (its grid points stay in memory, a later block on them takes them); %d left",
                   NoBlocks + 1, NoBlocks);
  });
}

void OnRotate(double delta) {
  Guarded([delta] {
    const int b = CurrentBlock <= 0 ? 1 : CurrentBlock;
    if (!RotateBlock(delta)) {
      SetMessageText("No block %d to rotate: nothing turned (the grid has %d block%s)", b, NoBlocks,
                     NoBlocks == 1 ? "" : "s");
      return;
    }
    const BlockRecord& r = Blocks[b];
    SetMessageText("Block %d rotated by 5 degrees %s about grid point (%d,%d)", b,
                   delta > 0 ? "counter-clockwise" : "clockwise", r.ILast / 2 + 1, r.JLast / 2 + 1);
    Redraw();
  });
}

// The two geodata modes of the document: what a press in the GridEditor
// does now, or why it does nothing.
void SetGeodataMode(int mode) {
  EditMode = mode;
  const bool points = GeodataPointsHeld();
  const char* name = mode == 22 ? "Add 5 geodatapoints" : "View geodata point info";
  if (!points)
    SetMessageText("%s: no geodata points held, a press does nothing (View > Geodata points reads them)", name);
  else if (mode == 22)
    SetMessageText("%s: press the first end in the GridEditor, then the second; five points go between the two",
                   name);
  else
    SetMessageText("%s: a press in the GridEditor shows the level of the geodata point nearest to it", name);
  Redraw();
}

void OnGroup(int n) {
  Guarded([n] { ChooseDischargeGroup(n); });
}

CommandHandler Always(std::function<void()> run) { return {std::move(run), nullptr}; }
CommandHandler WhenReady(std::function<void()> run) { return {std::move(run), UpdateWhenEngineReady}; }

const bool kDocumentCommands = RegisterCommands(
    CommandMap::Document,
    {
        // Pause points, one inner and one outer loop, Go.
        {42966, Always([] { SetPause(1); })},
        {32969, Always([] { SetPause(2); })},
        {32970, Always([] { SetPause(3); })},
        {32971, Always([] { SetPause(4); })},
        {32974, Always([] { SetPause(5); })},
        {32975, Always([] { SetPause(6); })},
        {33022, Always([] { SetPauseAndRedraw(100); })},
        {33024, Always([] { SetPauseAndRedraw(101); })},
        {32973, Always(OnGo)},
        // Generators of the current block and the cell list.
        {32788, WhenReady([] { RunGenerator(GenerateBoundary, "Boundary"); })},
        {32789, WhenReady([] { RunGenerator(GenerateElliptic, "Elliptic"); })},
        {32790, WhenReady([] { RunGenerator(TransfiniteI, "TransfiniteI"); })},
        {32791, WhenReady([] { RunGenerator(TransfiniteJ, "TransfiniteJ"); })},
        {32944, WhenReady(OnBedLevels)},
        {32792, WhenReady(OnGrid3D)},
        // Reading.
        {32825, WhenReady(OnReadResult)},
        {32774, WhenReady(OnReadUnstruc)},
        {32827, WhenReady(OnReadRestart)},
        // Blocks.
        {33027, WhenReady(OnDeleteLastBlock)},
        {32990, WhenReady([] { OnRotate(kRotationStep); })},
        {32991, WhenReady([] { OnRotate(-kRotationStep); })},
        // Geodata modes.
        {33007, Always([] { SetGeodataMode(22); })},
        {33008, Always([] { SetGeodataMode(24); })},
        // Side discharge > Group no. 1 to 9.
        {32840, WhenReady([] { OnGroup(1); })},
        {32841, WhenReady([] { OnGroup(2); })},
        {32842, WhenReady([] { OnGroup(3); })},
        {32843, WhenReady([] { OnGroup(4); })},
        {32844, WhenReady([] { OnGroup(5); })},
        {32845, WhenReady([] { OnGroup(6); })},
        {32846, WhenReady([] { OnGroup(7); })},
        {32847, WhenReady([] { OnGroup(8); })},
        {32926, WhenReady([] { OnGroup(9); })},
    });

}  // namespace

}  // namespace telvo
