/*
 * Writes plain per-cell tables in cell order. The result writer and the desktop command share
 * WriteCellTable and differ in the file name they open and in how they report a failure; every
 * table stops at the cell count that TableCells allows.
 */
#include "files/cell_tables.h"

#include <algorithm>

#include "discret/momentum_diffusivities.h"
#include "files/numbered_names.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr NameSeries NagelSeries{"nagel_", 5, ".dat"};

// Cells count from 1, so arrays of 101 elements hold 100 cells even if `NoCells` is 120. An empty
// `Cconc` gives room 0, hence no lines at all.
int TableCells() {
  const idx_t room = std::min({Cxcenter.size(), Cgamma.size(), Ccellb.size(), Cconc.empty() ? 0 : Cconc.dim(1)});
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoCells, room - 1));
}

}  // namespace

void WriteCellTable(FILE* f) {
  const int cells = TableCells();
  const Array1<double>& eddy = WrittenEddyViscosity();
  for (int c = 1; c <= cells; ++c)
    std::fprintf(f, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %le\n", Cxcenter[c], Cycenter[c], Czcenter[c], Cvelx[c],
                 Cvely[c], Cvelz[c], Pres[c], Ckinen[c], Cepsilon[c], eddy[c], Cconc[0][c]);
}

int WriteCellTableFile() {
  OutputFile out;
  FILE* f = OpenResultSideFile(out, NagelSeries, "NagelPkt.dat");
  // The status text keeps the file's long-standing misspelt name.
  if (!f) return UnopenedOutput("NagelPtk.dat");
  WriteCellTable(f);
  return CloseOutput(out) ? 0 : -3;
}

bool ExportNagelPkt() {
  OutputFile out;
  // The desktop's command names the file it writes.
  if (!OpenOutput(out, "NagelPkt.dat")) {
    UnopenedOutput("NagelPkt.dat");
    return false;
  }
  WriteCellTable(out.f);
  return CloseOutput(out);
}

int WriteBedDataSim() {
  OutputFile out;
  if (!OpenOutput(out, "beddata.sim")) {
    SkippedOutput("beddata.sim");
    return 0;
  }
  const int cells = TableCells();
  // A cell with no neighbour below lies on the bed, and its centre minus `Ckdist` gives the level
  // written.
  for (int c = 1; c <= cells; ++c)
    if (Ccellb[c] == 0) std::fprintf(out.f, "%lf %lf %lf\n", Cxcenter[c], Cycenter[c], Czcenter[c] - Ckdist[c]);
  return CloseOutput(out) ? 0 : -3;
}

}  // namespace telvo
