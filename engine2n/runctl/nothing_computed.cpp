#include "runctl/nothing_computed.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/said_once.h"
#include "runctl/driver_choice.h"
#include "sediment/sediment_flow_step.h"
#include "sediment/sediment_ranges.h"

namespace telvo {

namespace {

// The lines said and not yet taken by the desktop.
std::mutex KeptLock;
std::vector<std::string> Kept;

void TellNothingComputedLines(const std::vector<std::string>& lines) {
  const std::vector<std::string> said = SayOnceInThisRun(lines);
  std::lock_guard<std::mutex> g(KeptLock);
  Kept.insert(Kept.end(), said.begin(), said.end());
}

// "F 68 on line 21 is 4"; "F 248 is 0 (its default)" where no line gave it.
std::string SettingIs(const char* what, int line, int value) {
  return line > 0 ? Text("%s on line %d is %d", what, line, value) : Text("%s is %d (its default)", what, value);
}

std::string Who(char computation, bool runLetter) {
  if (runLetter) return std::string("letter ") + computation;
  return computation == 'W' ? "Waterflow" : computation == 'S' ? "Sediments" : "Waterquality";
}

// The letters that run, each once, in the order of their first place;
// nothing after an X runs.
std::string LettersThatRun() {
  std::string letters;
  for (int pos = 0; pos < 10 && RunChoice[pos] != 'X'; ++pos) {
    const char c = RunChoice[pos];
    if (c >= 'C' && c <= 'Y' && letters.find(c) == std::string::npos) letters += c;
  }
  return letters;
}

// What M writes after a W that computed nothing: without a letter that
// reads or computes the fields, the zeros they were made with.
std::string WhatMWrites(const std::string& letters) {
  if (letters.find('M') == std::string::npos) return "";
  if (letters.find_first_of("ROSC") == std::string::npos) return "; M writes result with every field 0";
  return "; M writes result with the fields as the other letters leave them";
}

// "G 25" lists blocks and flags none for a pass: the main flow driver
// computes on an empty range, whose first iteration has no residual, and a
// sediment run's steps select no block (the depth-averaged and fast drivers
// and the multi-level one keep their own ranges).
std::string NoBlockNote(char computation, bool runLetter) {
  if (NoG25Blocks < 1 || AnyPassSelectsBlock()) return "";
  const std::string head = Text("G 25 on line %d flags no block: ", LastLineOf('G', 25)) + Who(computation, runLetter);
  if (computation == 'W' && (runLetter ? LetterWDriverChoice() : EntryDriverChoice()) == FlowDriver::WaterSolve)
    return head + " computes the flow on no cell, and the start field passes for a converged flow";
  if (computation == 'S') return head + " computes no flow and moves no bed; its time steps pass without a change";
  return "";
}

// "K 1" 0: the outer iterations, or the time steps, that none of them runs.
// The letters W and S say theirs themselves; a steady water quality makes
// one pass whatever "K 1" says.
std::string NoIterationNote(char computation, bool runLetter) {
  if (iterGlobalMax >= 1) return "";
  const std::string k1 = SettingIs("K 1", LastLineOf('K', 1), iterGlobalMax);
  const std::string who = Who(computation, runLetter);
  switch (computation) {
    case 'W':
      return runLetter ? "" : who + " computes no iteration: " + k1;
    case 'S':
      return runLetter ? "" : who + " computes no time step: " + k1;
    default:
      if (!(TimeStep >= 1e-8)) return "";
      return who + " computes no time step: " + k1 +
             (TimeStep > 1e-8 ? ", and a time-dependent water quality sets every concentration to 0" : "");
  }
}

// The time steps of a sediment run without a flow driver for their
// "F 68" (2, 5 to 10, without "F 152" or "F 170"): the sediments move in the
// flow there is, and with "F 68" 2 no bed moves.  `flowBefore`: a letter
// before S reads or computes a flow (the command: the flow in memory).
std::string NoSedimentFlowNote(bool runLetter, bool flowBefore) {
  if (RunsFlowDriver(ChooseSedimentFlow())) return "";
  std::string note = Who('S', runLetter) + " computes no flow: " +
                     SettingIs("F 68", LastLineOf('F', 68), Hydrostatic) +
                     ", and the time steps of a sediment run run a flow driver only for F 68 0, 1, 3 and 4, or F 152 "
                     "or F 170 above 0";
  if (Hydrostatic == 2) note += ", and with F 68 2 they move no bed";
  if (!runLetter) return note + "; its sediments move in the flow in memory";
  return note + (flowBefore ? "; its sediments move in the flow the letters before S leave"
                            : "; no letter before S reads or computes a flow for its sediments");
}

bool GeodataMissing() {
  struct stat st;
  return lstat("geodata", &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

void Add(std::vector<std::string>& notes, const std::string& note) {
  if (!note.empty()) notes.push_back("Warning: " + note);
}

}  // namespace

std::string NoFlowDriverNote(bool runLetter) {
  if ((runLetter ? LetterWDriverChoice() : EntryDriverChoice()) != FlowDriver::None) return "";
  const std::string f68 = SettingIs("F 68", LastLineOf('F', 68), Hydrostatic);
  if (runLetter)
    return "letter W computes no flow: " + f68 +
           ", and the letter runs a flow driver only for F 68 0, 1 and 3, or F 152 or F 170 above 0";
  return "Waterflow computes no flow: " + f68 +
         ", and this command runs a flow driver only for F 68 0 and 1, or F 152 or F 170 above 0" +
         (Hydrostatic == 3 ? " (run letter W runs F 68 3 too)" : "");
}

std::vector<std::string> LettersComputingNothing() {
  const std::string letters = LettersThatRun();
  std::vector<std::string> notes;
  for (const char c : letters) switch (c) {
      case 'W':
        if (const std::string none = NoFlowDriverNote(true); !none.empty())
          Add(notes, none + WhatMWrites(letters));
        else
          Add(notes, NoBlockNote('W', true));
        break;
      case 'S': {
        const std::string before = letters.substr(0, letters.find('S'));
        const bool flowBefore = before.find('R') != std::string::npos ||
                                (before.find('W') != std::string::npos && LetterWDriverChoice() != FlowDriver::None);
        if (const std::string none = NoSedimentFlowNote(true, flowBefore); !none.empty())
          Add(notes, none);
        else
          Add(notes, NoBlockNote('S', true));
        break;
      }
      case 'C':
        Add(notes, NoIterationNote('C', true));
        break;
      case 'E':
        if (NoWq < 1)
          Add(notes, LastLineOf('F', 50) > 0
                         ? "letter E writes no compres: " + SettingIs("F 50", LastLineOf('F', 50), NoWq) +
                               ", so the case has no water-quality constituent"
                         : std::string("letter E writes no compres: the case has no water-quality constituent (F 50)"));
        break;
      case 'N':
        if (StressFlag != 1)
          Add(notes, "letter N computes no stresses: " + SettingIs("F 248", LastLineOf('F', 248), StressFlag) +
                         ", and only F 248 1 switches them on");
        break;
      case 'G':
        if (WlinitReload != 1)
          Add(notes, "letter G fills no water levels: " +
                         SettingIs("the first value of F 262", LastLineOf('F', 262), WlinitReload) +
                         ", and only 1 makes G read wlinit");
        break;
      case 'V':
        if (GeodataMissing()) Add(notes, "letter V sets no bed level: there is no geodata file to take them from");
        break;
      default:
        break;
    }
  return notes;
}

std::vector<std::string> CommandComputingNothing(char computation) {
  std::vector<std::string> notes;
  if (computation == 'W') Add(notes, NoFlowDriverNote(false));
  if (computation == 'S') Add(notes, NoSedimentFlowNote(false, true));
  if (notes.empty()) Add(notes, NoBlockNote(computation, false));
  if (notes.empty()) Add(notes, NoIterationNote(computation, false));
  return notes;
}

void TellLettersComputingNothing() { TellNothingComputedLines(LettersComputingNothing()); }

void TellCommandComputingNothing(char computation) { TellNothingComputedLines(CommandComputingNothing(computation)); }

std::vector<std::string> TakeNothingComputed() {
  std::lock_guard<std::mutex> g(KeptLock);
  std::vector<std::string> taken;
  taken.swap(Kept);
  return taken;
}

}  // namespace telvo
