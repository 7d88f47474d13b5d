#include "control/kread.h"

#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/combination_refusals.h"
#include "control/control_new.h"
#include "control/dataset_refusal.h"
#include "control/dataset_registry.h"
#include "control/dataset_values.h"
#include "control/dataset_warnings.h"
#include "control/gdata.h"
#include "control/shared_settings.h"
#include "control/value_ranges.h"
#include "control/value_scan.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

extern FILE* CurrentControlFile;

void ApplyEngineThreadCount() {
  omp_set_dynamic(0);
  omp_set_num_threads(EngineThreadCount > 0 ? EngineThreadCount : 1);
}

// ---------------------------------------------------------------- opening --

void KreadOpen() {
  if (!BoogieCreate()) {
    SetBoogieUnopenedText();
    FatalExit(-3);
  }
  // The start-up made `control` when there was none: a name that is there
  // and cannot be read (a link that leads nowhere, a file without read
  // permission, no descriptor left) is refused with the system's reason.
  CurrentControlFile = OpenTextForReading("control");
  if (!CurrentControlFile) {
    SetMessageText("cannot open file 'control' ");
    FatalStop(-4, "Error, cannot open file 'control' (%s)\n", InputOpenFailure());
  }
  SetMessageText(" Reading data file    ");
  SetModeText(" In kread         ");
  BoogiePrintf("TELVO 2 2011 output file\n");
  BoogiePrintf("In kread \n\n");
  // A file saved as UTF-16, or one that is no text at all, holds no data set
  // the scanner can find: the run would do nothing and end as a success.
  if (const std::string why = NotTextReason(CurrentControlFile); !why.empty())
    FatalStop(1, "Error, 'control' is not a text file (%s): save it as plain text, ASCII or UTF-8\n", why.c_str());
}

void KreadDefaults() {
  RunAllDefaults();

  for (int b = 0; b < MaxBlockRecords; ++b) {
    Blocks[b] = BlockRecord{};
    Blocks[b].Visible = 1;
  }
  for (int b = 0; b < 100; ++b) G25BlockFlags[b] = 0;
  for (int g = 0; g < NoDischargeGroupRecords; ++g) {
    DischargeGroup& d = DischargeGroups[g];
    d.Inflow = 1;
    d.ZeroGradient = 0;
    d.LevelFrom = 1;
    d.LevelTo = 151;
    d.NoSurfaces = 0;
    d.NoPoints = 0;
    d.Discharge = 0.0;
  }
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 20; ++c) {
      MIndex[r][c] = -1;
      MValue[r][c] = 0.0;
    }
  NoOutblocks = NoAttractions = NoMovePointCount = NoConnections = NoInitValues = 0;
  NoTimeiRows = NoTimeoGroups = NoNestEntries = NoProfileSets = NoM = NoColumns = 0;
  NoInflowI = InflowMaxK = NoSurfaceUpdates = NoSurfaceUpdateFailures = NoNDataSets = 0;
  ArraysReady = 0;
  ErrorFlag = 0;
  TimeiStepFlag = TimeiSedFlag = SupercriticalFlag = 0;
  VegdataRead = FracresRead = ResultRead = CyclicFlag = 0;
  GridRebuiltFlag = 0;
  InitLevelMode = CurrentLevel = iPres2 = jPres2 = 0;
  MaxDepth = 0.0;
  RefGroup = -1;
  TfsMinDepth = 0.02;
  W1DataSetRead = LevelsFromGeodata = 0;
  NoBlockAreas = 0;
  KeepSettingDefaults();
}

// ------------------------------------------------------------- first pass --

static bool IsDataSetLetter(int c) {
  return c == 'F' || c == 'G' || c == 'H' || c == 'I' || c == 'K' || c == 'L' || c == 'M' ||
         c == 'N' || c == 'P' || c == 'Q' || c == 'S' || c == 'T' || c == 'W';
}

// A data set whose values held a bad number and whose reader let it pass
// (its values were not counted, or not checked) is refused in the form of
// its letter's own messages.
[[noreturn]] static void RefuseBadDataSet(int letter, const int* nums) {
  switch (letter) {
    case 'F':
      RefuseBadValue(FMessage(nums[0]));
    case 'M':
      RefuseBadValue(Text("Error for M %d data set\n", nums[0]));
    case 'Q':
      RefuseBadValue(Text("Input error for Q %d %d in control\n", nums[0], nums[1]));
    case 'G':
    case 'K':
    case 'P':
    case 'W':
    case 'H':
      RefuseBadValue(Text("Input error for %c %d in control", letter, nums[0]));
    default:
      RefuseBadValue(Text("Input error for %c in control", letter));
  }
}

