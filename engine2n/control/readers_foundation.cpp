// The frame's own data sets (F 2, F 20), and the defaults of the settings that
// the frame's checks, the allocation and the run letters read.
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/text_input.h"

namespace telvo {

namespace {

void FoundationDefaults() {
  std::memset(RunChoice, 0, sizeof RunChoice);
  RunRepeats = 1;
  TimeStep = 1e-20;
  NoGridLinesI = 300;
  NoGridLinesJ = 300;
  NoGridLinesK = 11;
  NoSizes = 1;
  NoBedLayers = 2;
  NoWq = 0;
  MaxCeller = 50000;
  MaxFlater = 80000;
  MaxPoints = 50000;
  MaxNested = 10000;
  MaxEdges = 1000;
  MaxTimeiRows = 200;
  KeepResiduals = 1;
  for (auto& row : Nfractions)
    for (double& f : row) f = 0.0;
  Nfractions[0][1] = 1.0;
  for (int k = 0; k < 1000; ++k) VerticalDistribution[k] = 0.0;
  for (int k = 1; k <= 11; ++k) VerticalDistribution[k] = (k - 1) * 0.1;
  InitialLevel = 1.0;
  RegridMode = 2;
  NoVegParam = 1;
  NoVegLevels = 4;
  NoVegSets = 1;
  WlinitCoupling = 0.01;
  NestRelaxation = 0.5;
  for (int& s : SOUFlag) s = 0;
}

// The text after F 2 as stored, up to its first byte that is not printable;
// a word cut by the twentieth place goes on with what follows it in the
// file (read at the top level), so that a warning names it whole.
std::string RunLettersText() {
  std::string text;
  for (int pos = 0; pos < 20 && IsPrintable((unsigned char)RunChoice[pos]); ++pos) text += RunChoice[pos];
  FILE* f = ControlFile();
  if (text.size() < 20 || text.back() == ' ' || !f) return text;
  const long at = std::ftell(f);
  for (int c; text.size() < 60 && (c = std::fgetc(f)) != EOF && IsPrintable(c) && c != ' ';) text += (char)c;
  std::fseek(f, at, SEEK_SET);
  return text;
}

// The run letters that do something; D, J, K, L, P, Q and T do nothing.
constexpr const char* kActingLetters = "CEFGHIMNORSUVWXY";

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

// The bracketed note that opens at place `open`, up to its closing bracket
// (or the end of the text): "(run S)".
std::string Bracketed(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t p = open; p < text.size(); ++p) {
    if (text[p] == '(' || text[p] == '[' || text[p] == '{') ++depth;
    if ((text[p] == ')' || text[p] == ']' || text[p] == '}') && --depth == 0) return text.substr(open, p - open + 1);
  }
  return text.substr(open);
}

// A run letter that a note gives, not the user: a letter that acts, in a
// word from a capital followed by lower case on ("Flow", "Sed."), or inside
// brackets ("(run S)").  The ten places after the number run as always; the
// warning names the note ("Warning: F 2 on line 2 runs 'F', taken from
// 'Flow'").  Letters between blanks ("U Y H W M") stay letters.
void WarnRunLettersFromNotes(int line) {
  const std::string text = RunLettersText();
  struct NoteLetters {
    std::string note;
    std::vector<std::string> letters;
  };
  std::vector<NoteLetters> notes;
  std::vector<size_t> open;  // the brackets not closed yet
  for (size_t p = 0; p < text.size() && p < 10; ++p) {
    const char c = text[p];
    if (c == '(' || c == '[' || c == '{') open.push_back(p);
    if ((c == ')' || c == ']' || c == '}') && !open.empty()) open.pop_back();
    if (!std::strchr(kActingLetters, c)) continue;
    const size_t blank = text.find_last_of(' ', p);
    const size_t a = blank == std::string::npos ? 0 : blank + 1;
    bool word = false;
    for (size_t q = a; q <= p && !word; ++q) word = IsUpper(text[q]) && q + 1 < text.size() && IsLower(text[q + 1]);
    const std::string note =
        !open.empty() ? Bracketed(text, open.front()) : word ? text.substr(a, text.find(' ', a) - a) : "";
    if (note.empty()) continue;
    if (notes.empty() || notes.back().note != note) notes.push_back({note, {}});
    notes.back().letters.push_back(std::string("'") + c + "'");
  }
  for (const NoteLetters& n : notes)
    BoogieAndTerminal(
        Text("Warning: F 2 on line %d runs %s, taken from '%s'", line, Listed(n.letters).c_str(), n.note.c_str()));
}

// F 2: the run letters.  The byte after the number first, up to 20 bytes,
// stopping after the first byte that is not printable (it stays stored); a
// tab reads as a blank.  Letters that would run nothing (none of C to Y in
// the ten places the initial run takes: lower case, a line end right after
// the number, a text that is not ASCII) are refused: the run would end at
// once as if it had done its work.
void ReadF2(int) {
  const int line = TextLineAt(ControlFile());
  std::memset(RunChoice, ' ', sizeof RunChoice);
  for (int pos = 0; pos < 20; ++pos) {
    int c = ControlTextGetc();
    if (c == EOF) break;
    RunChoice[pos] = (char)c;
    if (!IsPrintable(c)) break;
  }
  std::string found = RunLettersText().substr(0, 20);
  found.erase(0, found.find_first_not_of(' '));
  found.erase(found.find_last_not_of(' ') + 1);
  for (int pos = 0; pos < 10; ++pos)
    if (RunChoice[pos] >= 'C' && RunChoice[pos] <= 'Y') {
      WarnRunLettersFromNotes(line);
      NoteTextValue(found);
      return;
    }
  RefuseDataSet(
      "Error for F 2 in control",
      Text("run letters expected (capitals C to Y in the ten places after the number), found '%s'", found.c_str()), 1,
      line);
}

void ReadF20(int n) {
  ScanControl("%d", &RunRepeats);
  CheckF(n, 0, RunRepeats, Above(0));
}

}  // namespace

TELVO_REGISTER(RegisterDefaults(FoundationDefaults));
TELVO_REGISTER(RegisterReader('F', 2, ReadF2));
TELVO_REGISTER(RegisterReader('F', 20, ReadF20));

}  // namespace telvo
