// WriteResultFile and readres.  The readers take a file whole or not at
// all: the text layout line by line (the counts, then every cell and every
// face in order, then the end of the file), the binary layout as the seven
// arrays of the live counts; every value finite.  Both read into scratch
// storage and change the fields only after the whole file has been checked.
#include "discret/momentum_diffusivities.h"
#include "discret/start_diffusivities.h"
#include "files/bedres.h"
#include "files/cell_tables.h"
#include "files/habitat_summaries.h"
#include "files/kept_read.h"
#include "files/numbered_names.h"
#include "files/paraview_plan.h"
#include "files/paraview_u3.h"
#include "files/point_results.h"
#include "files/result_file.h"
#include "files/row_reader.h"
#include "files/tecplot_fe.h"
#include "files/tecplot_plan.h"
#include "flow/appended_blocks.h"
#include "flow/flow_fields.h"
#include "grid/multilevel_cells.h"
#include "model/boogie.h"
#include "model/input_files.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/refusal.h"
#include "model/text_input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>


namespace telvo {

namespace {

constexpr std::size_t NameRoom = 64;

// The arrays of the binary layout, in file order, with their lengths for
// `cells` cells and `faces` faces (the live counts unless said).
struct BinaryArray {
  const Array1<double>* a;
  idx_t n;
};
void BinaryArrays(BinaryArray (&out)[7], int cells = NoCells, int faces = NoSurfaces) {
  const idx_t C = (idx_t)cells + 1, F = (idx_t)faces + 1;
  const BinaryArray list[7] = {{&Cvelx, C}, {&Cvely, C}, {&Cvelz, C}, {&Ckinen, C},
                               {&Cepsilon, C}, {&Pres, C}, {&Fflux, F}};
  std::copy(list, list + 7, out);
}
std::size_t BinaryValues(int cells, int faces) { return 6 * ((std::size_t)cells + 1) + (std::size_t)faces + 1; }

void WriteBinary(FILE* f) {
  BinaryArray arrays[7];
  BinaryArrays(arrays);
  for (const BinaryArray& b : arrays) std::fwrite(b.a->data(), sizeof(double), (std::size_t)b.n, f);
}

void WriteText(FILE* f) {
  std::fprintf(f, "%s\n", TitleText);
  std::fprintf(f, "Results, iter = %d\n", Iter);
  std::fprintf(f, "Residuals: %lf %lf %lf %lf %lf %lf\n", MaxResidual[1], MaxResidual[2], MaxResidual[3],
               MaxResidual[4], MaxResidual[5], MaxResidual[6]);
  std::fprintf(f, "Roughness : %lf\n", Roughness);
  std::fprintf(f, "U %d %d %d %d %d %d\n", NoPoints, NoCellsSaved, NoSurfacesGrid, NoBlocksGrid, NoConnectionsGrid,
               NoConnSurfacesGrid);
  std::fprintf(f, " i     u     v     w     k    e     p\n");
  // The saved counts never exceed the arrays; a cell list that shrank since
  // its build writes what it holds.
  const int cells = std::min<idx_t>(NoCellsSaved, Cvelx.size() - 1);
  for (int i = 1; i <= cells; ++i) {
    std::fprintf(f, "C %d %14.8e %14.8e %14.8e", i, Cvelx[i], Cvely[i], Cvelz[i]);
    std::fprintf(f, " %14.8e %14.8e %14.8e\n", Ckinen[i], Cepsilon[i], Pres[i]);
  }
  const int faces = std::min<idx_t>(NoSurfacesGrid, Fflux.size() - 1);
  for (int s = 1; s <= faces; ++s) std::fprintf(f, "F %d %14.8e\n", s, Fflux[s]);
}

// The Tecplot files and the 3-D or plan VTK file; -3 when one
// cannot be opened, and then no later step runs.
int WriteTecplotVtkFiles() {
  const int f48 = ResultFormat;
  if (f48 == 7 || f48 == 8)
    if (const int r = WriteTecplotPlan(); r < 0) return r;
  if (f48 == 8 || f48 == 9)
    if (const int r = WriteTecplotFe(); r < 0) return r;
  if (f48 == 10)
    if (const int r = WriteParaViewU3(); r < 0) return r;
  if (f48 == 11)
    if (const int r = WriteParaView2(); r < 0) return r;
  return 0;
}

// The cell tables, the point results and the section file;
// -3 when one of them cannot be opened (a `beddata.sim` that cannot is
// skipped), and then no later step runs.
int WriteTablesAndPoints() {
  const int f48 = ResultFormat;
  if (f48 == 13)
    if (const int r = WriteCellTableFile(); r < 0) return r;
  if (f48 == 22)
    if (const int r = WriteBedDataSim(); r < 0) return r;
  if ((f48 >= 1 && f48 <= 5) || f48 == 14)
    if (const int r = WritePointResults(); r < 0) return r;
  if (f48 == 12)
    if (const int r = WriteSectionVtk(); r < 0) return r;
  return 0;
}

// The end of a read, common to both layouts: the fields kept as the
// previous values.
void FinishRead(int cellValues) {
  KeepFlowFields(1, NoCells, true);
  BoogiePrintf("Have read %d cell values from result file\n", cellValues);
  ArraysReady = 1;
  SetMessageText(" Have finished reading 'result'");
  ReadBusyFlag = 0;
}

// The seven arrays of the binary layout in file order, as a refusal names
// them.
const char* const BinaryArrayNames[7] = {"U velocity", "V velocity", "W velocity", "k", "epsilon", "pressure",
                                         "flux"};

// The cells and faces a `resultb` of `bytes` bytes holds for this cell
// list: the live counts, or, where "F 152" asks for grid levels that are
// not built yet, those of the cell list with its levels when the file has
// their size (the multi-level driver wrote it; the read builds them).
void BinaryCounts(long bytes, int& cells, int& faces) {
  cells = NoCells;
  faces = NoSurfaces;
  int c = 0, f = 0;
  if (bytes != (long)(BinaryValues(cells, faces) * sizeof(double)) && MultiLevelCellsPending() &&
      MultiLevelCounts(c, f) && bytes == (long)(BinaryValues(c, f) * sizeof(double))) {
    cells = c;
    faces = f;
  }
}

// `resultb` opened; null when it cannot be (the status text and `boogie`
// say why).
FILE* OpenBinaryFile() {
  // A FIFO would hang the read, a device be read without end.
  RefuseUnlessRegularInput("resultb");
  FILE* f = std::fopen("resultb", "rb");
  if (!f) {
    const char* why = std::strerror(errno);
    SetMessageText("cannot open file 'resultb' (%s)", why);
    BoogiePrintf(" cannot open file 'resultb' for reading (%s)\n", why);
  }
  return f;
}

int ReadBinaryFile(std::vector<double>& buffer) {
  FILE* f = OpenBinaryFile();
  if (!f) return -3;
  NoteInputFile("resultb");
  long bytes = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) bytes = std::ftell(f);
  std::rewind(f);
  int cells = NoCells, faces = NoSurfaces;
  BinaryCounts(bytes, cells, faces);
  BinaryArray arrays[7];
  BinaryArrays(arrays, cells, faces);
  std::size_t need = 0;
  for (const BinaryArray& b : arrays) need += (std::size_t)b.n;
  if (!ScratchRoom(buffer, need, "Error reading 'resultb' file")) {
    std::fclose(f);
    return -1;
  }
  const std::size_t got = std::fread(buffer.data(), sizeof(double), need, f);
  // A read that fails is no short file: its reason is told.
  if (std::ferror(f)) {
    const int error = errno;
    std::fclose(f);
    Refuse("Error reading 'resultb' file: cannot read 'resultb' (%s)", std::strerror(error));
    return -1;
  }
  const long extra = got == need && std::fgetc(f) != EOF ? 1 : 0;
  std::fclose(f);
  if (got != need || extra != 0) {
    // The size measured before the read; that of a file that cannot seek is
    // what was read of it.
    const long size = bytes >= 0 ? bytes : (long)(got * sizeof(double)) + extra;
    Refuse("Error reading 'resultb' file: %ld bytes, expected %zu (7 arrays of %lld cell and %lld face values)", size,
           need * sizeof(double), (long long)arrays[0].n, (long long)arrays[6].n);
    return -1;
  }
  std::size_t at = 0;
  for (int a = 0; a < 7; ++a)
    for (idx_t k = 0; k < arrays[a].n; ++k, ++at)
      if (!std::isfinite(buffer[at])) {
        Refuse("Error reading 'resultb' file, byte %zu: the %s of %s %lld is not a finite number", at * sizeof(double),
               BinaryArrayNames[a], a < 6 ? "cell" : "face", (long long)k);
        return -1;
      }
  return 0;
}

// The key a check's read is kept under: what the reading was judged
// against (the live counts, which the text layout's count record must hold
// and the binary layout's arrays follow) and the layout.
std::vector<long long> ReadKey() {
  return {NoPoints, NoCells, NoSurfaces, NoBlocks, NoConnections, NoConnSurfaces, ResultFormat == 15};
}

KeptRead<std::vector<double>> KeptBinary;

// The file read whole, then stored; nothing is changed when it is refused.
int ReadBinary() {
  std::vector<double> buffer;
  if (KeptBinary.Take("resultb", ReadKey(), buffer))
    NoteInputFile("resultb");
  else if (const int r = ReadBinaryFile(buffer); r != 0)
    return r;
  // A file of the cell list with its grid levels (BinaryCounts): they are
  // built first, as the multi-level driver builds them.
  if (buffer.size() != BinaryValues(NoCells, NoSurfaces) &&
      (!MultiLevelCellsPending() || BuildMultiLevelCells() < 0 || buffer.size() != BinaryValues(NoCells, NoSurfaces))) {
    Refuse("Error reading 'resultb' file: the grid levels of F 152 %d do not give the cell list it was written for",
           NoGridLevels);
    return -1;
  }
  BinaryArray arrays[7];
  BinaryArrays(arrays);
  std::size_t at = 0;
  for (const BinaryArray& b : arrays) {
    std::copy(buffer.data() + at, buffer.data() + at + b.n, b.a->data());
    at += (std::size_t)b.n;
  }
  StartDiffusivities(1, NoCells);
  FinishRead(0);
  return 0;
}

void SizeError(const int (&file)[6]) {
  BoogiePrintf(
      "Error reading result file, array size is not correct\n"
      "First check if the result and bedres files are written at the same time\n"
      "If you are reading the 'result' file together with the \n"
      "'bedres' file, remember the 'bedres' file will only be \n"
      "read if the F 37 data set is larger than zero\n");
  const int live[6] = {NoPoints, NoCells, NoSurfaces, NoBlocks, NoConnections, NoConnSurfaces};
  const char* lines[6] = {"No. points in grid: %d, no. points in result file: %d\n",
                          "No. cells in grid: %d, no. cells in result file: %d\n",
                          "No. surfaces in grid: %d, no. surfaces in result file: %d\n",
                          "No. blocks in grid: %d, no. blocks in result file: %d\n",
                          "No. connections in grid: %d, no. connections in result file: %d\n",
                          "No. connecting surfaces in grid: %d, in result file: %d\n"};
  for (int k = 0; k < 6; ++k)
    if (live[k] != file[k]) BoogiePrintf(lines[k], live[k], file[k]);
  BoogiePrintf("MaxDepth = %lf\n", MaxDepth);
  BoogiePrintf(
      "If you are reading an unstruc file that is written at the same time as the result file,\n"
      "then the F 112 data set should be removed from the control file\n"
      "Another cause of this error can be if you are using an F 99 data set\n"
      "with an integer above 1\n"
      "Another possible fix is to use and F 209 data set in the control file.\n"
      "This must then be present and have the same value both at reading and writing the files.\n"
      "If none of these methods work, you can write the whole grid in the unstruc file by using\n"
      "an H at the end of the F 2 data set. Then read this file before reading the result file\n");
  SetMessageText(" Error reading result file        ");
}

// One record line: its letter, its number (which must be `number`) and `n`
// reals into `v`, nothing after them.  -1 with the refusal otherwise.
int ReadRecord(RowReader& in, char letter, int number, double* v, int n, const std::string& expected) {
  if (!in.NextRow()) {
    in.Ended();
    return in.Refuse(-1, expected);
  }
  const char word[2] = {letter, '\0'};
  int got = 0;
  if (!in.Expect(word) || !in.Int(got)) return in.Refuse(-1, expected);
  if (got != number)
    return in.RefuseLine(-1, "%s %d, expected %s %d", letter == 'C' ? "cell" : "face", got,
                         letter == 'C' ? "cell" : "face", number);
  for (int k = 0; k < n; ++k)
    if (!in.Real(v[k])) return in.Refuse(-1, expected);
  return in.End() ? 0 : in.Refuse(-1, expected);
}

// The counts the text layout holds: the live ones, or the grid's as built
// (the writer's own) where the blocks built after it are rebuilt by the read.
struct TextCounts {
  int cells = 0, faces = 0;
};

// The lines before the records: the title, the iteration, the residuals and
// the roughness (none of them used), then the count record, which must hold
// the live counts, or the grid's as built when only blocks that the read
// rebuilds follow it (AppendedBlocksRebuildable), then the column heading.
// 0 with the cells and faces the file holds, or -1 with the refusal or the
// size error.  Without `held` the lines up to the count record only, its
// counts read but not compared: what the file alone decides.
int ReadTextHeader(RowReader& in, TextCounts* held) {
  const char* const lines[4] = {"the title", "the line 'Results, iter = N'", "the line of the residuals",
                                "the line of the roughness"};
  for (const char* what : lines)
    if (!in.NextLine()) {
      in.Ended();
      return in.Refuse(-1, what);
    }
  const std::string counts = "U and the 6 counts of the cell list";
  if (!in.NextLine()) {
    in.Ended();
    return in.Refuse(-1, counts);
  }
  int file[6] = {};
  if (!in.Expect("U")) return in.Refuse(-1, counts);
  for (int& n : file)
    if (!in.Int(n)) return in.Refuse(-1, counts);
  if (!in.End()) return in.Refuse(-1, counts);
  if (!held) return 0;
  const int live[6] = {NoPoints, NoCells, NoSurfaces, NoBlocks, NoConnections, NoConnSurfaces};
  const int built[6] = {NoPoints, NoCellsSaved, NoSurfacesGrid, NoBlocksGrid, NoConnectionsGrid, NoConnSurfacesGrid};
  if (std::equal(file, file + 6, live)) {
    *held = {NoCells, NoSurfaces};
  } else if (std::equal(file, file + 6, built) && AppendedBlocksRebuildable()) {
    *held = {NoCellsSaved, NoSurfacesGrid};
  } else {
    SizeError(file);
    return -1;
  }
  if (!in.NextLine()) {
    in.Ended();
    return in.Refuse(-1, "the column heading");
  }
  return 0;
}

// The values of the text layout: 6 per cell (from cell 1 at 6), 1 per face,
// of the cells and faces the file holds.
struct ResultText {
  TextCounts held;
  std::vector<double> cells, faces;
};

// The text layout, line by line, into `t`: every cell it holds in order,
// every face in order, then the end of the file.  -1 (with the refusal) for
// a file that is cut, a line that does not hold its record, a number that
// is not sound or a record out of place.
int ReadTextFile(FILE* f, ResultText& t) {
  RowReader in(f, "Error reading result file");
  int r = ReadTextHeader(in, &t.held);
  const int cells = t.held.cells, faces = t.held.faces;
  if (r == 0 && (!ScratchRoom(t.cells, 6 * (std::size_t)(cells + 1), "Error reading result file") ||
                 !ScratchRoom(t.faces, (std::size_t)faces + 1, "Error reading result file")))
    r = -1;
  char expected[80];
  for (int c = 1; r == 0 && c <= cells; ++c) {
    std::snprintf(expected, sizeof expected, "C %d and the 6 values u v w k e p of cell %d", c, c);
    r = ReadRecord(in, 'C', c, &t.cells[6 * (std::size_t)c], 6, expected);
  }
  for (int s = 1; r == 0 && s <= faces; ++s) {
    std::snprintf(expected, sizeof expected, "F %d and the flux of face %d", s, s);
    r = ReadRecord(in, 'F', s, &t.faces[s], 1, expected);
  }
  if (r == 0 && in.NextRow())
    r = in.RefuseLine(-1, "more lines, expected the end of the file after face %d", faces);
  if (r == 0) r = in.RefuseCutEnd(-1);
  return r;
}

// The read's mode text and its line in `boogie`, once the file is open.
void ReadNotes() {
  SetModeText(" Readres-reading results ");
  BoogiePrintf(" In readres \n\n");
}

// `result` opened; null after the refusal of a file that is missing or
// cannot be opened.
FILE* OpenResultText() {
  FILE* f = OpenTextForReading("result");
  if (!f) {
    SetMessageText("cannot open file 'result' (%s)", InputOpenFailure());
    BoogiePrintf("Warning: have not been able to open the file 'result' for reading (%s)\n", InputOpenFailure());
  }
  return f;
}

// `result` read whole into `t` (ReadTextFile); -1 after the refusal of a
// file that is missing or cannot be opened.  `notes`: ReadNotes.
int ReadResultText(ResultText& t, bool notes) {
  FILE* f = OpenResultText();
  if (!f) return -1;
  if (notes) ReadNotes();
  const int r = ReadTextFile(f, t);
  std::fclose(f);
  return r;
}

KeptRead<ResultText> KeptText;

// The text layout read whole, then stored: -1 (with the refusal) when
// `result` is missing or refused; nothing is changed then.
int ReadText() {
  ResultText t;
  if (KeptText.Take("result", ReadKey(), t)) {
    NoteInputFile("result");
    ReadNotes();
  } else if (const int r = ReadResultText(t, true); r != 0) {
    return r;
  }
  const int cells = t.held.cells, faces = t.held.faces;
  for (int c = 1; c <= cells; ++c) {
    const double* v = &t.cells[6 * (std::size_t)c];
    Cvelx[c] = v[0];
    Cvely[c] = v[1];
    Cvelz[c] = v[2];
    Ckinen[c] = v[3];
    Cepsilon[c] = v[4];
    Pres[c] = v[5];
  }
  for (int s = 1; s <= faces; ++s) Fflux[s] = t.faces[s];
  if (cells < NoCells || faces < NoSurfaces) RebuildAppendedBlocks();
  StartDiffusivities(1, NoCells);
  ResultRead = 1;
  FinishRead(cells);
  return 0;
}

// The refusals of ReadText and ReadBinary, nothing stored; a file they
// would take is kept for them.
int CheckResultFile() {
  const char* name = ResultReadName();
  const FileStamp before = StampOf(name);
  const std::vector<long long> key = ReadKey();
  if (ResultFormat == 15) {
    std::vector<double> buffer;
    const int r = ReadBinaryFile(buffer);
    if (r == 0) KeptBinary.Keep(name, before, key, std::move(buffer));
    return r;
  }
  ResultText t;
  const int r = ReadResultText(t, false);
  if (r == 0) KeptText.Keep(name, before, key, std::move(t));
  return r;
}

}  // namespace