static void ReadDataSet(int letter) {
  BeginDataSet();
  int nums[2] = {0, 0};
  int got = 0;
  switch (letter) {
    case 'F':
      got = ScanDataSetNumber(" %d", &nums[0]);
      break;
    case 'G':
    case 'L':
      got = ScanDataSetNumber("%d", &nums[0]);
      break;
    case 'K':
    case 'P':
    case 'W':
    case 'H':
      got = ScanDataSetNumber(" %d", &nums[0]);
      break;
    case 'I':
    case 'M':
    case 'S':
      got = ScanDataSetNumber(" %d", &nums[0]);
      break;
    case 'N':
      got = ScanDataSetNumber(" %d %d", &nums[0], &nums[1]);
      break;
    case 'Q':
      got = ScanDataSetNumber("%d %d", &nums[0], &nums[1]);
      break;
    case 'T':
      if (LetterReaderFn fn = FindLetterReader('T')) fn(nums, 0);
      FinishDataSet("T", true);
      NoteDataSetLine('T', 0, DataSetLine());
      return;
  }
  // No number after the letter: the letter was part of a comment.
  if (got < 1) return;
  // The texts of F 2 and F 7 follow their number directly.
  if (!(letter == 'F' && (nums[0] == 2 || nums[0] == 7))) CheckDataSetNumberEnd(nums[got - 1]);
  if (BadValuePending()) RefuseBadDataSet(letter, nums);
  if (letter == 'K' || letter == 'P' || letter == 'W' || letter == 'H') ScanDataSetNumber(" ");
  // Readers are registered by number for F, G, K, P and W; a letter's own
  // reader takes the rest (H refuses its negative numbers that way).
  const NumberedReaderFn numbered = FindReader((char)letter, nums[0]);
  const LetterReaderFn own = numbered ? nullptr : FindLetterReader((char)letter);
  if (numbered)
    numbered(nums[0]);
  else if (own)
    own(nums, got);
  else
    WarnUnknownDataSet((char)letter, nums[0]);
  if (BadValuePending()) RefuseBadDataSet(letter, nums);
  const RepeatRule repeat = RepeatRuleOf((char)letter, nums[0]);
  const bool record = (numbered || own) && !repeat.rows;
  // L's number counts the values that follow: one of its values, not a key.
  if (letter == 'L')
    FinishDataSet("L", record, 0, {GivenValue{std::to_string(nums[0])}});
  else
    FinishDataSet(got > 1 ? Text("%c %d %d", letter, nums[0], nums[1]) : Text("%c %d", letter, nums[0]), record,
                  repeat.keyValues);
  NoteDataSetLine((char)letter, nums[0], DataSetLine());
}

// A file cut at a pass's turn limit would lose what follows the cut: it is
// refused when a data set follows (one of `letters` with its number), since
// the run would otherwise go on with defaults.  Text without a data set after the cut loses nothing.
static void RefuseCutFile(int pass, int turns, const char* letters) {
  const int line = TextLineAt(ControlFile());
  int number;
  for (int c; (c = ControlGetc()) != EOF;)
    if (std::strchr(letters, c) && ScanDataSetNumber("%d", &number) == 1) {
      char text[300];
      std::snprintf(text, sizeof text,
                    "Error: the control file is read only up to turn %d of pass %d (line %d); "
                    "the data sets after it would be lost: shorten its comments or its title\n",
                    turns, pass, line);
      FatalStop(1, "%s", text);
    }
}

void KreadFirstPass() {
  int turn = 0;
  for (; turn < FirstPassTurns; ++turn) {
    int c = ControlGetc();
    if (c == EOF) break;
    if (IsDataSetLetter(c)) ReadDataSet(c);
  }
  if (turn >= FirstPassTurns) RefuseCutFile(1, turn, "FGHIKLMNPQSW");
}

// -------------------------------------------------------- after the pass --

