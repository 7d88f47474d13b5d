// WriteCompres, WriteCon2res and ReadCompresCon2res.  The readers take each
// file whole or not at all: one line per cell with its values, then the end
// of the file, every value finite; the three files of letter O are read into
// scratch storage and stored only when all of them have been checked.
#include "files/fracres.h"
#include "files/kept_read.h"
#include "files/numbered_names.h"
#include "files/restart_files.h"
#include "files/row_reader.h"
#include "grid/multilevel_cells.h"
#include "model/boogie.h"
#include "model/input_files.h"
#include "model/model.h"
#include "model/refusal.h"
#include "model/text_input.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>


namespace telvo {

namespace {

// "P 9" numbers both files.
WrittenName ConcFileName(const NameSeries& series, const char* fixedName) {
  if (NumberedConcFiles != 0) return {nullptr, &series};
  return {fixedName, nullptr};
}

FILE* OpenConcFile(OutputFile& out, const WrittenName& written) {
  char name[64];
  NameOfWrite(written, name, sizeof name);
  return OpenOutput(out, name);
}

// The cells a two-index field holds of `cells` (`NoCells`), bounded by its
// rows.
int CellsOf(const Array2<double>& a, int cells = NoCells) {
  return a.empty() ? 0 : (int)std::max<idx_t>(0, std::min<idx_t>(cells, a.dim(1) - 1));
}

int RowsOf(const Array2<double>& a, int wanted) {
  return a.empty() ? 0 : (int)std::min<idx_t>(wanted, a.dim(0));
}

// The values of cell c's line into `into`, the line taken first unless
// `taken`.  0, or 88 with the refusal.
int ReadRow(RowReader& in, int c, int perRow, const char* what, std::vector<double>& into, bool taken = false) {
  char expected[120];
  std::snprintf(expected, sizeof expected, "the %d %s of cell %d", perRow, what, c);
  if (!taken && !in.NextRow()) {
    in.Ended();
    return in.Refuse(88, expected);
  }
  for (int k = 0; k < perRow; ++k)
    if (!in.Real(into[(std::size_t)(c - 1) * perRow + k])) return in.Refuse(88, expected);
  return in.End() ? 0 : in.Refuse(88, expected);
}

// Reads one file of rows into `into`: `rows` lines of `perRow` values each,
// or, where the file goes on and `levelRows` is more, that many (the cells
// of the grid levels, CellsWithPendingLevels), then the end of the file.
// 0 with the lines read in `read`, or 88 with the refusal.
int ReadRows(RowReader& in, int rows, int perRow, const char* what, std::vector<double>& into, int levelRows,
             int& read) {
  read = 0;
  int c = 1;
  for (; c <= rows; ++c)
    if (const int r = ReadRow(in, c, perRow, what, into)) return r;
  if (levelRows > rows && in.NextRow()) {
    for (; c <= levelRows; ++c)
      if (const int r = ReadRow(in, c, perRow, what, into, c == rows + 1)) return r;
    rows = levelRows;
  }
  if (in.NextRow()) return in.RefuseLine(88, "more lines, expected the end of the file after cell %d", rows);
  read = rows;
  return in.RefuseCutEnd(88);
}

// A file of the three read whole into scratch storage before anything is
// stored.
struct RowFile {
  bool there = false;
  bool levels = false;      // it holds the cells of the grid levels, to be built first
  int cells = 0, rows = 0;  // the cells and the values per cell stored
  std::vector<double> values;
};

// The constituents: one line per cell of the NoWq values.  0 (a missing file
// changes nothing), or 88 with the refusal.
int ReadCompres(RowFile& file) {
  FILE* f = OpenTextForReading("compres");
  // A file that is there but cannot be read is no missing file: 88.
  if (!f) return ReportUnopenedInput("compres") ? 88 : 0;
  file.there = true;
  file.rows = RowsOf(Cwq, NoWq);
  RowReader in(f, "Error reading compres file");
  const int levels = CellsWithPendingLevels();
  const std::size_t room = (std::size_t)std::max(NoCells, levels) * NoWq;
  int r = ScratchRoom(file.values, room, "Error reading compres file") ? 0 : 88;
  int read = 0;
  if (r == 0)
    r = ReadRows(in, NoCells, NoWq, NoWq == 1 ? "concentration" : "concentrations", file.values, levels, read);
  file.levels = read > NoCells;
  file.cells = CellsOf(Cwq, read);
  std::fclose(f);
  return r;
}

// The first line of `con2res`: its counts of cells and sizes.  0, or 88 with
// the refusal.
int ReadCon2resCounts(RowReader& in, int& cells, int& sizes) {
  const char* counts = "the counts of cells and sizes";
  if (!in.NextRow()) {
    in.Ended();
    return in.Refuse(88, counts);
  }
  if (!in.Int(cells) || !in.Int(sizes) || !in.End()) return in.Refuse(88, counts);
  return 0;
}

// The suspended sediment: the counts, then one line per cell of the sum and
// every size.  0; -1 when the counts do not fit the run; 88 with the refusal.
int ReadCon2res(RowFile& file) {
  FILE* f = OpenTextForReading("con2res");
  // A file that is there but cannot be read is no missing file: 88.
  if (!f) return ReportUnopenedInput("con2res") ? 88 : 0;
  file.there = true;
  RowReader in(f, "Error reading con2res file");
  int cellsInFile = 0, sizesInFile = 0;
  int r = ReadCon2resCounts(in, cellsInFile, sizesInFile);
  if (r == 0 && (sizesInFile != NoSizes ||
                 (cellsInFile != NoCells && !(cellsInFile > NoCells && cellsInFile == CellsWithPendingLevels())))) {
    BoogiePrintf("Error reading con2res file\n");
    BoogiePrintf("con2res: No. cells = %d, no. sizes = %d\n", cellsInFile, sizesInFile);
    BoogiePrintf("Unstruc/control file: No. cells = %d, no. sizes = %d\n", NoCells, NoSizes);
    r = -1;
  }
  file.levels = r == 0 && cellsInFile != NoCells;
  const int cells = file.levels ? cellsInFile : NoCells;
  file.cells = CellsOf(Cconc, cells);
  file.rows = RowsOf(Cconc, NoSizes + 1);
  if (r == 0 && !ScratchRoom(file.values, (std::size_t)cells * (NoSizes + 1), "Error reading con2res file")) r = 88;
  int read = 0;
  if (r == 0) r = ReadRows(in, cells, NoSizes + 1, "concentrations", file.values, 0, read);
  std::fclose(f);
  return r;
}

// What the check ahead of O read of each file, kept for O's read: the key is
// what the file was judged on, the cells and the values per cell.
std::vector<long long> CompresKey() { return {NoCells, NoWq, CellsOf(Cwq), RowsOf(Cwq, NoWq)}; }
std::vector<long long> Con2resKey() { return {NoCells, NoSizes, CellsOf(Cconc), RowsOf(Cconc, NoSizes + 1)}; }
KeptRead<RowFile> KeptCompres, KeptCon2res;

// `read` into `file`, or what a check kept of `name` where it still holds.
int ReadOrTakeKept(const char* name, KeptRead<RowFile>& kept, const std::vector<long long>& key,
                   int (*read)(RowFile&), RowFile& file) {
  if (!kept.Take(name, key, file)) return read(file);
  NoteInputFile(name);
  return 0;
}

// `read` into `file` for a check, which keeps a file read whole.
int ReadAndKeep(const char* name, KeptRead<RowFile>& kept, const std::vector<long long>& key,
                int (*read)(RowFile&), RowFile& file) {
  const FileStamp before = StampOf(name);
  const int r = read(file);
  if (r == 0 && file.there) kept.Keep(name, before, key, std::move(file));
  return r;
}

// Stores a file read whole into a field of `perCell` values per cell.
void Store(const RowFile& file, int perCell, Array2<double>& field) {
  for (int c = 1; c <= file.cells; ++c)
    for (int k = 0; k < file.rows; ++k) field[k][c] = file.values[(std::size_t)(c - 1) * perCell + k];
}

}  // namespace

WrittenName CompresWrittenName() { return ConcFileName(CompresSeries, "compres"); }

WrittenName Con2resWrittenName() { return ConcFileName(Con2resSeries, "con2res"); }

int WriteCompres() {
  if (NoWq == 0) return -1;
  OutputFile out;
  FILE* f = OpenConcFile(out, CompresWrittenName());
  if (!f) {
    UnopenedOutput("compres");
    return 1;
  }
  const int cells = CellsOf(Cwq), rows = RowsOf(Cwq, NoWq);
  for (int c = 1; c <= cells; ++c) {
    for (int q = 0; q < rows; ++q) std::fprintf(f, "%e ", Cwq[q][c]);
    std::fputs("\n", f);
  }
  if (!CloseOutput(out)) return -3;
  SetMessageText("have written 'compres' file ");
  return 0;
}

int WriteCon2res() {
  OutputFile out;
  FILE* f = OpenConcFile(out, Con2resWrittenName());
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
  if (!CloseOutput(out)) return -3;
  SetMessageText("have written 'con2res' file ");
  return 0;
}

int CheckCompresCon2res(bool compresKnown, bool con2resKnown, FracresLines& fracres) {
  RowFile compres, con2res;
  if (NoWq != 0 && compresKnown)
    if (const int r = ReadAndKeep("compres", KeptCompres, CompresKey(), ReadCompres, compres); r != 0) return r;
  if (SedimentMode > 0 && con2resKnown)
    if (const int r = ReadAndKeep("con2res", KeptCon2res, Con2resKey(), ReadCon2res, con2res); r != 0) return r;
  const int frac = CheckFracresLines(fracres);
  return frac == 2 ? 0 : frac;
}

int ReadCompresCon2res() {
  RowFile compres, con2res;
  FracresLines fracres;
  if (NoWq != 0)
    if (const int r = ReadOrTakeKept("compres", KeptCompres, CompresKey(), ReadCompres, compres); r != 0) return r;
  if (SedimentMode > 0)
    if (const int r = ReadOrTakeKept("con2res", KeptCon2res, Con2resKey(), ReadCon2res, con2res); r != 0) return r;
  const int frac = ReadFracresLines(fracres);
  if (frac != 0 && frac != 2) return frac;
  // A file of the cell list with its grid levels: they are built first.
  if ((compres.levels || con2res.levels) && (!MultiLevelCellsPending() || BuildMultiLevelCells() < 0)) {
    Refuse("Error reading %s file: the grid levels of F 152 %d do not give the cell list it was written for",
           compres.levels ? "compres" : "con2res", NoGridLevels);
    return 88;
  }
  if (NoWq != 0) {
    if (compres.there) Store(compres, NoWq, Cwq);
    SetMessageText(compres.there ? "have read 'compres' file " : "could not open 'compres' file ");
  }
  if (SedimentMode > 0) {
    if (con2res.there) {
      Store(con2res, NoSizes + 1, Cconc);
      // The previous-step copy exists only in a transient run.
      const int cells = con2res.cells, rows = con2res.rows;
      if (!Cconc_old.empty() && CellsOf(Cconc_old) >= cells && RowsOf(Cconc_old, rows) >= rows)
        Store(con2res, NoSizes + 1, Cconc_old);
    }
    SetMessageText(con2res.there ? "have read 'con2res' file " : "could not open 'con2res' file ");
  }
  if (fracres.missing) SetMessageText("cannot open file 'fracres' ");
  if (frac == 0) StoreFracres(fracres);
  return frac;
}

int CheckCompresCon2resStart(bool compresKnown, bool con2resKnown) {
  if (NoWq != 0 && compresKnown) {
    if (FILE* f = OpenTextForReading("compres"))
      std::fclose(f);
    else if (ReportUnopenedInput("compres"))
      return 88;
  }
  if (SedimentMode > 0 && con2resKnown) {
    FILE* f = OpenTextForReading("con2res");
    if (!f && ReportUnopenedInput("con2res")) return 88;
    if (f) {
      RowReader in(f, "Error reading con2res file");
      int cells = 0, sizes = 0;
      const int r = ReadCon2resCounts(in, cells, sizes);
      std::fclose(f);
      if (r != 0) return r;
    }
  }
  const int frac = CheckFracresLinesStart();
  return frac == 2 ? 0 : frac;
}

void ForgetCheckedRestartFiles() {
  KeptCompres.Forget();
  KeptCon2res.Forget();
}

}  // namespace telvo
