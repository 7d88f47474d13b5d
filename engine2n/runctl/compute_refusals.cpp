#include "runctl/compute_refusals.h"

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "control/run_letter_notes.h"
#include "discret/group_discharge.h"
#include "files/fracres.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "files/vegdata.h"
#include "files/wlinit.h"
#include "flow/column_walk.h"
#include "flow/initialize_flow.h"
#include "flow/surface_calls.h"
#include "flow/water_solve.h"
#include "flow/water_solve_fast.h"
#include "flow/water_solve_refusals.h"
#include "grid/bed_levels.h"
#include "grid/interpolate_variables.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/cell_list_state.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/runstate.h"
#include "runctl/compute_threads.h"
#include "runctl/letter_outputs.h"
#include "runctl/letter_table.h"
#include "sediment/sediment_flow_step.h"
#include "sediment/sediment_ranges.h"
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

// A refusal made ahead of the letter at place `pos` names the note that gave
// the letter, after the text's last line: "... F 33 data set; letter S of F 2
// on line 5 is taken from 'STEADY'\n\n".
std::string WithNote(const std::string& text, int pos) {
  const std::string note = RunLetterFromNote(pos);
  if (note.empty()) return text;
  const size_t end = text.find_last_not_of(" \n");
  const size_t cut = end == std::string::npos ? 0 : end + 1;
  return text.substr(0, cut) + "; " + note + text.substr(cut);
}

// A refusal of a letter, made as the letter makes it.
struct LetterRefusal {
  enum class Kind {
    None,
    Stop,     // the process ends with `code`, `text` in `boogie`
    Letters,  // the letters end, `text` the reason (status text and `boogie`)
    Fill,     // the letters end, `text` in `boogie`, `status` the status text
    Flow,     // a computation that fails: as Fill, and `ErrorFlag` 1
    Told,     // the letters end; the reader has said why
    StopTold,  // the process ends with `code`; the reader has said why
  };
  Kind kind = Kind::None;
  int code = 0;
  std::string text, status;
};

LetterRefusal Stop(int code, const std::string& text) { return {LetterRefusal::Kind::Stop, code, text, ""}; }
LetterRefusal Told() { return {LetterRefusal::Kind::Told, 1, "", ""}; }
LetterRefusal StopTold(int code) { return {LetterRefusal::Kind::StopTold, code, "", ""}; }
LetterRefusal FlowFails(const std::string& line, const std::string& status) {
  return {LetterRefusal::Kind::Flow, 1, line, status};
}

// The group discharges of a steady flow: `timei` is not read in one.
double SteadyGroupDischarge(int g) { return DischargeGroups[g].Discharge; }

// The reference cells that the flow start (InitializeFlow) looks for.
LetterRefusal ReferenceCells() {
  const std::string why = ReferenceColumnRefusal();
  return why.empty() ? LetterRefusal() : Stop(-1, why);
}

// The start of the flow drivers, in their order: the groups without a face
// (every driver, as the entries make it), the balance of the groups, the bed
// columns the start numbers, the depth-averaged block, the reference cells.
// A transient flow takes the groups' discharges as `timei` gives them, read
// ahead before this (TimeiAhead).  The multi-level driver builds its levels
// first and is left to itself after the groups.
LetterRefusal FlowStartRefusal(FlowDriver d) {
  if (d == FlowDriver::None) return {};
  if (const std::string why = GroupsWithoutFacesRefusal(DriverDischargeRule(d)); !why.empty()) return FlowFails(why, why);
  const bool steady = !(TimeStep > 1e-8);
  switch (d) {
    case FlowDriver::WaterSolve:
    case FlowDriver::WaterSolveFast: {
      double (*discharge)(int) = steady                          ? SteadyGroupDischarge
                                 : d == FlowDriver::WaterSolve ? CurrentGroupDischarge
                                                                 : FastGroupDischarge;
      if (const std::string why = UnbalancedGroupsRefusal(discharge); !why.empty()) return FlowFails(why, why);
      const bool numbers = d == FlowDriver::WaterSolve ? WaterSolveNumbersColumns() : WaterSolveFastNumbersColumns();
      if (numbers)
        if (const std::string why = BedColumnsRefusal(); !why.empty()) return Stop(-2, why);
      return ReferenceCells();
    }
    case FlowDriver::WaterSolveMB:
    case FlowDriver::WaterSolveMB2D:
      if (const std::string why = DepthAveragedBlockRefusal(); !why.empty())
        return FlowFails(why, kNoDepthAveragedBlock);
      return ReferenceCells();
    default:
      return {};
  }
}