// A companion file holds a value that is not a number: the run would compute
// on it, so it ends here, with the file, the line and the value.
[[noreturn]] static void RefuseBadNumber(const char* name, FILE* f, int code = 1) {
  FatalStop(code, "Error reading %s file, %s\n", name, BadNumberPlace(f).c_str());
}

void KreadGeodataRange() {
  FILE* f = OpenInputIfThere("geodata");
  if (!f) return;
  double x, y, z, largest = -1e20, smallest = 1e20;
  long points = 0, last = 0;
  NumberRead stop = NumberRead::Ok;
  for (long at = 0; points < 10000000 && StrictScanf(f, &stop, "E %lf %lf %lf\n", &x, &y, &z) == 3;
       at = std::ftell(f)) {
    if (z > largest) largest = z;
    if (z < smallest) smallest = z;
    last = at;
    ++points;
  }
  if (stop == NumberRead::Bad) RefuseBadNumber("geodata", f);
  // Without a single point there is no range to take.
  if (points == 0) {
    std::fclose(f);
    return;
  }
  InitialLevel = largest + 1.0;
  LevelsFromGeodata = 1;
  // Spread over the nk vertical lines (the table holds 1000 levels).
  const int nk = NoGridLinesK;
  const int top = nk < 999 ? nk : 999;
  for (int k = 1; k <= top; ++k)
    VerticalDistribution[k] = smallest + (k - 1) * (largest - smallest) / (nk > 1 ? nk - 1 : 1);
  for (const std::string& replaced : NoteSharedSettings(kGeodataRange, 0, {}))
    BoogieAndTerminal("Warning: " + replaced);
  // Points all at one level (or too close for nk levels) give equal levels:
  // where the cell rule takes them, a layer of cells of no volume, which had
  // ended the run in the geometry naming koordina and unstruc.  Refused
  // here, as equal G 3 levels are, with the lines of the points.
  const int first = FirstLevelUsed();
  for (int k = first + 1; first > 0 && k <= top; ++k) {
    if (VerticalDistribution[k] > VerticalDistribution[k - 1]) continue;
    const int from = TextLineAt(f, 0), to = TextLineAt(f, last);
    const std::string lines = from == to ? Text("line %d", to) : Text("lines %d to %d", from, to);
    const std::string found =
        largest > smallest ? Text("found levels %s to %s, too close together for %d grid levels",
                                  NumberText(smallest).c_str(), NumberText(largest).c_str(), nk)
                           : Text("found every point at level %s", NumberText(largest).c_str());
    FatalStop(1,
              "Error reading geodata file, %s: points at different levels expected (without a W 1 data set the "
              "levels of the grid lines are spread from the lowest point to the highest), %s\n",
              lines.c_str(), found.c_str());
  }
  std::fclose(f);
}

void KreadAfterPass() {
  if (CurrentControlFile) std::fclose(CurrentControlFile);
  CurrentControlFile = nullptr;
  KeepSettingsAsRead();
  if (!W1DataSetRead) KreadGeodataRange();
  for (const std::string& w : SharedSettingsSaidAfterTheFile()) BoogieAndTerminal("Warning: " + w);
  BoogiePrintf("TurbulenceModel = %d (F 24)\n", TurbulenceModel);
  if (NoThreads == 0) {
    omp_set_num_threads(1);
    omp_set_dynamic(0);
  }
  EngineThreadCount = NoThreads > 0 ? NoThreads : 1;
  ApplyEngineThreadCount();
  BoogiePrintf("Number of threads: %d (F 206)\n", NoThreads);
  RefuseCombinationsBeforeArrays();
  // 7., 8.
  BoogieClose();
  if (AllocateStructuredArrays() != 0) FatalStop(-3, "Could not allocate enough memory");
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    FatalExit(-3);
  }
  RefuseCombinationsAfterArrays();
  if (std::fabs(AddEddyVisc) > 1e-20) BoogiePrintf("Warning: using artificial viscosity of %e\n", AddEddyVisc);
  if (F23Values[0] > 1e-10) BoogiePrintf("Using accellertated deposition routine\n");
  RefuseFractionSum();
  // Checks after reading that need the whole file and the final sizes.
  RunAfterReadChecks();
  KreadSecondPass();
  KreadStartCoordinates();
  KreadCyclic();
  KreadInflow();
  BoogieClose();
  for (int g = 0; g < MaxTimeoGroups; ++g) {
    TimeoGroup& t = TimeoGroups[g];
    t.Time = 0.0;
    t.NoPoints = 0;
    for (int p = 0; p < 25; ++p) {
      t.Letter[p] = ' ';
      t.Cell[p] = t.I[p] = t.J[p] = t.Level[p] = t.Index[p] = 0;
    }
  }
  NoTimeoGroups = 0;
  SetMessageText(" Have read data file    ");
}