bool ResultFormatChoosesOutput(int f48) { return (f48 >= 1 && f48 <= 5) || (f48 >= 7 && f48 <= 15) || f48 == 22; }

WrittenName ResultWrittenName() {
  if (DivergenceDump == 2) return {"result.csh", nullptr};
  if (NumberedResults != 0 || DebugDumpIter != 0) return {nullptr, &ResultSeries};
  return {ResultFormat == 15 ? "resultb" : "result", nullptr};
}

bool ResultWriteHasSideFiles() { return ResultFormat != 15; }

const char* ResultReadName() { return ResultFormat == 15 ? "resultb" : "result"; }

int WriteResultFile() {
  char name[NameRoom];
  NameOfWrite(ResultWrittenName(), name, sizeof name);
  const bool binary = !ResultWriteHasSideFiles();
  OutputFile out;
  if (!OpenOutput(out, name)) return UnopenedOutput("result");
  if (binary) {
    WriteBinary(out.f);
    return CloseOutput(out) ? 0 : -3;
  }
  WriteText(out.f);
  if (!CloseOutput(out)) return -3;
  // The side files that write the diffusivities share one computation of them.
  const WrittenEddyViscosityScope eddy;
  if (const int r = WriteTecplotVtkFiles(); r < 0) return r;
  if (const int r = WriteTablesAndPoints(); r < 0) return r;
  if (const int r = WriteBedres(); r < 0) return r;
  // The summaries skip a file that cannot be opened and let the write end.
  if (ResultFormat == 5)
    if (const int r = WriteHabitat(); r < 0) return r;
  if (const int r = WriteSpecialOutput(); r < 0) return r;
  SetMessageText("have written result file  ");
  WriterBusyFlag = 0;
  return 0;
}

