#include "files/wlinit.h"

#include <cstdio>

#include "grid/interpolate_variables.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/runstate.h"
#include "model/strict_number.h"
#include "model/text_input.h"
#include "solvers/solvers.h"

namespace telvo {

namespace {

int Refuse(const char* why) {
  BoogiePrintf("%s", why);
  SetMessageText("%s", kWlinitRefusedText);
  return -1;
}

// The points of the open file, at most 5 per cell, each given to
// take(i, j, level); false, with the refusal, when a value is not a number.
template <class Take>
bool ScanPoints(FILE* f, Take take) {
  const long limit = 5L * NoCells;
  long lines = 0;
  int i, j;
  double level;
  NumberRead stop = NumberRead::Ok;
  while (lines < limit && StrictScanf(f, &stop, "%d %d %lf\n", &i, &j, &level) == 3) {
    ++lines;
    take(i, j, level);
  }
  if (stop != NumberRead::Bad) return true;
  ReportRefusal("Error reading wlinit file, " + BadNumberPlace(f));
  return false;
}

// False when a value is not a number: the fill is not run on it, and the
// file is read again at the next call.
bool ReadFile() {
  FILE* f = OpenTextForReading("wlinit");
  if (!f && ReportUnopenedInput("wlinit")) return false;
  if (!f) {
    SetMessageText("have not used 'wlinit' file ");
    WlinitFileState = -1;
    for (int c = 1; c <= NoColumns; ++c) WlinitColumn[c] = 0.1;
    return true;
  }
  int taken = 0;
  const bool read = ScanPoints(f, [&](int i, int j, double level) {
    if (i < 1 || i >= NoGridLinesI || j < 1 || j >= NoGridLinesJ) return;
    const int col = pointbed[i][j];
    if (col >= 0 && col <= NoColumns) WlinitColumn[col] = level;
    ++taken;
  });
  if (!read) {
    std::fclose(f);
    return false;
  }
  WlinitFileState = 1;
  BoogiePrintf("Have read %d water level points from wlinit file\n", taken);
  std::fclose(f);
  return true;
}

// Level of the water surface in a column with cells: the top of its top cell.
double TopLevel(int b) {
  for (int g = 0; g < MaxCeller; ++g) {
    const int t = Ccellt[b];
    if (t < 1 || t >= MaxCeller) break;
    b = t;
  }
  return Czcenter[b] + Ckdist[b];
}

void ClearSecondNeighbours(int first, int last) {
  for (auto* a : {&Caee, &Caww, &Cann, &Cass})
    if (!a->empty())
      for (int c = first; c <= last; ++c) (*a)[c] = 0.0;
  for (auto* a : {&Cnomulte, &Cnomultw, &Cnomultn, &Cnomults})
    if (!a->empty())
      for (int c = first; c <= last; ++c) (*a)[c] = 0;
}

void ClearTemporaryCells(int first, int last) {
  for (int c = first; c <= last; ++c) {
    Cap[c] = Cae[c] = Caw[c] = Can[c] = Cas[c] = Csource[c] = 0.0;
    Cf[c] = Cf_old[c] = 0.0;
    Ccelle[c] = Ccellw[c] = Ccelln[c] = Ccells[c] = 0;
  }
  ClearSecondNeighbours(first, last);
}

// The temporary cells of the fill: one per column of block 1.
long FillCells() {
  const BlockRecord& r = Blocks[1];
  const int ni = r.ILast - r.IFirst + 1, nj = r.JLast - r.JFirst + 1;
  return ni > 0 && nj > 0 ? (long)ni * nj : 0;
}

}  // namespace

std::string WlinitGridRefusal() {
  const int columns = NoColumns == 0 ? BedColumnsAfterInterpolation() : NoColumns;
  if (columns == 0 || WlinitColumn.empty() || pointbed.empty())
    return "Error: the wlinit fill needs a grid with bed columns. Build or read the grid first.\n";
  if ((long)NoCells + FillCells() > (long)MaxCeller - 1)
    return "Error: Unstructured arrays are too small for the wlinit fill. Increase with the F 65 data set.\n";
  return "";
}

bool CheckWlinit() {
  if (WlinitFileState != 0) return true;
  FILE* f = OpenTextForReading("wlinit");
  if (!f) return !ReportUnopenedInput("wlinit");
  const bool read = ScanPoints(f, [](int, int, double) {});
  std::fclose(f);
  return read;
}

int ReadWlinit() {
  // After a grid file the columns are not numbered yet.
  if (NoColumns == 0) InterpolateVariables();
  if (const std::string why = WlinitGridRefusal(); !why.empty()) return Refuse(why.c_str());
  const BlockRecord& r = Blocks[1];
  const int ni = r.ILast - r.IFirst + 1;
  const long n = FillCells();

  if (WlinitFileState == 0 && !ReadFile()) return -1;

  const int first = NoCells + 1, last = NoCells + (int)n;
  const double k = WlinitCoupling;
  auto temp = [&](int i, int j) { return first + (j - r.JFirst) * ni + (i - r.IFirst); };
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      const int c = temp(i, j);
      const int col = pointbed[i][j];
      const double a = m_armap[i][j];
      Ccelln[c] = j < r.JLast ? temp(i, j + 1) : 0;
      Ccells[c] = j > r.JFirst ? temp(i, j - 1) : 0;
      Ccelle[c] = i < r.ILast ? temp(i + 1, j) : 0;
      Ccellw[c] = i > r.IFirst ? temp(i - 1, j) : 0;
      Cf[c] = Cf_old[c] = WlinitColumn[col];
      Cas[c] = j > r.JFirst ? k : 0.0;
      Can[c] = j < r.JLast ? k : 0.0;
      Cae[c] = i < r.ILast ? k : 0.0;
      Caw[c] = i > r.IFirst ? k : 0.0;
      Cap[c] = a / TimeStep + Cas[c] + Can[c] + Cae[c] + Caw[c];
      Csource[c] = Cf_old[c] * a / TimeStep;
      // A column without area or coupling keeps its own level.
      if (!(Cap[c] > 0.0)) {
        Cap[c] = 1.0;
        Csource[c] = Cf_old[c];
      }
      const int b = (int)GridZ[i][j][0];
      if (b >= 1 && b < MaxCeller) {
        const double level = TopLevel(b);
        Cap[c] = 1e30;
        Csource[c] = 1e30 * level;
        Cf[c] = level;
      }
    }
  ClearSecondNeighbours(first, last);
  Gauss2D(first, last, 10);
  for (int j = r.JFirst; j <= r.JLast; ++j)
    for (int i = r.IFirst; i <= r.ILast; ++i) {
      const int col = pointbed[i][j];
      if (col >= 1 && col <= NoColumns) WlinitColumn[col] = Cf[temp(i, j)];
    }
  ClearTemporaryCells(first, last);
  return 0;
}

}  // namespace telvo