// The flow of a sediment run's first step, when a pass has a block to
// compute on (a run of no step starts the flow too): the depth-averaged
// block and the reference cells (its groups may follow `timei`, and its
// start numbers no columns).
LetterRefusal SedimentFlowRefusal() {
  if (!AnyPassSelectsBlock()) return {};
  switch (ChooseSedimentFlow()) {
    case SedimentFlow::WaterSolveMB:
    case SedimentFlow::WaterSolveMB2D:
    case SedimentFlow::MB2DThenWaterSolve:
      return FlowStartRefusal(FlowDriver::WaterSolveMB);
    case SedimentFlow::WaterSolve:
    case SedimentFlow::WaterSolveFast:
      return ReferenceCells();
    default:
      return {};
  }
}

// `timei` read ahead for a transient computation, as the letter's *timei
// first* reads it (the letter reads it again), once a run: the groups'
// discharges, a sediment inflow given in `timei` and on M data sets, and the
// file's own refusals are then known before the first letter that writes.
// A file the reader refuses ends the letters here as it would there.
LetterRefusal TimeiAhead() {
  static int readInRun = -1;
  if (readInRun == RunNumber || !(TimeStep > 1e-8)) return {};
  readInRun = RunNumber;
  const std::string status = GetMessageText();
  // The desktop's own reading of the file, where it has one.
  int (*read)() = TimeiFirstRoutine ? TimeiFirstRoutine : TimeiFirst;
  if (read() > 0) return Told();
  SetMessageText("%s", status.c_str());
  return {};
}

// `vegdata` checked ahead, once a run, for a computation whose flow reads it
// in its first inner iteration (WaterSolve's sources, directly or under the
// multi-level driver or a sediment step): its refusals depend on the file
// and the settings alone.  A driver that does not read it, or a run without
// an iteration, leaves the file as it is, as the letter does.
LetterRefusal VegdataAhead(bool flowReadsIt) {
  static int checkedInRun = -1;
  if (!flowReadsIt || InnerIterMax < 1 || checkedInRun == RunNumber) return {};
  if (VegetationMode < 1 || VegdataRead != 0 || Bveg.empty() || Cporosity.empty() || Ccolumn.empty()) return {};
  checkedInRun = RunNumber;
  CheckVegdata();
  return {};
}

bool WaterSolveReadsVegdata(FlowDriver d) {
  return (d == FlowDriver::WaterSolve && iterGlobalMax >= 1) || d == FlowDriver::WaterSolveMultiLevel;
}

bool SedimentFlowReadsVegdata() {
  if (iterGlobalMax < 1 || !AnyPassSelectsBlock()) return false;
  const SedimentFlow f = ChooseSedimentFlow();
  return f == SedimentFlow::WaterSolve || f == SedimentFlow::WaterSolveMultiLevel ||
         f == SedimentFlow::MB2DThenWaterSolve;
}

// True when `letter` runs in pass `pass`: it has an action, and U runs in
// the first pass only.
bool RunsInPass(char letter, int pass) {
  if (letter < 'C' || letter > 'Y' || !LetterTable[(int)letter].action) return false;
  return !(LetterTable[(int)letter].firstPassOnly && pass > 1);
}

// What the letters judged earlier in a stretch change before a later one of
// it runs, as far as the later judgements look at it: the files they write
// (LetterMayWrite) and the bed layers that O (`fracres`) and R (`bedres`)
// store, which the sediment start-up judges.
struct Stretch {
  int pass = 1;
  int from = 0;  // the place of the letter before which the stretch is judged
  // The layers stored, per layer and bed column over those the arrays
  // hold; NaN where a column keeps its own.
  std::vector<double> layers;
  bool fracresPending = false;  // an O of the stretch stores `fracres`
  bool layersUnknown = false;   // a letter of the stretch stores layers its reader judges itself
  bool timeMoved = false;       // a transient computation of the stretch moves the clock on
};

// The thickness a letter of the stretch stores for bed layer `layer` of
// column `col`.
void StoreLayer(Stretch& s, int layer, int col, double thickness) {
  const idx_t layers = BSedDistrib.dim(0), cols = BSedDistrib.dim(2);
  if (layer < 0 || layer >= layers || col < 0 || col >= cols) return;
  if (s.layers.empty()) s.layers.assign((std::size_t)(layers * cols), std::nan(""));
  s.layers[(std::size_t)(layer * cols + col)] = thickness;
}

