#include "runctl/letter_outputs.h"

#include <sys/stat.h>

#include <span>
#include <string>
#include <vector>

#include "files/bedres.h"
#include "files/numbered_names.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "model/boogie.h"
#include "model/input_files.h"
#include "model/model.h"
#include "model/runstate.h"
#include "runctl/compute_threads.h"

namespace telvo {

namespace {

struct Output {
  const char* name;
  OutputWrite how;
};

constexpr OutputWrite R = OutputWrite::Replaced;
constexpr OutputWrite P = OutputWrite::InPlace;

// Letter H, and a computation whose bed change rebuilds the grid.
constexpr Output kGridFiles[] = {{"unstruc", R},      {"koomin.bed", R},   {"koordina.t", R},
                                 {"koordina.si1", R}, {"koordina.si2", R}, {"kookant", R}};
// The result writer (letter M, the computations' write points), with what
// "F 48" and "F 212" add to it.
constexpr Output kResultFiles[] = {
    {"result", R},        {"resultb", R},      {"result.csh", R},   {"bedres.t", R},   {"interres", R},
    {"habitat", R},       {"beddata.sim", R},  {"NagelPkt.dat", R}, {"boogie.spe", R}, {"ParaViewU3.vtk", R},
    {"ParaView2.vtk", R}, {"tecplot2.dat", R}, {"tecplfe.dat", R}};
// The computations besides: the grid dump of a diverged run, the restart
// files, the monitor log (made afresh, then grown) and the level histogram
// of the cells.
constexpr Output kComputeFiles[] = {{"unstruc.dbg", R}, {"compres", R}, {"con2res", R}, {"timeo", R},
                                    {"cellvol", R}};
// The step times ("F 1" H) and the log of the uniform surface shift ("F 36"
// 3 with "F 1" E).
constexpr Output kStepTimes[] = {{"bootime", R}};
constexpr Output kSurfaceShifts[] = {{"boogie-t", P}};
constexpr Output kCompres[] = {{"compres", R}};
constexpr Output kCon2res[] = {{"con2res", R}};
constexpr Output kBedLog[] = {{"boogie.bed", P}};
constexpr Output kCellVolumes[] = {{"cellvol", R}};

// What the letters (the first ten of `letters`) may write, group by group.
std::vector<std::span<const Output>> LettersOutputs(const char* letters) {
  std::vector<std::span<const Output>> groups;
  bool grid = false, results = false, computes = false;
  for (int pos = 0; pos < 10 && letters[pos] != 0; ++pos) {
    switch (letters[pos]) {
      case 'H':
        grid = true;
        break;
      case 'M':
        results = true;
        break;
      case 'W':
      case 'S':
      case 'C':
        grid = results = computes = true;
        break;
      case 'E':
        groups.push_back(kCompres);
        break;
      case 'F':
        groups.push_back(kCon2res);
        break;
      case 'V':
        groups.push_back(kBedLog);
        break;
      case 'U':
      case 'Y':
        groups.push_back(kCellVolumes);
        break;
    }
  }
  if (grid) groups.push_back(kGridFiles);
  if (results) groups.push_back(kResultFiles);
  if (computes) groups.push_back(kComputeFiles);
  if (computes && PrintLetter == 'H') groups.push_back(kStepTimes);
  if (computes && PrintLetter == 'E' && SurfaceAlgorithm == 3) groups.push_back(kSurfaceShifts);
  return groups;
}

// The result writer's files: the result file, and the side file `bedres.t`
// where the text layout has bed data to write (the bed columns numbered, or
// `columns`: they may be before it).
void ResultWrites(std::vector<WrittenName>& out, bool columns = true) {
  out.push_back(ResultWrittenName());
  if (ResultWriteHasSideFiles() && (columns ? BedresMayBeWritten() : BedresDataThere()))
    out.push_back(BedresWrittenName());
}

// Whether letter W's driver calls the result writer: every driver at the
// numbered and debug writes ("P 10", "P 15"); WaterSolve (also under the
// multi-level driver) and the fast driver at convergence in a steady run,
// WaterSolve also with "F 221" 1 and at the cell dumps of "F 183"
// (flow/inner_iteration_end.cpp, flow/water_solve_fast.cpp).  A driver that
// runs no iteration writes nothing.
bool FlowWritesResult(FlowDriver d) {
  const bool numbered = NumberedResults != 0 || DebugDumpIter != 0;
  const bool steady = TimeStep < 1e-8;
  const bool dumps = DebugNeighbourDump >= 1 && DebugNeighbourDump <= 99;
  switch (d) {
    case FlowDriver::WaterSolve:
      return iterGlobalMax >= 1 && (numbered || steady || F221Flag == 1 || dumps);
    case FlowDriver::WaterSolveFast:
      return iterGlobalMax >= 1 && (numbered || steady || dumps);
    case FlowDriver::WaterSolveMB:
    case FlowDriver::WaterSolveMB2D:
      return numbered;
    case FlowDriver::WaterSolveMultiLevel:
      return true;
    case FlowDriver::None:
      break;
  }
  return false;
}

// What `letter` may write of the files the reading letters read.  The
// computations number the bed columns themselves.
std::vector<WrittenName> LetterWrites(char letter, bool columns) {
  std::vector<WrittenName> out;
  // The constituents' numbered copies of "P 9", within the flow's iterations.
  const bool numberedCompres = NumberedConcFiles != 0 && NoWq >= 1;
  switch (letter) {
    case 'M':
      ResultWrites(out, columns);
      break;
    case 'W':
      if (FlowWritesResult(LetterWDriverChoice())) ResultWrites(out);
      if (numberedCompres) out.push_back(CompresWrittenName());
      break;
    case 'S':
      ResultWrites(out);
      out.push_back(Con2resWrittenName());
      if (numberedCompres) out.push_back(CompresWrittenName());
      break;
    case 'E':
      if (NoWq >= 1) out.push_back(CompresWrittenName());
      break;
    case 'F':
      out.push_back(Con2resWrittenName());
      break;
  }
  return out;
}

bool IsLink(const char* name) {
  struct stat st;
  return lstat(name, &st) == 0 && S_ISLNK(st.st_mode);
}

}  // namespace

std::string OutputsOverInputsRefusal(const char* letters) {
  const std::vector<std::span<const Output>> groups = LettersOutputs(letters);
  // The inputs are looked at once for all the outputs.
  const std::vector<StandingInput> inputs = StandingInputs();
  // The outputs that are links first: `result` a link to `unstruc` is told
  // as the result's link, not as the grid's write changing an input
  // `result`.
  for (const bool links : {true, false})
    for (const std::span<const Output> group : groups)
      for (const Output& o : group) {
        if (IsLink(o.name) != links) continue;
        const std::string why = OutputOverInput(o.name, o.how, &inputs);
        if (!why.empty()) return "cannot open file '" + std::string(o.name) + "' (" + why + ")";
      }
  return "";
}

bool LetterMayWrite(char letter, const char* input, bool columnsMayBeNumbered) {
  for (const WrittenName& w : LetterWrites(letter, columnsMayBeNumbered))
    if (WriteMayReach(w, input)) return true;
  return false;
}

void RefuseOutputsOverInputs() {
  const std::string refused = OutputsOverInputsRefusal(RunChoice);
  if (refused.empty()) return;
  SetMessageText("%s", refused.c_str());
  FatalStop(-3, "%s\n", refused.c_str());
}

}  // namespace telvo
