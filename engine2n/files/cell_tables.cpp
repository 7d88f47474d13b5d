#include "files/cell_tables.h"

#include <algorithm>

#include "files/numbered_names.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr NameSeries NagelSeries{"nagel_", 5, ".dat"};

int TableCells() {
  const idx_t room = std::min({Cxcenter.size(), Cgamma.size(), Ccellb.size(), Cconc.empty() ? 0 : Cconc.dim(1)});
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoCells, room - 1));
}

}  // namespace

void WriteCellTable(FILE* f) {
  const int cells = TableCells();
  for (int c = 1; c <= cells; ++c)
    std::fprintf(f, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %le\n", Cxcenter[c], Cycenter[c], Czcenter[c], Cvelx[c],
                 Cvely[c], Cvelz[c], Pres[c], Ckinen[c], Cepsilon[c], Cgamma[c], Cconc[0][c]);
}

int WriteCellTableFile() {
  FILE* f = OpenResultSideFile(NagelSeries, "NagelPkt.dat");
  // The status text keeps the file's long-standing misspelt name.
  if (!f) return UnopenedOutput("NagelPtk.dat");
  WriteCellTable(f);
  std::fclose(f);
  return 0;
}

bool ExportNagelPkt() {
  FILE* f = std::fopen("NagelPkt.dat", "w");
  if (!f) {
    UnopenedOutput("NagelPtk.dat");
    return false;
  }
  WriteCellTable(f);
  std::fclose(f);
  return true;
}

void WriteBedDataSim() {
  FILE* f = std::fopen("beddata.sim", "w");
  if (!f) {
    SkippedOutput("beddata.sim");
    return;
  }
  const int cells = TableCells();
  for (int c = 1; c <= cells; ++c)
    if (Ccellb[c] == 0) std::fprintf(f, "%lf %lf %lf\n", Cxcenter[c], Cycenter[c], Czcenter[c] - Ckdist[c]);
  std::fclose(f);
}

}  // namespace telvo