// ------------------------------------------------------------ second pass --

// B: the block number, the first value, is the data set's number (a B
// without it is text); the area's values that are not read stay 0.
static void ReadBDataSet() {
  int v[5] = {0, 0, 0, 0, 0};
  BeginDataSet(false);
  const int got = ScanControl(" %d %d %d %d %d", &v[0], &v[1], &v[2], &v[3], &v[4]);
  const char* e = "Input error for B in control";
  if (BadValuePending()) RefuseBadValue(e);
  if (got < 1) return;
  int b = v[0], i1 = v[1], i2 = v[2], j1 = v[3], j2 = v[4];
  CheckValue(e, 1, b, Within(0, 19));
  // Block 0 is the whole grid.
  if (b == 0) {
    i1 = 2;
    i2 = NoGridLinesI;
    j1 = 2;
    j2 = NoGridLinesJ;
  } else {
    CheckValue(e, 2, i1, NotAbove(NoGridLinesI));
    CheckValue(e, 3, i2, NotBelow(2));
    CheckValue(e, 4, j1, NotAbove(NoGridLinesJ));
    CheckValue(e, 5, j2, NotBelow(2));
    CheckOrder(e, 4, j1, 5, j2);
    CheckOrder(e, 2, i1, 3, i2);
  }
  if (NoBlockAreas >= MaxBlockAreas)
    DataSetFailAt("Input error for B in control\nData sets must not exceed 20\n",
                  "at most %d B data sets expected, found %d", MaxBlockAreas, NoBlockAreas + 1);
  ++NoBlockAreas;
  BlockAreas[NoBlockAreas] = BlockArea{b, i1, i2, j1, j2};
  FinishDataSet("B");
}

void KreadSecondPass() {
  CurrentControlFile = OpenTextForReading("control");
  if (!CurrentControlFile) {
    SetMessageText("cannot open file 'control' ");
    FatalStop(-3, "Error, cannot open file 'control' (%s)\n", InputOpenFailure());
  }
  int turn = 0;
  for (; turn < SecondPassTurns; ++turn) {
    int c = ControlGetc();
    if (c == EOF) break;
    if (c == 'F') {
      int n = 0;
      if (ScanDataSetNumber("%d", &n) == 1 && (n == 2 || n == 7))
        for (int k = 0; k < 10; ++k) ControlGetc();
    } else if (c == 'T') {
      for (int k = 0; k < 30; ++k) ControlGetc();
    } else if (c == 'B') {
      ReadBDataSet();
    }
  }
  if (turn >= SecondPassTurns) RefuseCutFile(2, turn, "B");
  std::fclose(CurrentControlFile);
  CurrentControlFile = nullptr;
}

// ----------------------------------------------------- start coordinates --

void KreadStartCoordinates() {
  const int ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  for (int i = 1; i <= ni + 1; ++i)
    for (int j = 1; j <= nj + 1; ++j) {
      GridX[i][j] = i;
      GridY[i][j] = j;
      for (int k = 1; k <= nk; ++k) GridZ[i][j][k] = (k - 1) * InitialLevel / (nk - 1);
      GridZ[i][j][nk + 1] = GridZ[i][j][nk];
      GridPointValues[3][i][j] = GridZ[i][j][1] - 10.0;
    }
}

// ------------------------------------------------------ companion inputs --