// The thickness bed layer `layer` of column `col` has once the letters of
// the stretch before S have run.
double LayerThickness(const Stretch& s, int layer, int col) {
  if (!s.layers.empty()) {
    const double t = s.layers[(std::size_t)(layer * BSedDistrib.dim(2) + col)];
    if (!std::isnan(t)) return t;
  }
  return BSedDistrib[layer][0][col];
}

// True when a letter before place `pos`, from the first judged, may write
// the file that the input `input` reads: what that input holds then is not
// what it holds now, and its reader judges it.  The result writer of M
// writes `bedres.t` only once the bed columns are numbered, which the
// letters that only write files (H, M, E, F) never do.
bool WrittenBefore(const char* input, const Stretch& s, int pos) {
  bool columns = NoColumns != 0;
  for (int p = s.from; p < pos; ++p) {
    const char letter = RunChoice[p];
    if (!RunsInPass(letter, s.pass)) continue;
    if (LetterMayWrite(letter, input, columns)) return true;
    columns = columns || std::strchr("HMEF", letter) == nullptr;
  }
  return false;
}

// Letter R: `result` (`resultb`) and, in a sediment run, `bedres`, each
// checked ahead where no letter before R in the stretch writes it.  Their
// refusals end the letters, or the process (a bed file of other grid lines,
// a `resultb` that cannot be opened), as letter R takes them.  Without
// "F 37" R changes only the flow; with it the bed too, whose layers the
// stretch takes on, but a bed file read with "F 112" 1 builds the cells
// anew, and one that numbers the bed columns first on a grid whose groups
// follow them maps the groups.
LetterRefusal ReadresAhead(Stretch& s, int pos, bool& passes) {
  const bool bed = SedimentMode != 0;
  const bool bedKnown = !bed || !WrittenBefore("bedres", s, pos);
  const int r = CheckReadres(bedKnown, !WrittenBefore(ResultReadName(), s, pos),
                             [&](int layer, int col, double t) { StoreLayer(s, layer, col, t); });
  if (r == -3 || r == -4) return StopTold(r);
  if (r < 0) return Told();
  passes = !bed || (RegridOnRead != 1 && GridRebuiltFlag == 0);
  if (bed && !bedKnown) s.layersUnknown = true;
  return {};
}

// Letter O: `compres`, `con2res` and `fracres` checked ahead, each as far as
// no letter before O writes it.  A file refused ends the process, or the
// letters (88), as letter O takes them.  An O whose files are sound changes
// none of what the letters after it are judged on but the bed layers it
// stores (the bed columns it numbers first are numbered as every later
// letter would number them, unless a rebuilt grid's groups follow them):
// the stretch goes on past it.
LetterRefusal RestartAhead(Stretch& s, int pos, bool& passes) {
  FracresLines lines;
  const int r = CheckCompresCon2res(!WrittenBefore("compres", s, pos), !WrittenBefore("con2res", s, pos), lines);
  if (r < 0) return StopTold(r);
  if (r == 88) return Told();
  const bool numbers = NoColumns == 0 && !lines.missing && lines.perLine > 0;
  passes = r == 0 && !(numbers && GridRebuiltFlag == 1);
  if (passes && lines.whole) {
    for (std::size_t n = 0; n < lines.columns.size(); ++n)
      for (int layer = 0; layer < BSedDistrib.dim(0); ++layer)
        if (double t; FracresLayerThickness(lines, n, layer, t)) StoreLayer(s, layer, lines.columns[n], t);
    s.fracresPending = true;
  }
  return {};
}

// The sediment start-up's checks of the bed layers that `fracres` gave, read
// by an earlier letter or by an O before S in the stretch, with the layers
// the letters before S in the stretch store.
LetterRefusal InitialLayersAhead(const Stretch& s) {
  if ((FracresRead != 1 && !s.fracresPending) || s.layersUnknown) return {};
  const BedLayerRefusal r = InitialLayersRefusal([&](int layer, int col) { return LayerThickness(s, layer, col); });
  return r.code != 0 ? Stop(r.code, r.text) : LetterRefusal();
}

LetterRefusal DoubleInflowRefusal() {
  const std::string why = DoubleSedimentInflowRefusal();
  return why.empty() ? LetterRefusal() : Stop(-6, why);
}

