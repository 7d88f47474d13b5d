// Control file: the F data sets 1 to 136 that do more than store their
// values (derived values, option letters, notes, writes into the settings of
// other data sets).
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/kept_as_given.h"
#include "control/run_options.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/trim.h"

namespace telvo {

std::string F7LettersInForce;

namespace {

// The line of the F 182 that took the bed-slope variant from a B in force
// (0: none did since the last B).
int BReplacedAt = 0;

}  // namespace

void BedSlopeVariantGiven(int line) {
  if (F7LettersInForce.find('B') == std::string::npos) return;
  std::erase(F7LettersInForce, 'B');
  BReplacedAt = line;
}

namespace {

void Defaults() {
  F7LettersInForce.clear();
  BReplacedAt = 0;
  F5Sine = 1.0;  // the stored value itself, not the sine of 1 degree
  F5Angle = 90.0;
  std::memset(RunOptions, 0, sizeof RunOptions);
  AllOutflowCorr = 0;
  F7OptionP = 0;
  F27Value = 0;
  SurfaceAlgorithm = 0;
  GridAlgorithm = 0;
  StructuredColumns = 1;
  WaterTemperature = 0;
  F79Option = 0;
  CoriolisApFactor = 0.0;
  DepthLimit2 = 0.001;
  MinDepth1 = 0.001;
  MinDepth2 = 0.01;
  F95Values[0] = 0.5;
  F95Values[1] = 0.2;
  for (int& v : OutputInterval) v = 0;
  for (double& c : SizeCohesion) c = 0.0;
  // NoSizes (F 79 with G 1) has its default with the reader frame; the
  // settings that F 36 and F 7 write for F 157, F 181 and F 182 get theirs
  // from those rows.
}

// The angle is read in degrees and only its sine is kept.
void ReadF5(int) {
  double angle;
  if (ScanControl("%lf", &angle) != 1) return;
  F5Angle = angle;
  F5Sine = std::sin(angle * 3.1415926535897 / 180);
}

// A letter that acts, kept once; P and G choose one setting, the later wins.
void LetterInForce(char letter) {
  std::string& in = F7LettersInForce;
  if (letter == 'P' || letter == 'G') std::erase_if(in, [](char c) { return c == 'P' || c == 'G'; });
  if (letter == 'B') BReplacedAt = 0;
  if (in.find(letter) == std::string::npos) in += letter;
}

// The option letters: up to 8 bytes after the number, the blank first,
// stopping after the first byte that is not printable (it stays stored).
// Each acting letter sets its setting and nothing resets it: the letters of
// an F 7 given again add to those of the earlier one, though the text of
// the later one replaces the text.
void ReadF7(int) {
  for (int pos = 1; pos <= 8; ++pos) RunOptions[pos] = ' ';
  for (int pos = 1; pos <= 8; ++pos) {
    int c = ControlTextGetc();
    if (c == EOF) break;
    RunOptions[pos] = (char)c;
    switch (c) {
      case 'B':
        SlopeMethod = 1;
        break;
      case 'E':
        AllOutflowCorr = 1;
        break;
      case 'P':
        F7OptionP = 1;
        break;
      case 'G':
        F7OptionP = 2;
        break;
      case 'F':
      case 'S':
        RefuseDataSet(
            "Error for F 7 data set in control file\n"
            "Use 10 spaces after the letters on the F 7 data set\n",
            Text("option letters other than F and S in the eight places after the number expected, found '%c'", c), -1);
      default:
        break;
    }
    if (c == 'B' || c == 'E' || c == 'P' || c == 'G') LetterInForce((char)c);
    if (!IsPrintable(c)) break;
  }
  std::string text;
  for (int pos = 1; pos <= 8 && IsPrintable((unsigned char)RunOptions[pos]); ++pos) text += RunOptions[pos];
  NoteTextValue(Trim(text));
  std::vector<std::string> letters;
  for (char c : F7LettersInForce) letters.push_back(std::string(1, c));
  std::string inForce = "option letters add up, in force: " + (letters.empty() ? std::string("none") : Listed(letters));
  if (BReplacedAt > 0) inForce += Text(" (B is not: F 182 on line %d gives the bed-slope variant)", BReplacedAt);
  NoteInForce(inForce);
}

void ReadF27(int n) {
  ScanIntF(n, F27Value, Within(0, 10));
  BoogiePrintf("Using SOU scheme for sediment calculations\n");
}

// Some surface algorithms bring their own bed condition (and F 157 mode);
// a later F 181 or F 157 overrides them.
void ReadF36(int n) {
  ScanIntF(n, SurfaceAlgorithm, Within(0, 200));
  if (SurfaceAlgorithm == 1 || (SurfaceAlgorithm >= 11 && SurfaceAlgorithm <= 17)) WBedCondition = 1;
  if (SurfaceAlgorithm == 11) F157Mode = 30;
}

// The cell rules that do not keep the structured columns.
void ReadF64(int n) {
  ScanIntF(n, GridAlgorithm, Within(0, 500));
  if (DropsStructuredColumns(GridAlgorithm)) StructuredColumns = 0;
}

// Water temperature is constituent 0.
void ReadF67(int n) {
  ScanIntF(n, WaterTemperature, Within(0, 1));
  if (WaterTemperature == 1) {
    std::snprintf(WqNames[0], sizeof WqNames[0], "%s", kTemperatureName);
    if (NoWq == 0) NoWq = 1;
  }
}

// The second value is the number of sizes, as the fourth value of G 1.
void ReadF79(int n) {
  NeedValues(ScanControl("%d %d", &F79Option, &NoSizes), 2, n);
  CheckF(n, 1, F79Option, Within(0, 10));
  CheckF(n, 2, NoSizes, Within(0, 10));
}

// The Coriolis parameter of F 51, with the factor of its stabilising term.
void ReadF80(int n) {
  NeedValues(ScanControl("%lf %lf", &CoriolisParameter, &CoriolisApFactor), 2, n);
  CheckF(n, 2, CoriolisApFactor, NotBelow(0));
  CheckF(n, 1, CoriolisParameter, Within(-2, 2));
  CoriolisFlag = 1;
}

// F 86 and F 94 share their depths: the later of the two in the file wins.
void ReadF86(int n) {
  ScanCountedRealF(n, DepthLimit2, Within(0, 10));
  MinDepth2 = DepthLimit2;
  MinDepth1 = 0.25 * DepthLimit2;
}

void ReadF94(int n) {
  NeedValues(ScanControl("%lf %lf", &MinDepth1, &MinDepth2), 2, n);
  CheckF(n, 2, MinDepth2, NotBelow(0));
  CheckF(n, 1, MinDepth1, NotBelow(0));
  DepthLimit2 = MinDepth2;
}

// Switches the wall-zero variant 2 on unless F 92 chose one already.
void ReadF95(int n) {
  NeedValues(ScanControl("%lf %lf", &F95Values[0], &F95Values[1]), 2, n);
  CheckF(n, 1, F95Values[0], NotBelow(0));
  CheckF(n, 2, F95Values[1], NotBelow(0));
  if (WallZeroFlag == 0) WallZeroFlag = 2;
}

// The periodic output runs at the smallest positive interval given.
void ReadF101(int n) {
  int* o = OutputInterval;
  NeedValues(ScanControl("%d %d %d %d", &o[1], &o[2], &o[3], &o[4]), 4, n);
  int smallest = 0;
  for (int k = 1; k <= 4; ++k)
    if (o[k] > 0 && (smallest == 0 || o[k] < smallest)) smallest = o[k];
  o[0] = smallest > 0 ? smallest : 1000000;
}

// One data set per size class.
void ReadF131(int) {
  const int k = ScanIntIn(Within(1, 20), "Error for F 131 in control - index\n");
  const char* e = "Error for F 131 in control - negative cohesion\n";
  double c = 0.0;
  if (ScanControl("%lf", &c) < 1) RefuseDataSet(e, CountText(2, 1));
  CheckValue(e, 2, c, NotBelow(0));
  SizeCohesion[k] = c;
}

}  // namespace

TELVO_REGISTER(RegisterDefaults(Defaults));
TELVO_REGISTER(RegisterReader('F', 5, ReadF5));
TELVO_REGISTER(RegisterReader('F', 7, ReadF7));
TELVO_REGISTER(RegisterReader('F', 27, ReadF27));
TELVO_REGISTER(RegisterReader('F', 36, ReadF36));
TELVO_REGISTER(RegisterReader('F', 64, ReadF64));
TELVO_REGISTER(RegisterReader('F', 67, ReadF67));
TELVO_REGISTER(RegisterReader('F', 79, ReadF79));
TELVO_REGISTER(RegisterReader('F', 80, ReadF80));
TELVO_REGISTER(RegisterReader('F', 86, ReadF86));
TELVO_REGISTER(RegisterReader('F', 94, ReadF94));
TELVO_REGISTER(RegisterReader('F', 95, ReadF95));
TELVO_REGISTER(RegisterReader('F', 101, ReadF101));
TELVO_REGISTER(RegisterReader('F', 131, ReadF131));
// A cohesion per size: the size is the key.
TELVO_REGISTER(RegisterKeyValues('F', 131, 1));

}  // namespace telvo
