// A node's values: with two or more blocks the mean over every cell that has
// its mapped point as a corner (one pass over the cells), with one block over
// the cells of the four columns around its node, with none 0.
#include "files/tecplot_export.h"

#include <cmath>
#include <cstdio>
#include <mutex>

#include "discret/momentum_diffusivities.h"
#include "files/extra_var_values.h"
#include "files/numbered_names.h"
#include "files/paraview_plan.h"
#include "files/point_map.h"
#include "files/point_means.h"
#include "files/tecplot_plan.h"
#include "files/tecplot_title.h"
#include "files/vtk_layout.h"
#include "files/vtk_names.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

// CellValues fills this many values, and the sums, the means and the node rows all rely on the
// same count and order. A new value needs a change in each of them and in the list of names.
constexpr int kNodeValues = 7;  // U, V, W, P, k, epsilon, the view's variable

// Cell 0 and numbers past the array read as 0.0, so callers need not test the cell first.
double FieldAt(const Array1<double>& a, int c) { return c >= 1 && c < a.size() ? a[c] : 0.0; }

void CellValues(int c, const ExtraVarSelections& s, double* v) {
  v[0] = FieldAt(Cvelx, c);
  v[1] = FieldAt(Cvely, c);
  v[2] = FieldAt(Cvelz, c);
  v[3] = FieldAt(Pres, c);
  v[4] = FieldAt(Ckinen, c);
  v[5] = FieldAt(Cepsilon, c);
  v[6] = ExtraVarCellValue(ViewVariable, c, s);
}

void NodeValues(int p, bool allCells, const ExtraVarSelections& s, double* mean) {
  if (allCells) {
    // These means come from the sums that SumOverAllCells gathered, so that pass must have run
    // before the first node is asked for.
    for (int k = 0; k < kNodeValues; ++k) mean[k] = AllCellsMean(p, k);
    return;
  }
  double sum[kNodeValues] = {}, v[kNodeValues];
  int cells[8];
  const int count = NoBlocks >= 1 ? ColumnCellsAtPoint(p, cells) : 0;
  for (int q = 0; q < count; ++q) {
    CellValues(cells[q], s, v);
    for (int k = 0; k < kNodeValues; ++k) sum[k] += v[k];
  }
  // Without cells the factor is 0, which gives zeros instead of a division by zero. Three cells
  // with 1, 2 and 6 give 9 / 3 = 3.
  const double r = count > 0 ? 1.0 / count : 0.0;
  for (int k = 0; k < kNodeValues; ++k) mean[k] = sum[k] * r;
}

// The view's variable is added as one more name after the `n` fixed ones, so every row needs n + 1
// values: nine names go with the ten numbers of a 3D node, eleven with the twelve of a plan row.
void WriteQuotedNames(FILE* f, const char* const* names, int n) {
  for (int k = 0; k < n; ++k) std::fprintf(f, "%s%c%s%c", k == 0 ? "" : ",", '"', names[k], '"');
  std::fprintf(f, ",%c%c%c\n", '"', ViewVariable, '"');
}

}  // namespace

bool ExportTecplot3D() {
  const WrittenEddyViscosityScope eddy;
  OutputFile out;
  FILE* f = OpenOutput(out, "tecplofe.dat");
  if (!f) {
    UnopenedOutput("tecplofe.dat");
    return false;
  }
  // Held until the function returns, because the point indices and the map filled next are still
  // needed while the nodes are written.
  std::lock_guard<std::mutex> lock(PointArraysLock);
  FillPointIndices();
  BuildPointMap();
  const int points = VtkPointCount(), cells = VtkCellCount();
  const ExtraVarSelections s = ExporterSelections();
  const bool allCells = NoBlocks >= 2;
  // One pass gathers the sums for all nodes, which saves a search through the cells for each node.
  // It has to follow BuildPointMap, as the sums belong to mapped points.
  if (allCells) SumOverAllCells(kNodeValues, [&s](int c, double* v) { CellValues(c, s, v); });

  std::fprintf(f, "TITLE = %cFE_%s%c\n", '"', TecplotTitle().c_str(), '"');
  static const char* const kNames[] = {"X1", "X2", "X3", "Ux", "Uy", "Uz", "P", "turb.kin.energy", "epsilon"};
  std::fputs("VARIABLES=", f);
  WriteQuotedNames(f, kNames, 9);
  // The same two counts drive the loops below, so the sizes announced here match the rows that
  // follow.
  std::fprintf(f, "ZONE N=%d,E=%d,F=FEPOINT, ET=BRICK\n", points, cells);
  double m[kNodeValues];
  for (int p = 1; p <= points; ++p) {
    NodeValues(p, allCells, s, m);
    std::fprintf(f, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", Pointx[p], Pointy[p], Pointz[p], m[0], m[1], m[2],
                 m[3], m[4], m[5], m[6]);
  }
  std::fputs("\n", f);
  // Nodes were written from point 1 upwards without gaps, so a point's number is also its row in
  // the zone and the corners need no shift.
  for (int c = 1; c <= cells; ++c)
    std::fprintf(f, "%d %d %d %d %d %d %d %d\n", Cpoint1[c], Cpoint2[c], Cpoint3[c], Cpoint4[c], Cpoint5[c],
                 Cpoint6[c], Cpoint7[c], Cpoint8[c]);
  return CloseOutput(out);
}

