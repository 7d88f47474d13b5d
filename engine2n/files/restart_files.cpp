// WriteCompres, WriteCon2res and the first two steps of ReadCompresCon2res.
// The readers stop quietly at the first value that does not read: the cells
// read until then keep the file's values, the others their own, and only a
// complete read says "have read".  A value that is not a number (nan, inf)
// refuses the file.
#include "files/restart_files.h"

#include <algorithm>
#include <cstdio>

#include "control/control_scan.h"
#include "files/numbered_names.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/strict_number.h"

namespace telvo {

namespace {

// "P 9" numbers both files.
FILE* OpenConcFile(const NameSeries& series, const char* fixedName) {
  char name[64];
  if (NumberedConcFiles != 0)
    FirstFreeName(series, name, sizeof name);
  else
    std::snprintf(name, sizeof name, "%s", fixedName);
  return std::fopen(name, "w");
}

// The cells a two-index field holds (`NoCells`, bounded by its rows).
int CellsOf(const Array2<double>& a) {
  return a.empty() ? 0 : (int)std::max<idx_t>(0, std::min<idx_t>(NoCells, a.dim(1) - 1));
}

int RowsOf(const Array2<double>& a, int wanted) {
  return a.empty() ? 0 : (int)std::min<idx_t>(wanted, a.dim(0));
}

// One value of a field; false at the first that does not read.  A value that
// is not a number sets `bad` (it is not stored).
bool Value(FILE* f, double& into, bool& bad) {
  double v = 0.0;
  const NumberRead r = ReadStrictReal(f, v);
  bad = r == NumberRead::Bad;
  if (r == NumberRead::Ok) into = v;
  return r == NumberRead::Ok;
}

// The refusal of a restart file that holds a value that is not a number: the
// computation would start from it.  -1, as for a file of another grid.
int RefuseBadNumber(const char* name, FILE* f) {
  BoogiePrintf("Error reading %s file, %s\n", name, BadNumberPlace(f).c_str());
  std::fclose(f);
  return -1;
}

// The constituents; a missing file changes nothing.
int ReadCompres() {
  FILE* f = OpenTextForReading("compres");
  if (!f) {
    SetMessageText("could not open 'compres' file ");
    return 0;
  }
  const int cells = CellsOf(Cwq), rows = RowsOf(Cwq, NoWq);
  bool complete = true, bad = false;
  for (int c = 1; c <= cells && complete; ++c)
    for (int q = 0; q < rows && complete; ++q) complete = Value(f, Cwq[q][c], bad);
  if (bad) return RefuseBadNumber("compres", f);
  std::fclose(f);
  if (complete) SetMessageText("have read 'compres' file ");
  return 0;
}

// The suspended sediment; -1 when the header does not fit.
int ReadCon2res() {
  FILE* f = OpenTextForReading("con2res");
  if (!f) {
    SetMessageText("could not open 'con2res' file ");
    return 0;
  }
  int cellsInFile = 0, sizesInFile = 0;
  NumberRead stop = NumberRead::Ok;
  (void)StrictScanf(f, &stop, "%d %d", &cellsInFile, &sizesInFile);
  if (stop == NumberRead::Bad) return RefuseBadNumber("con2res", f);
  if (cellsInFile != NoCells || sizesInFile != NoSizes) {
    std::fclose(f);
    BoogiePrintf("Error reading con2res file\n");
    BoogiePrintf("con2res: No. cells = %d, no. sizes = %d\n", cellsInFile, sizesInFile);
    BoogiePrintf("Unstruc/control file: No. cells = %d, no. sizes = %d\n", NoCells, NoSizes);
    return -1;
  }
  const int cells = CellsOf(Cconc), rows = RowsOf(Cconc, NoSizes + 1);
  // The previous-step copy exists only in a transient run.
  const bool old = !Cconc_old.empty() && CellsOf(Cconc_old) >= cells && RowsOf(Cconc_old, rows) >= rows;
  bool complete = true, bad = false;
  for (int c = 1; c <= cells && complete; ++c)
    for (int s = 0; s < rows && complete; ++s) {
      complete = Value(f, Cconc[s][c], bad);
      if (complete && old) Cconc_old[s][c] = Cconc[s][c];
    }
  if (bad) return RefuseBadNumber("con2res", f);
  std::fclose(f);
  if (complete) SetMessageText("have read 'con2res' file ");
  return 0;
}

}  // namespace

int WriteCompres() {
  if (NoWq == 0) return -1;
  FILE* f = OpenConcFile(CompresSeries, "compres");
  if (!f) {
    UnopenedOutput("compres");
    return 1;
  }
  const int cells = CellsOf(Cwq), rows = RowsOf(Cwq, NoWq);
  for (int c = 1; c <= cells; ++c) {
    for (int q = 0; q < rows; ++q) std::fprintf(f, "%e ", Cwq[q][c]);
    std::fputs("\n", f);
  }
  std::fclose(f);
  SetMessageText("have written 'compres' file ");
  return 0;
}

int WriteCon2res() {
  FILE* f = OpenConcFile(Con2resSeries, "con2res");
  if (!f) {
    UnopenedOutput("con2res");
    return 1;
  }
  const int cells = CellsOf(Cconc), rows = RowsOf(Cconc, NoSizes + 1);
  for (int c = 1; c <= cells; ++c) {
    Cconc[0][c] = 0.0;
    for (int s = 1; s < rows; ++s) Cconc[0][c] += Cconc[s][c];
  }
  std::fprintf(f, "%d %d\n", NoCells, NoSizes);
  for (int c = 1; c <= cells; ++c) {
    for (int s = 0; s < rows; ++s) std::fprintf(f, "%e ", Cconc[s][c]);
    std::fputs("\n", f);
  }
  std::fclose(f);
  SetMessageText("have written 'con2res' file ");
  return 0;
}

int ReadCompresCon2res() {
  if (NoWq != 0)
    if (const int r = ReadCompres(); r < 0) return r;
  if (SedimentMode > 0)
    if (const int r = ReadCon2res(); r < 0) return r;
  return ReadFracres();
}

}  // namespace telvo
