// Writers of the cell-list grid file: `unstruc` (with its grid-point
// companions) and the numbered series unstruc.N.
#include <cmath>
#include <cstdio>

#include "files/grid_point_files.h"
#include "files/numbered_names.h"
#include "files/unstruc.h"
#include "model/boogie.h"
#include "model/exact_real.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

struct RecordCounts {
  int cells, faces, blocks, connections, pairs, nested, points;
};

// Records 1 to 11; `gridEntry` is the format of one bottom-cell entry.
// Every real reads back as the double the grid holds, so that a run on the
// file computes what the run that wrote it computed.
void WriteRecords(FILE* f, const RecordCounts& n, const char* gridEntry) {
  std::fprintf(f, "%d %d %d %d %d %d %d %d\n", 1, n.cells, n.faces, n.blocks, n.connections, n.pairs, n.nested,
               n.points);
  for (int p = 1; p <= n.points; ++p) PrintExactReals(f, {Pointx[p], Pointy[p], Pointz[p]}, "\n");
  for (int c = 1; c <= n.cells; ++c) {
    const int v[20] = {Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c], Cpoint6[c], Cpoint7[c],
                       Cpoint8[c], Csurfs[c],  Csurfe[c],  Csurfn[c],  Csurfw[c],  Csurfb[c],  Csurft[c],
                       Ccells[c],  Ccelle[c],  Ccelln[c],  Ccellw[c],  Ccellb[c],  Ccellt[c]};
    for (int k = 0; k < 20; ++k) std::fprintf(f, "%d ", v[k]);
    std::fprintf(f, "\n");
  }
  for (int s = 1; s <= n.faces; ++s) {
    const int v[6] = {Fpoint1[s], Fpoint3[s], Fpoint2[s], Fpoint4[s], Fcell1[s], Fcell2[s]};
    for (int k = 0; k < 6; ++k) std::fprintf(f, "%d ", v[k]);
    std::fprintf(f, "\n");
  }
  for (int b = 1; b <= n.blocks; ++b) {
    const BlockRecord& r = Blocks[b];
    std::fprintf(f, "%d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d %d ", r.IFirst, r.ILast, r.JFirst, r.JLast,
                 r.NestLevel, r.FixedLevels, r.NoLevels, r.Mark1, r.Mark2, r.Mark3, r.FirstCell, r.LastCell,
                 r.FirstSurface, r.LastSurface, r.FirstPoint, r.LastPoint, r.Type);
    PrintExactReals(f, {r.BlockDepth, r.BlockLevel}, "\n");
  }
  for (int c = 0; c < n.connections; ++c)
    std::fprintf(f, "%d %d %d %d\n", Connections[c].i1, Connections[c].i2, Connections[c].j1, Connections[c].j2);
  for (int e = 1; e <= n.pairs; ++e) std::fprintf(f, "%d %d\n", ConnSurfaces[e][0], ConnSurfaces[e][1]);
  for (int k = 1; k <= 9; ++k) {
    const DischargeGroup& g = DischargeGroups[k];
    std::fprintf(f, "%d %d %d %d %d %d %d ", g.Inflow, g.ZeroGradient, g.Component, g.LevelFrom, g.LevelTo,
                 g.NoSurfaces, g.NoPoints);
    // In l/s, the value computed with: a discharge typed in m3/s is its
    // thousandfold, which six decimals may not hold.
    PrintExactReals(f, {g.Discharge, g.Concentration}, "\n");
    for (int s = 0; s < g.NoSurfaces; ++s) std::fprintf(f, "%d ", g.Surfaces[s]);
    std::fprintf(f, "\n");
    for (int q = 0; q < g.NoPoints; ++q) PrintExactReals(f, {g.X[q], g.Y[q]}, "\n");
  }
  for (int r = 0; r < NoSurfSourceRecords; ++r) {
    const SurfSource& s = SurfSources[r];
    std::fprintf(f, "%d %d ", s.Component, s.NoCells);
    PrintExactReals(f, {s.Discharge}, " ");
    for (int c = 1; c <= s.NoCells; ++c) std::fprintf(f, "%d ", s.Cells[c]);
    std::fprintf(f, "\n");
  }
  for (int i = 1; i <= NoGridLinesI + 1; ++i) {
    for (int j = 1; j <= NoGridLinesJ + 1; ++j) std::fprintf(f, gridEntry, (int)GridZ[i][j][0]);
    std::fprintf(f, "\n");
  }
  for (int e = 1; e <= n.nested; ++e) {
    std::fprintf(f, "%d %d %d %d ", NestTag[e], NestSurf[e], NestCell[e], NestBlock[e]);
    PrintExactReals(f, {NestFlux[e]}, "\n");
    for (int q = 0; q < 4; ++q) {
      std::fprintf(f, "%d ", NestDonor[e][q]);
      PrintExactReals(f, {NestWeights[e][q], NestDir[e][q][0], NestDir[e][q][1], NestDir[e][q][2]}, "\n");
    }
  }
}

}  // namespace

int WriteUnstrucFile() {
  const bool dump = DivergenceDump >= 2;
  const char* name = dump ? "unstruc.dbg" : "unstruc";
  OutputFile out;
  if (!OpenOutput(out, name)) {
    SetMessageText("cannot open file '%s' (%s)", name, OutputOpenFailure());
    return -4;
  }
  // The cell list as built (finer levels appended later are left out), but
  // every point and every nested element.
  const RecordCounts n{NoCellsSaved, NoSurfacesGrid, NoBlocksGrid, NoConnectionsGrid, NoConnSurfacesGrid,
                       NoNestEntries, NoPoints};
  WriteRecords(out.f, n, " %d");
  if (!CloseOutput(out)) return -3;
  SetMessageText(" Have written unstruc file       ");
  return WriteGridPointFiles() ? 1 : -3;
}

void WriteUnstrucSeries() {
  const int every = OutputInterval[1];
  // A first "F 101" value of 0 divides every step.
  if (every != 0 && std::fabs(std::fmod((double)Iter, (double)every)) > 0.001) return;
  char name[32];
  for (int n = 0; n <= 999998; ++n) {
    std::snprintf(name, sizeof name, "unstruc.%d", n);
    if (NameIsTaken(name)) continue;
    OutputFile out;
    if (!OpenOutput(out, name)) break;
    const RecordCounts live{NoCells, NoSurfaces, NoBlocks, NoConnections, NoConnSurfaces, NoNestEntries, NoPoints};
    WriteRecords(out.f, live, "%d ");
    CloseOutput(out);
    return;
  }
  // A grid copy the run was asked for and cannot keep ends it, as the result
  // files do.
  FatalExit(UnopenedOutput("unstruc"));
}

}  // namespace telvo