// What a letter after the end of the stretch (a letter before it builds the
// cells anew, moves the bed or the clock) refuses whatever grid it finds:
// the files the start decides, each where no letter before it may write it,
// as far as their refusals do not look at the cells (their lines that
// follow the cells are judged once the letter that ends the stretch has
// run), `timei` and the sediment inflow it gives.  Nothing is kept.
LetterRefusal StartDecidedRefusal(char letter, int pos, const Stretch& s) {
  switch (letter) {
    case 'R': {
      const int r = CheckReadresStart(!WrittenBefore("bedres", s, pos), !WrittenBefore(ResultReadName(), s, pos));
      if (r == -3 || r == -4) return StopTold(r);
      return r < 0 ? Told() : LetterRefusal();
    }
    case 'O': {
      const int r = CheckCompresCon2resStart(!WrittenBefore("compres", s, pos), !WrittenBefore("con2res", s, pos));
      if (r < 0) return StopTold(r);
      return r == 88 ? Told() : LetterRefusal();
    }
    case 'G':
      if (WlinitReload != 1) return {};
      return CheckWlinit() ? LetterRefusal() : Told();
    case 'V':
      return CheckBedLevelsInput() < 0 ? Told() : LetterRefusal();
    case 'W':
      return TimeiAhead();
    case 'S':
    case 'C':
      if (LetterRefusal r = TimeiAhead(); r.kind != LetterRefusal::Kind::None) return r;
      return DoubleInflowRefusal();
    default:
      return {};
  }
}

// Whether the grid and what the later letters are judged on stay as they are
// past a letter, under the settings in force: a letter that only writes
// files (H, M, E, F; what it writes is looked at by the readers after it),
// the flow under a fixed surface (any surface update, the wetting and
// drying, the multi-level driver's levels build the cells anew), the water
// quality, the stresses of N, the concentrations of I, the bed levels of V
// and the water levels of G.  A letter that may number the bed columns
// first on a grid whose groups follow them (W, N, G) maps the groups, and
// W's "G 25" selection switches blocks off.  R and O say it themselves; S
// moves the bed, U and Y read or build the grid.
bool LeavesTheGrid(char letter) {
  switch (letter) {
    case 'W':
      return FlowKeepsTheCells() && LetterWDriverChoice() != FlowDriver::WaterSolveMultiLevel &&
             GridRebuiltFlag == 0 && NoG25Blocks == 0;
    case 'N':
    case 'G':
      return GridRebuiltFlag == 0;
    case 'H':
    case 'M':
    case 'E':
    case 'F':
    case 'C':
    case 'I':
    case 'V':
      return true;
    default:
      return false;
  }
}

// The letter's refusals that the grid, the settings and the files present
// decide, in the order the letter makes them.  `passes`: set when the
// stretch goes on past this letter, which reads or computes.
LetterRefusal GridRefusal(char letter, int pos, Stretch& stretch, bool& passes) {
  if (const std::string why = ComputeRefusal(letter); !why.empty())
    return {LetterRefusal::Kind::Letters, 1, why, ""};
  passes = LeavesTheGrid(letter);
  if (letter == 'W' || letter == 'S' || letter == 'C')
    if (LetterRefusal r = TimeiAhead(); r.kind != LetterRefusal::Kind::None) return r;
  switch (letter) {
    case 'W':
      if (LetterRefusal r = FlowStartRefusal(LetterWDriverChoice()); r.kind != LetterRefusal::Kind::None) return r;
      return VegdataAhead(WaterSolveReadsVegdata(LetterWDriverChoice()));
    case 'S': {
      if (LetterRefusal r = DoubleInflowRefusal(); r.kind != LetterRefusal::Kind::None) return r;
      if (const std::string why = GroupsWithoutFacesRefusal(SedimentDischargeRule()); !why.empty())
        return FlowFails(why, why);
      if (const std::string why = BedColumnsRefusal(); !why.empty()) return Stop(-2, why);
      if (const SedimentStartRefusal r = SedimentBlockRefusal(); r.code != 0) return Stop(r.code, r.text);
      if (LetterRefusal r = InitialLayersAhead(stretch); r.kind != LetterRefusal::Kind::None) return r;
      if (LetterRefusal r = SedimentFlowRefusal(); r.kind != LetterRefusal::Kind::None) return r;
      return VegdataAhead(SedimentFlowReadsVegdata());
    }
    case 'C':
      if (LetterRefusal r = DoubleInflowRefusal(); r.kind != LetterRefusal::Kind::None) return r;
      return ReferenceCells();
    case 'G':
      if (WlinitReload != 1) return {};
      if (NoColumns == 0)
        if (const std::string why = BedColumnsRefusal(); !why.empty()) return Stop(-2, why);
      if (const std::string why = WlinitGridRefusal(); !why.empty())
        return {LetterRefusal::Kind::Fill, 1, why, kWlinitRefusedText};
      return CheckWlinit() ? LetterRefusal() : Told();
    case 'R':
      return ReadresAhead(stretch, pos, passes);
    case 'O':
      return RestartAhead(stretch, pos, passes);
    case 'V':
      return CheckBedLevelsInput() < 0 ? Told() : LetterRefusal();
    case 'N':
      if (StressFlag == 1 && NoColumns == 0)
        if (const std::string why = BedColumnsRefusal(); !why.empty()) return Stop(-2, why);
      return {};
    default:
      return {};
  }
}

