#include "runctl/start_lines_unused.h"

#include <algorithm>
#include <utility>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/gdata.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/word_list.h"
#include "runctl/driver_choice.h"

namespace telvo {

namespace {

bool Transient() { return TimeStep > 1e-8; }

// How a letter meets the start lines.
struct LetterStart {
  bool startsFlow = false;              // a flow start lays them on the cells
  bool keepsConstituents = true;        // and its computation goes on from the profiles
  bool readsFlow = false;               // R: the flow as read, no later start takes G 18
  const char* startsNothing = nullptr;  // why it starts nothing of them
};

// A letter's flow start is InitializeFlow: the flow drivers, the sediment
// and water-quality computations, and a grid file or result read with
// "F 112" 1, which builds the cells anew.
LetterStart OfLetter(char letter) {
  switch (letter) {
    case 'U':
      return {RegridOnRead == 1};
    case 'R':
      return RegridOnRead == 1 ? LetterStart{true} : LetterStart{false, true, true};
    case 'W':
      if (LetterWDriverChoice() != FlowDriver::None) return {true};
      return {false, true, false, "W computes no flow"};
    case 'S':
      return {true};
    case 'C':
      if (!Transient()) return {true};
      return {true, false, false, "C, time-dependent, starts every constituent from 0"};
    default:
      return {};
  }
}

// The start profiles that the settings lay on the cells, as (name, line):
// G 40 for the water temperature where no G 41 0 and no rule of F 69 is laid
// over it, and the last G 41 of each constituent F 50 gives, but a G 41 0
// that F 69 lays its start over.
std::vector<std::pair<std::string, int>> ProfilesInUse() {
  std::vector<std::pair<std::string, int>> lines;
  const int sets = std::min(NoProfileSets, MaxProfileSets);
  bool key0 = false;
  for (int s = 0; s < sets; ++s) key0 = key0 || ProfileSetKey[s] == 0;
  if (WaterTemperature == 1 && NoWqProfile > 0 && NoWq >= 1 && WqInitMode == 0 && !key0 && LastLineOf('G', 40) > 0)
    lines.push_back({"G 40", LastLineOf('G', 40)});
  for (int s = 0; s < sets; ++s) {
    const int key = ProfileSetKey[s];
    bool later = false;
    for (int t = s + 1; t < sets; ++t) later = later || ProfileSetKey[t] == key;
    if (later || key < 0 || key >= NoWq) continue;
    if (key == 0 && WaterTemperature == 1 && (WqInitMode == 1 || WqInitMode == 2)) continue;
    if (ProfileSetLine(s) > 0) lines.push_back({"G 41 " + std::to_string(key), ProfileSetLine(s)});
  }
  return lines;
}

std::vector<std::string> Notes(const std::string& by, const std::string& profilesWhy, const std::string& g18Why) {
  std::vector<std::string> notes;
  if (!profilesWhy.empty())
    for (const auto& [name, line] : ProfilesInUse())
      notes.push_back(Text("Warning: %s on line %d is not used by %s: %s", name.c_str(), line, by.c_str(),
                           profilesWhy.c_str()));
  if (!g18Why.empty() && NoInitValues > 0 && LastLineOf('G', 18) > 0)
    notes.push_back(
        Text("Warning: G 18 on line %d is not used by %s: %s", LastLineOf('G', 18), by.c_str(), g18Why.c_str()));
  return notes;
}

void SayEach(const std::vector<std::string>& notes) {
  for (const std::string& line : notes) BoogieAndTerminal(line);
}

}  // namespace

std::vector<std::string> StartLinesUnusedByLetters() {
  bool computes = false, profiles = false, g18Decided = false, g18 = false, readFirst = false;
  std::vector<std::string> why;
  // The letters of the first pass: the later passes repeat them, and the
  // first flow start of the process is in the first.
  for (int pos = 0; pos < 10 && RunChoice[pos] != 'X'; ++pos) {
    const char c = RunChoice[pos];
    computes = computes || c == 'W' || c == 'S' || c == 'C';
    const LetterStart s = OfLetter(c);
    if (s.startsFlow && !g18Decided) g18Decided = g18 = true;
    if (s.readsFlow && !g18Decided) g18Decided = readFirst = true;
    profiles = profiles || (s.startsFlow && s.keepsConstituents);
    if (s.startsNothing && std::find(why.begin(), why.end(), s.startsNothing) == why.end())
      why.push_back(s.startsNothing);
  }
  if (!computes) return {};
  const std::string by = "the letters of F 2";
  return Notes(by, profiles ? "" : Listed(why),
               g18 ? ""
               : readFirst ? "R reads the flow before any flow start, and every computation goes on from it"
                           : Listed(why));
}

std::vector<std::string> StartLinesUnusedByCommand(char computation) {
  // The start values of the flow are taken by the first start of the
  // process only; once taken, no command is told of them.
  const bool firstStart = ArraysReady == 0;
  if (computation == 'W' && EntryDriverChoice() == FlowDriver::None)
    return Notes("Waterflow", "it computes no flow", firstStart ? "it computes no flow" : "");
  if (computation == 'C' && Transient())
    return Notes("Waterquality", "a time-dependent water quality starts every constituent from 0", "");
  return {};
}

void TellStartLinesUnusedByLetters() {
  static int toldInRun = -1;
  if (toldInRun == RunNumber) return;
  toldInRun = RunNumber;
  SayEach(StartLinesUnusedByLetters());
}

void TellStartLinesUnusedByCommand(char computation) { SayEach(StartLinesUnusedByCommand(computation)); }

}  // namespace telvo
