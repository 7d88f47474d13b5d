// The reader of `vegdata`.  It goes through the file one character at a
// time: each of the capitals U, T, C, A and V starts a record wherever it
// stands (comments included), everything else is passed over.  Records read
// before the first T form data set 0 at time 0.
//
// Every index and count taken from the file is bounded here: the grid
// column of a C, A or V record, the data set a T opens, the levels a record
// brings (buffers sized by "F 201", not by a fixed length).
#include "files/vegdata.h"
#include "grid/interpolate_variables.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/strict_number.h"
#include "model/text_input.h"

#include <algorithm>
#include <cstdio>
#include <vector>


namespace telvo {

int VegetationColumn(int i, int j) {
  const int bottom = (int)GridZ[i][j][0];
  if (bottom < 1 || bottom > NoCells) return 0;
  const int b = Ccolumn[bottom];
  return b >= 1 && b < Bveg.dim(0) ? b : 0;
}

namespace {

// The letters that start a record; one may follow a number directly.
constexpr const char* kRecordLetters = "UTCAV";

void CellError(int i, int j, const char* what) {
  BoogiePrintf("Error for cell (%d,%d) at time %d\n", i, j, iTime + 1);
  BoogiePrintf("%s", what);
}

bool InsideGrid(int i, int j) {
  const int ni = std::min<int>(NoGridLinesI + 1, (int)GridZ.dim(0) - 1);
  const int nj = std::min<int>(NoGridLinesJ + 1, (int)GridZ.dim(1) - 1);
  return i >= 0 && i <= ni && j >= 0 && j <= nj;
}

// A value that is not a number ends the run with the code of its place.
[[noreturn]] void BadNumber(FILE* f, int code) {
  FatalStop(code, "Error in Vegdata file, %s\n", BadNumberPlace(f).c_str());
}

// One value; false when none stands there.
bool Real(FILE* f, double& x, int code) {
  const NumberRead r = ReadStrictReal(f, x, kRecordLetters);
  if (r == NumberRead::Bad) BadNumber(f, code);
  return r == NumberRead::Ok;
}

// The grid column of a record; false when it is not there.
bool Column(FILE* f, int& i, int& j) {
  NumberRead stop = NumberRead::Ok;
  const int got = StrictScanf(f, &stop, "%d %d", &i, &j);
  if (stop == NumberRead::Bad) BadNumber(f, -4);
  return got == 2;
}

// Reads up to n reals; returns how many came.
int ReadReals(FILE* f, std::vector<double>& into, int n, int code) {
  for (int l = 0; l < n; ++l)
    if (!Real(f, into[(size_t)l], code)) return l;
  return n;
}

// What the letters of a file have been so far: V alone, or C and A alone.
void NoteRecordKind(int letter) {
  if (letter == 'V') {
    if (VegRecordKind == 0) VegRecordKind = 1;
    if (VegRecordKind == 2) VegRecordKind = 3;
  } else {
    if (VegRecordKind == 0) VegRecordKind = 2;
    if (VegRecordKind == 1) VegRecordKind = 3;
  }
}

void FirstDataSet() {
  if (iTime < 0) iTime = 0;
}

struct Scan {
  FILE* f;
  // False for a read ahead, which refuses what the read would refuse and
  // stores nothing.
  bool store = true;
  bool sawU = false;
  // A read ahead of a grid whose columns the read numbers first cannot tell
  // whether a profile before the first T lands in a column, which starts
  // the first time set: the time sets are then left to the read.
  bool timesUnknown = false;
  int profiles = 0;  // A and V records
  int lastChar = 0, lastI = 0, lastJ = 0;
  std::vector<double> levels, values;
};

void ReadTime(Scan& s) {
  double t = 0.0;
  Real(s.f, t, -4);
  ++iTime;
  if (iTime >= NoVegSets && !s.timesUnknown)
    FatalStop(-4, "Error in Vegdata file: number of time steps is larger than what is given on the F 201 data set\n");
  if (s.store) VegTime[iTime] = t;
}

void ReadSizes(Scan& s) {
  s.sawU = true;
  int p = 0, l = 0, n = 0;
  NumberRead stop = NumberRead::Ok;
  const int got = StrictScanf(s.f, &stop, "%d %d %d", &p, &l, &n);
  if (stop == NumberRead::Bad) BadNumber(s.f, -5);
  if (got != 3 || p != NoVegParam || l != NoVegLevels || n != NoVegSets)
    FatalStop(-5, "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n");
}

// All rows of one column; the rest of the line is left to the scan.
void ReadColumnRows(Scan& s) {
  int i, j;
  if (!Column(s.f, i, j)) return;
  s.lastI = i;
  s.lastJ = j;
  if (!InsideGrid(i, j)) {
    CellError(i, j, "Cell indexes outside the grid\n");
    FatalStop(-4);
  }
  const int b = s.store ? VegetationColumn(i, j) : 0;
  FirstDataSet();
  for (int p = 0; p <= NoVegParam; ++p)
    for (int l = 0; l < NoVegLevels; ++l) {
      double v;
      if (!Real(s.f, v, -7))
        FatalStop(-7, "Error in Vegdata file, line i=%d, j=%d, timestep=%d, var=%d, level=%d\n", i, j, iTime, p, l);
      if (b > 0) Bveg[b][iTime][p][l] = v;
    }
}

// The levels and values of one column's profile.
void ReadProfile(Scan& s) {
  int i, j;
  if (!Column(s.f, i, j)) return;
  ++s.profiles;
  s.lastI = i;
  s.lastJ = j;
  if (!InsideGrid(i, j)) FatalStop(-4);
  const int n = NoVegLevels;
  // A level that cannot be read is not consumed, so the values fail at the
  // same place and end the run below.
  if (ReadReals(s.f, s.levels, n, -8) < n) CellError(i, j, "Have not read sufficient number of levels\n");
  if (ReadReals(s.f, s.values, n, -8) < n) {
    CellError(i, j, "Have not read sufficient number of vegparam values\n");
    FatalStop(-8);
  }
  std::fscanf(s.f, "\n");
  for (int l = 1; l < n; ++l)
    if (s.levels[(size_t)l - 1] + 1e-10 > s.levels[(size_t)l]) {
      CellError(i, j, "Levels must be given in rising order\n");
      FatalStop(-8, "Lev[%d] = %lf, Lev[%d] = %lf\n", l - 1, s.levels[(size_t)l - 1], l, s.levels[(size_t)l]);
    }
  // The read numbers the columns first where none are numbered yet: the
  // record is taken to land, as one of the grid's does.
  if (!s.store && NoColumns == 0) {
    if (iTime < 0) s.timesUnknown = true;
    FirstDataSet();
    return;
  }
  const int b = VegetationColumn(i, j);
  if (b == 0) return;
  FirstDataSet();
  if (!s.store) return;
  for (int l = 0; l < n; ++l) {
    Bveg[b][iTime][0][l] = s.levels[(size_t)l];
    Bveg[b][iTime][1][l] = s.values[(size_t)l];
  }
}

// The records of the whole file.
void ScanVegdata(Scan& s) {
  VegRecordKind = 0;
  iTime = -1;
  s.levels.assign((size_t)NoVegLevels, 0.0);
  s.values.assign((size_t)NoVegLevels, 0.0);

  // To the end of the file, however long: a record is never lost unsaid.
  for (int ch; (ch = std::fgetc(s.f)) != EOF;) {
    s.lastChar = ch;
    switch (ch) {
      case 'T': ReadTime(s); break;
      case 'U': ReadSizes(s); break;
      case 'C':
        NoteRecordKind(ch);
        ReadColumnRows(s);
        break;
      case 'A':
      case 'V':
        NoteRecordKind(ch);
        ReadProfile(s);
        break;
      default: break;
    }
  }
  std::fclose(s.f);
}

// The checks of the whole file, after its records.
void RefuseWithoutSizes(const Scan& s) {
  if (!s.sawU && !(NoVegParam == 1 && NoVegLevels == 4 && NoVegSets == 1))
    FatalStop(-6, "Error in Vegdata file, U data set is missing\n");
}

void RefuseOtherTimeSets(const Scan& s) {
  if (NoVegSets > 1 && iTime + 1 != NoVegSets && !s.timesUnknown) {
    BoogiePrintf("Error in vegdata file: %d time steps given, while the\n", iTime + 1);
    FatalStop(-8, "F 201 data set in the control file specifies %d data sets\n", NoVegSets);
  }
}

FILE* OpenVegdata() {
  FILE* f = OpenTextForReading("vegdata");
  if (!f) FatalStop(-4, "%s\n", UnopenedInputText("vegdata").c_str());
  return f;
}

}  // namespace

void ReadVegdata() {
  // Records land under column numbers, which a grid file alone leaves unset.
  if (NoColumns == 0) InterpolateVariables();
  Scan s;
  s.f = OpenVegdata();
  for (int c = 0; c <= NoCells; ++c) Cporosity[c] = 0.0;
  ScanVegdata(s);
  VegdataRead = 1;
  RefuseWithoutSizes(s);
  if (PrintLetter == 'D') {
    BoogiePrintf("Have read %d data sets from vegdata file\n", s.profiles);
    BoogiePrintf("Last parameters: %c %d %d\n", s.lastChar, s.lastI, s.lastJ);
  }
  RefuseOtherTimeSets(s);
}

void CheckVegdata() {
  const int time = iTime, kind = VegRecordKind;
  Scan s;
  s.store = false;
  s.f = OpenVegdata();
  ScanVegdata(s);
  RefuseWithoutSizes(s);
  RefuseOtherTimeSets(s);
  iTime = time;
  VegRecordKind = kind;
}

}  // namespace telvo