// Makes the refusal of the letter at place `pos`; false when it ended the
// letters.
bool MakeRefusal(const LetterRefusal& r, int pos) {
  using Kind = LetterRefusal::Kind;
  switch (r.kind) {
    case Kind::None:
      return true;
    case Kind::Stop:
      FatalStop(r.code, "%s", WithNote(r.text, pos).c_str());
    case Kind::Letters:
      Refuse("%s", WithNote(r.text, pos).c_str());
      return false;
    case Kind::Fill:
      BoogiePrintf("%s", WithNote(r.text, pos).c_str());
      SetMessageText("%s", r.status.c_str());
      return false;
    case Kind::Flow: {
      // The status text names the note too where it is the line itself.
      const std::string line = WithNote(r.text, pos);
      BoogiePrintf("%s\n", line.c_str());
      SetMessageText("%s", (r.status == r.text ? line : r.status).c_str());
      ErrorFlag = 1;
      return false;
    }
    case Kind::Told:
      return false;
    case Kind::StopTold:
      FatalStop(r.code);
  }
  return true;
}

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
    case 'S': {
      // The start-up's checks of the settings and of the bed arrays they
      // allocated before the letters; the block of "F 188" needs the grid.
      const SedimentStartRefusal r = SedimentControlRefusal();
      return {r.code, r.text};
    }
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
    if (r.stop) FatalStop(r.code, "%s", WithNote(r.text, pos).c_str());
    Refuse("%s", WithNote(r.text, pos).c_str());
    return false;
  }
  return true;
}

bool WritesFiles(char letter) { return letter != '\0' && std::strchr("HMEFVWSC", letter) != nullptr; }

bool RefuseLettersByGrid(int pass, int from, int& through) {
  through = from;
  Stretch stretch;
  stretch.pass = pass;
  stretch.from = from;
  // Past the end of the stretch: only what the start decides.
  bool beyond = false;
  for (int pos = from; pos < 10; ++pos) {
    if (!beyond) through = pos;
    const char letter = RunChoice[pos];
    // Nothing after an X runs.
    if (letter == 'X') break;
    if (!RunsInPass(letter, pass)) continue;
    // A flow takes the groups' discharges at the time a transient
    // computation before it moved the clock to: it is judged once that one
    // has run.
    if (!beyond && letter == 'W' && stretch.timeMoved) {
      through = pos - 1;
      beyond = true;
    }
    bool passes = false;
    const std::function<int()> judge = [&] {
      const LetterRefusal r = beyond ? StartDecidedRefusal(letter, pos, stretch) : GridRefusal(letter, pos, stretch, passes);
      return MakeRefusal(r, pos) ? 0 : 1;
    };
    const bool reads = std::strchr("ROGV", letter) != nullptr;
    if ((reads && ReaderCheckRoutine ? ReaderCheckRoutine(letter, judge) : judge()) != 0) return false;
    if (beyond) continue;
    if (!passes) beyond = true;
    if (std::strchr("WC", letter) && TimeStep > 1e-8) stretch.timeMoved = true;
  }
  return true;
}

bool OutcomeDecidesWrites(char letter) {
  if (letter != 'W') return false;
  for (const char* input : {ResultReadName(), "bedres", "compres", "con2res"})
    if (LetterMayWrite(letter, input, true)) return true;
  return false;
}

}  // namespace telvo
