// WriteResultFile and readres.  The text reader scans the file for records
// (U: the counts, C: one cell, F: one face) after its title line; a record
// whose index lies outside the cell list, or that does not read, changes
// nothing and is not counted.
#include "files/result_file.h"

#include <algorithm>
#include <cstdio>

#include "control/control_scan.h"
#include "files/bedres.h"
#include "files/cell_tables.h"
#include "files/habitat_summaries.h"
#include "files/numbered_names.h"
#include "files/paraview_plan.h"
#include "files/paraview_u3.h"
#include "files/point_results.h"
#include "files/tecplot_fe.h"
#include "files/tecplot_plan.h"
#include "flow/flow_fields.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr std::size_t NameRoom = 64;

// The choice of the output name; `binary` for the "F 48" 15 layout.
void ResultName(char* name, bool& binary) {
  binary = ResultFormat == 15;
  if (DivergenceDump == 2)
    std::snprintf(name, NameRoom, "result.csh");
  else if (NumberedResults != 0 || DebugDumpIter != 0)
    FirstFreeName(ResultSeries, name, NameRoom);
  else
    std::snprintf(name, NameRoom, binary ? "resultb" : "result");
}

// The arrays of the binary layout, in file order, with their live lengths.
struct BinaryArray {
  const Array1<double>* a;
  idx_t n;
};
void BinaryArrays(BinaryArray (&out)[7]) {
  const idx_t C = (idx_t)NoCells + 1, F = (idx_t)NoSurfaces + 1;
  const BinaryArray list[7] = {{&Cvelx, C}, {&Cvely, C}, {&Cvelz, C}, {&Ckinen, C},
                               {&Cepsilon, C}, {&Pres, C}, {&Fflux, F}};
  std::copy(list, list + 7, out);
}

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
  if (f48 == 22) WriteBedDataSim();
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

int ReadBinary() {
  FILE* f = std::fopen("resultb", "rb");
  if (!f) {
    SetMessageText("cannot open file 'resultb' ");
    BoogiePrintf(" cannot open file 'resultb' for reading \n");
    return -3;
  }
  BinaryArray arrays[7];
  BinaryArrays(arrays);
  // Every array must come whole: the size is checked before anything is read,
  // so a short file changes nothing.
  long need = 0;
  for (const BinaryArray& b : arrays) need += (long)(b.n * (idx_t)sizeof(double));
  long have = -1;
  if (std::fseek(f, 0, SEEK_END) == 0) have = std::ftell(f);
  std::rewind(f);
  bool ok = have >= need;
  for (const BinaryArray& b : arrays)
    if (ok) ok = std::fread(b.a->data(), sizeof(double), (std::size_t)b.n, f) == (std::size_t)b.n;
  std::fclose(f);
  if (!ok) {
    BoogiePrintf("Error reading 'resultb' file\n");
    return -4;
  }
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

// One C record: a cell's fields and its eddy viscosity from k and epsilon.
bool ReadCellRecord(FILE* f) {
  int i = 0;
  double u, v, w, k, e, p;
  if (std::fscanf(f, "%d%lf%lf%lf%lf%lf%lf", &i, &u, &v, &w, &k, &e, &p) != 7 || i < 1 || i > NoCells) return false;
  Cvelx[i] = u;
  Cvely[i] = v;
  Cvelz[i] = w;
  Ckinen[i] = k;
  Cepsilon[i] = e;
  Pres[i] = p;
  Cgamma[i] = Cgammaz[i] = std::min(MaxGamma, 90 * k * k / (e + 1e-20) + MinGamma + ArtEddyVisc);
  return true;
}

int ReadText() {
  FILE* f = OpenTextForReading("result");
  if (!f) {
    SetMessageText("cannot open file 'result' ");
    BoogiePrintf("Warning: have not been able to open the file 'result' for reading \n");
    return -1;
  }
  SetModeText(" Readres-reading results ");
  BoogiePrintf(" In readres \n\n");
  const long limit = 20L * NoGridLinesI * NoGridLinesJ * (NoGridLinesK + 1);
  long scanned = 0;
  int cellValues = 0;
  // The title may hold any letter: the records begin on line 2.
  int ch;
  while ((ch = std::fgetc(f)) != EOF && ch != '\n') ++scanned;
  while (scanned < limit && (ch = std::fgetc(f)) != EOF) {
    ++scanned;
    if (ch == 'U') {
      int file[6] = {};
      (void)std::fscanf(f, "%d%d%d%d%d%d", &file[0], &file[1], &file[2], &file[3], &file[4], &file[5]);
      const int live[6] = {NoPoints, NoCells, NoSurfaces, NoBlocks, NoConnections, NoConnSurfaces};
      if (!std::equal(file, file + 6, live)) {
        SizeError(file);
        std::fclose(f);
        return -1;
      }
    } else if (ch == 'C') {
      if (ReadCellRecord(f)) ++cellValues;
    } else if (ch == 'F') {
      int s = 0;
      double flux;
      if (std::fscanf(f, "%d%lf", &s, &flux) == 2 && s >= 1 && s <= NoSurfaces) {
        Fflux[s] = flux;
        if (s == NoSurfaces) break;
      }
    }
  }
  std::fclose(f);
  ResultRead = 1;
  FinishRead(cellValues);
  return 0;
}

}  // namespace

int WriteResultFile() {
  char name[NameRoom];
  bool binary;
  ResultName(name, binary);
  FILE* f = std::fopen(name, binary ? "wb" : "w");
  if (!f) {
    SetMessageText("cannot open file 'result' ");
    return -3;
  }
  if (binary) {
    WriteBinary(f);
    std::fclose(f);
    return 0;
  }
  WriteText(f);
  std::fclose(f);
  if (const int r = WriteTecplotVtkFiles(); r < 0) return r;
  if (const int r = WriteTablesAndPoints(); r < 0) return r;
  if (const int r = WriteBedres(); r < 0) return r;
  // The summaries skip a file that cannot be opened and let the write end.
  if (ResultFormat == 5) WriteHabitat();
  WriteSpecialOutput();
  SetMessageText("have written result file  ");
  WriterBusyFlag = 0;
  return 0;
}

int readres() {
  if (const int r = ReadBedres(); r < 0) return r;
  return ResultFormat == 15 ? ReadBinary() : ReadText();
}

}  // namespace telvo