namespace {

// The grid editor's block; 0 (all), and a number the grid no longer has,
// give block 1.
int EditorBlock() { return CurrentBlock >= 1 && CurrentBlock <= NoBlocks && CurrentBlock < MaxBlockRecords ? CurrentBlock : 1; }

void WritePlanRow(FILE* f, const PlanPoint& p, const ExtraVarSelections& s) {
  // One cell of the point's column at the view's level supplies the velocities, the pressure and
  // the turbulence values, so they all belong together.
  const int cell = ColumnCellAtLevel(GridColumnBottom(p.ci, p.cj), ViewLevel);
  double x[3];
  PlanPointPosition(p, cell, x);
  const double u = FieldAt(Cvelx, cell), v = FieldAt(Cvely, cell), w = FieldAt(Cvelz, cell);
  // A grid letter has its values at grid points, not in cells, so it is averaged around the plan
  // point; the other letters are read from the cell. The speed printed below is the length of the
  // vector: 3, 4, 0 gives 5.
  const double view = IsGridLetter(ViewVariable)
                          ? PlanNodeMean(p, [](int i, int j) { return ExtraVarGridValue(ViewVariable, i, j); })
                          : ExtraVarCellValue(ViewVariable, cell, s);
  std::fprintf(f, "%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", x[0], x[1], x[2], u, v, w,
               std::sqrt(u * u + v * v + w * w), FieldAt(Pres, cell), FieldAt(Ckinen, cell), FieldAt(Cepsilon, cell),
               PlanDepth(p), view);
}

}  // namespace

// Writes two files in turn through the same `out` and the same selections. When the first cannot
// be opened or closed the second is not begun, and a first file already finished stays when the
// second fails.
bool ExportTecplotParaView2D() {
  const WrittenEddyViscosityScope eddy;
  OutputFile out;
  FILE* f = OpenOutput(out, "tecplot2.dat");
  if (!f) {
    UnopenedOutput("tecplot2.dat");
    return false;
  }
  const int editor = EditorBlock();
  ExtraVarSelections s = ExporterSelections();
  {
    const BlockRecord& b = Blocks[editor];
    std::fprintf(f, "TITLE = %cPLAN-%d_%s%c\n", '"', ProfileDirection, TecplotTitle().c_str(), '"');
    static const char* const kNames[] = {"X1", "X2",  "X3", "Ux",  "Uy",  "Uz", "Vel", "P", "turb.kin.energy",
                                         "epsilon", "Depth"};
    std::fputs("VARIABLES=", f);
    WriteQuotedNames(f, kNames, 11);
    // The zone's sizes are the block's own: its rows always match them.
    std::fprintf(f, "ZONE I=%d,J=%d,F=POINT\n", PlanPointsI(b), PlanPointsJ(b));
    ForPlanPoints(b, [f, &s](const PlanPoint& p) { WritePlanRow(f, p, s); }, [] {});
    // The first file must be closed here, before `out` is opened again for the second.
    if (!CloseOutput(out)) return false;
  }

  f = OpenOutput(out, "ParaView2D.vtk");
  if (!f) {
    UnopenedOutput("ParaView2D.vtk");
    return false;
  }
  // The block is chosen anew for this file, so it can differ from the one in `tecplot2.dat`, and
  // `bedCells` must be asked of this block.
  const BlockRecord& block = Blocks[ParaViewPlanBlock(editor)];
  const bool bedCells = PlanHasBedCells(block);
  WriteVtkHeader(f, VtkLayout::Plan);
  WritePlanGrid(f, block);
  // Set in both places before the name and the rows are made, so that the fraction in the
  // variable's name is the one its values are taken with. The rows of `tecplot2.dat` are already
  // written by then and used the selections as they were.
  ViewSieveFraction = SieveFraction;
  s.sieveFraction = SieveFraction;
  char name[96];
  VtkExtraVarName(name, sizeof name, VtkNames::Plan, ViewVariable, ViewLevel, ViewSedimentSize, ViewBedLayer,
                  SieveFraction);
  WriteVtkScalarHeader(f, name);
  // These rows belong to the scalar header just written, so nothing may come between the two; the
  // velocities follow as a block of their own.
  WritePlanLetterRows(f, block, ViewVariable, ViewLevel, bedCells, s);
  WritePlanVelocities(f, block);
  return CloseOutput(out);
}

}  // namespace telvo