int readres() {
  if (const int r = ReadBedres(); r < 0) return r;
  return ResultFormat == 15 ? ReadBinary() : ReadText();
}

int CheckReadres(bool bedresKnown, bool resultKnown, const BedLayerVisit& stored) {
  // Without "F 37" no bed file is read.
  const bool bed = SedimentMode != 0;
  if (bed && bedresKnown)
    if (const int r = CheckBedres(stored); r != 0) return r;
  // A bed file read with "F 112" 1 rebuilds the grid the result is judged on.
  if (bed && !bedresKnown && RegridOnRead == 1) return kLeftToTheRead;
  return resultKnown ? CheckResultFile() : kLeftToTheRead;
}

int CheckReadresStart(bool bedresKnown, bool resultKnown) {
  if (SedimentMode != 0 && bedresKnown)
    if (const int r = CheckBedresHeader(); r != 0) return r;
  if (!resultKnown) return 0;
  if (ResultFormat == 15) {
    FILE* f = OpenBinaryFile();
    if (!f) return -3;
    std::fclose(f);
    return 0;
  }
  FILE* f = OpenResultText();
  if (!f) return -1;
  RowReader in(f, "Error reading result file");
  const int r = ReadTextHeader(in, nullptr);
  std::fclose(f);
  return r;
}

void ForgetCheckedResult() {
  KeptText.Forget();
  KeptBinary.Forget();
}

}  // namespace telvo
