// The frame's own data sets (F 2, F 20), and the defaults of the settings that
// the frame's checks, the allocation and the run letters read.
#include <cstdio>
#include <cstring>
#include <string>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/run_letter_notes.h"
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

// At most `most` bytes of the line after the reading position, which stays.
std::string LineAhead(size_t most) {
  FILE* f = ControlFile();
  std::string text;
  if (!f) return text;
  const long at = std::ftell(f);
  for (int c; text.size() < most && (c = std::fgetc(f)) != EOF && c != '\n' && c != '\r';) text += (char)c;
  std::fseek(f, at, SEEK_SET);
  return text;
}

// F 2: the run letters.  The byte after the number first, up to 20 bytes,
// stopping after the first byte that is not printable (it stays stored; the
// letters after one that is not ASCII are warned, since they do not run); a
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
    if (c >= 0x80) WarnLettersAfterNonAscii(pos, (char)c + LineAhead(12), line);
    if (!IsPrintable(c)) break;
  }
  std::string found = RunLettersText().substr(0, 20);
  found.erase(0, found.find_first_not_of(' '));
  found.erase(found.find_last_not_of(' ') + 1);
  for (int pos = 0; pos < 10; ++pos)
    if (RunChoice[pos] >= 'C' && RunChoice[pos] <= 'Y') {
      KeepRunLetterNotes(RunLettersText(), line);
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