// One line per level of the cells, numbered 1 to nk - 1 in order (a line
// for the top grid line nk may follow): a file cut short, or a line out of
// its place, would leave levels with another level's profile or none (the
// inflow of those levels then computed from zeros).
void KreadCyclic() {
  if (CyclicFlag != 0 || CyclicInflow <= 0) return;
  FILE* f = OpenInputIfThere("cyclic");
  if (!f) {
    BoogiePrintf("Have not used cyclic file\n");
    return;
  }
  const int levels = std::min(NoGridLinesK, InflowProfileSize - 1);
  const int needed = std::min(NoGridLinesK - 1, levels);
  int count = 0;
  for (int k = 1; k <= levels; ++k) {
    int level;
    double u, kin, eps;
    NumberRead stop = NumberRead::Ok;
    const long start = std::ftell(f);
    const int got = StrictScanf(f, &stop, "%d %lf %lf %lf\n", &level, &u, &kin, &eps);
    if (stop == NumberRead::Bad) RefuseBadNumber("cyclic", f);
    if (got == EOF && k > needed) break;
    if (got == EOF)
      FatalStop(1, "Error reading cyclic file, line %d: the file ends, expected the line of level %d of %d (k u k eps)\n",
                TextEndLine(f), k, needed);
    if (got != 4)
      FatalStop(1, "Error reading cyclic file, line %d: %d values, expected the 4 of level %d (k u k eps)\n",
                TextLineAt(f, start), got, k);
    if (level != k)
      FatalStop(1, "Error reading cyclic file, line %d: level %d expected, found %d\n", TextLineAt(f, start), k, level);
    InflowProfileU[k] = u;
    InflowProfileK[k] = kin;
    InflowProfileEps[k] = eps;
    count = level;
  }
  // The file holds a computed profile, one ended line per level: a last
  // line without its end was cut, perhaps inside its last number
  // ("1.070552e-0" for "1.070552e-04", 10^4 times larger).
  if (TextEndsInsideLine(f))
    FatalStop(1, "Error reading cyclic file, line %d: the file ends inside the last line\n", TextEndLine(f));
  BoogiePrintf("Have read %d points from cyclic file\n", count);
  if (count > 1) CyclicFlag = 1;
  std::fclose(f);
}

// The third value of each line is read and dropped: nothing uses it.  Each
// refusal names the line of the file after its own words.
void KreadInflow() {
  FILE* f = OpenInputIfThere("inflow", -3);
  if (!f) {
    BoogiePrintf("Have not used inflow file\n");
    return;
  }
  int lines = 0;
  for (; lines < 60000; ++lines) {
    char letter = 0;
    int i = 0, j = 0;
    NumberRead stop = NumberRead::Ok;
    const long start = std::ftell(f);
    const int n = StrictScanf(f, &stop, "%c %d %d", &letter, &i, &j);
    const int line = TextLineAt(f, start);
    if (n < 1) break;
    if (letter != 'D')
      FatalStop(-8, "Error in reading inflow file, the D data set has to be used, line %d: 'D i j' expected\n", line);
    if (stop == NumberRead::Bad) RefuseBadNumber("inflow", f, -3);
    if (n < 3) break;
    if (i < 0 || i >= InflowPointsI || j < 0 || j >= InflowLevelsK)
      FatalStop(-2, "Error in reading inflow file, too large indexes: %d %d, line %d: i from 0 to %d and j from 0 to %d "
                "expected\n", i, j, line, InflowPointsI - 1, InflowLevelsK - 1);
    double u, v, third, kin, eps;
    if (StrictScanf(f, &stop, "%lf %lf %lf %lf %lf\n", &u, &v, &third, &kin, &eps) != 5) {
      if (stop == NumberRead::Bad)
        FatalStop(-3, "Error in reading inflow file for line: %d %d, %s\n"
                  "Note that five floating point numbers must be given\n", i, j, BadNumberPlace(f).c_str());
      FatalStop(-3, "Error in reading inflow file for line: %d %d, line %d: five numbers expected\n"
                "Note that five floating point numbers must be given\n", i, j, line);
    }
    InflowU[i][j] = u;
    InflowV[i][j] = v;
    InflowK[i][j] = kin;
    InflowEps[i][j] = eps;
    if (i > NoInflowI) NoInflowI = i;
    if (j > InflowMaxK) InflowMaxK = j;
  }
  BoogiePrintf("Have read %d points in a %d x %d array from inflow file\n", lines, NoInflowI, InflowMaxK);
  std::fclose(f);
}

// ------------------------------------------------------------------ kread --

void kread() {
  KreadOpen();
  KreadDefaults();
  KreadFirstPass();
  KreadAfterPass();
}

}  // namespace telvo
