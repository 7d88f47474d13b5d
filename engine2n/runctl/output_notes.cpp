#include "runctl/output_notes.h"

#include <cstring>
#include <string>
#include <vector>

#include "control/dataset_registry.h"
#include "files/extra_var_notes.h"
#include "files/habitat_summaries.h"
#include "files/point_list.h"
#include "files/result_file.h"
#include "files/timei.h"
#include "files/timeo_notes.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/said_once.h"
#include "runctl/driver_choice.h"

namespace telvo {

namespace {

void Append(std::vector<std::string>& to, const std::vector<std::string>& lines) {
  to.insert(to.end(), lines.begin(), lines.end());
}

// The rows a computation writes, and how the notes name it.
struct Rows {
  TimeoRows rows;
  std::string run;
};
Rows RowsOf(char computation, bool runLetter) {
  switch (computation) {
    case 'W':
      if ((runLetter ? LetterWDriverChoice() : EntryDriverChoice()) == FlowDriver::None)
        return {TimeoRows::None, "a flow run with F 68 " + std::to_string(Hydrostatic) + " (no flow driver)"};
      return {TimeoRows::Flow, "a flow run"};
    case 'S':
      return {TimeoRows::Sediment, "a sediment run"};
    default:
      return {TimeoRows::Flow, "a water-quality run"};
  }
}

// "F 48 on line 9", or "F 48" for a value no line of `control` gave (a
// dialog of the desktop).
std::string DataSetAt(const char* name, int line) {
  return line > 0 ? std::string(name) + " on line " + std::to_string(line) : std::string(name);
}

// What the result writer's side outputs leave out, by "F 48", "F 212",
// "G 24" and `interpol`.
std::vector<std::string> ResultWriterNotes() {
  std::vector<std::string> notes;
  const int f48 = ResultFormat;
  if (f48 != 0 && !ResultFormatChoosesOutput(f48))
    notes.push_back("Warning: " + DataSetAt("F 48", LastLineOf('F', 48)) + ": " + std::to_string(f48) +
                    " chooses no output (1 to 5, 7 to 15 and 22 do)");
  if (SpecialOutput != 0 && !SpecialOutputChoosesOutput(SpecialOutput))
    notes.push_back("Warning: " + DataSetAt("F 212", LastLineOf('F', 212)) + ": " + std::to_string(SpecialOutput) +
                    " chooses no output (8 and 9 write boogie.spe, 12 cellvol)");
  Append(notes, ExtraVarNotes(f48, LastLineOf('G', 24)));
  // F 48 1 reads the list and writes none of it.
  const PointListLimits limits = PointListLimitsOf(f48);
  if (f48 != 1 && limits.points > 0)
    if (const PointListCut cut = PointListCutOf(limits); cut.leftOut > 0)
      notes.push_back("Warning: interpol line " + std::to_string(cut.firstLine) + ": F 48 " + std::to_string(f48) +
                      " reads at most " + std::to_string(limits.points) + " points and " +
                      std::to_string(limits.chars) + " characters besides their numbers, so its writes take the " +
                      "first " + std::to_string(cut.kept) + " points and leave out the " +
                      std::to_string(cut.leftOut) + " from this line on");
  return notes;
}

bool Runs(char letter, const char* letters) { return letter != '\0' && std::strchr(letters, letter) != nullptr; }

// A steady flow or water quality reads no `timei`: its monitor sets, if any,
// are written by no row.
std::vector<std::string> SteadyNotes() {
  if (TimeStep > 1e-8) return {};
  const int line = TimeiMonitorSetLineUnread();
  if (line == 0) return {};
  return {"Warning: timei line " + std::to_string(line) +
          ": a steady run (no time step) reads no timei, so no timeo row writes its monitor sets"};
}

}  // namespace

void TellOutputNotesOfLetters() {
  static int toldInRun = -1;
  if (toldInRun == RunNumber) return;
  toldInRun = RunNumber;
  std::string computations;
  bool results = false;
  // Nothing after an X runs.
  for (int pos = 0; pos < 10 && RunChoice[pos] != 'X'; ++pos) {
    const char c = RunChoice[pos];
    if (Runs(c, "WSC") && computations.find(c) == std::string::npos) computations += c;
    results = results || Runs(c, "MWS");
  }
  std::vector<std::string> notes;
  TimeoGroup sets[MaxTimeoGroups];
  int count = 0;
  if (!computations.empty()) Append(notes, SteadyNotes());
  if (!computations.empty() && ReadTimeiMonitorSetsAhead(sets, count))
    for (const char c : computations) {
      const Rows r = RowsOf(c, true);
      // The grid may change before the computation: its cells are looked
      // at when it starts.
      Append(notes, MonitorSetNotes(sets, count, r.rows, r.run, false));
    }
  if (results) Append(notes, ResultWriterNotes());
  SayOnceInThisRun(notes);
}

void TellComputationNotes(char computation, bool runLetter) {
  std::vector<std::string> notes;
  const Rows r = RowsOf(computation, runLetter);
  Append(notes, SteadyNotes());
  Append(notes, MonitorSetNotes(TimeoGroups, NoTimeoGroups, r.rows, r.run, true));
  if (computation == 'W' || computation == 'S') Append(notes, ResultWriterNotes());
  SayOnceInThisRun(notes);
}

}  // namespace telvo
