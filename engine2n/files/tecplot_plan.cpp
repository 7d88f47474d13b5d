// Points run over the block's grid lines plus one outer line on every side:
// the inner points are the plan centres of the columns, the outer ones lie on
// the block's edge and carry the values of its outermost columns.
#include "files/tecplot_plan.h"

#include <algorithm>
#include <cstdio>

#include "discret/momentum_diffusivities.h"
#include "files/extra_var_names.h"
#include "files/extra_var_values.h"
#include "files/numbered_names.h"
#include "files/tecplot_title.h"
#include "files/vtk_layout.h"
#include "model/model.h"

namespace telvo {

namespace {

// A nested block when "F 268" names one that has cells, else block 1.
int PlanBlock() {
  const int n = NestedBlockView;
  if (n >= 2 && n <= NoBlocks && n < MaxBlockRecords && Blocks[n].LastCell > 1) return n;
  return 1;
}

double GridAt(const Array2<double>& g, int i, int j) {
  return i >= 0 && j >= 0 && i < g.dim(0) && j < g.dim(1) ? g[i][j] : 0.0;
}

double LevelAt(int i, int j, int k) {
  return i >= 0 && j >= 0 && k >= 0 && i < GridZ.dim(0) && j < GridZ.dim(1) && k < GridZ.dim(2) ? GridZ[i][j][k]
                                                                                                  : 0.0;
}

void WriteNames(FILE* f) {
  std::fprintf(f, "VARIABLES=%cX1%c,%cX2%c,%cX3%c,%cUx%c,%cUy%c", '"', '"', '"', '"', '"', '"', '"', '"', '"', '"');
  WriteExtraVarNames(f, TecplotNames::Plan);
  std::fputs("\n", f);
}

// An entry's value at a point; N and the other cell letters leave their
// selection in the view.
double EntryValue(const ExtraVar& x, const PlanPoint& p, int bottom) {
  if (IsGridLetter(x.Letter))
    return PlanNodeMean(p, [&](int i, int j) { return ExtraVarGridValue(x.Letter, i, j); });
  const ExtraVarSelections s = EntrySelections(x.Letter, x.Level, x.Size);
  if (x.Letter == 'N') {
    ViewBedLayer = s.bedLayer;
    return ExtraVarCellValue('N', bottom, s);
  }
  ViewSedimentSize = x.Size;
  return ExtraVarCellValue(x.Letter, ColumnCellAtLevel(bottom, x.Level), s);
}

void WritePoint(FILE* f, const PlanPoint& p) {
  const int bottom = GridColumnBottom(p.ci, p.cj);
  const int cell = ColumnCellAtLevel(bottom, ViewLevel);
  double x[3];
  PlanPointPosition(p, cell, x);
  const double ux = cell != 0 ? Cvelx[cell] : 0.0, uy = cell != 0 ? Cvely[cell] : 0.0;
  std::fprintf(f, "%lf %lf %lf %lf %lf", x[0], x[1], x[2], ux, uy);
  for (int e = 0; e < NoExtraVars; ++e) std::fprintf(f, " %lf", EntryValue(ExtraVars[e], p, bottom));
  std::fputs("\n", f);
}

}  // namespace

void PlanPointPosition(const PlanPoint& p, int cell, double* x) {
  const int nk = NoGridLinesK;
  x[0] = PlanNodeMean(p, [](int i, int j) { return GridAt(GridX, i, j); });
  x[1] = PlanNodeMean(p, [](int i, int j) { return GridAt(GridY, i, j); });
  if (ViewLevel == nk + 1)
    x[2] = PlanNodeMean(p, [nk](int i, int j) { return LevelAt(i, j, nk); });
  else if (ViewLevel == 1 || cell == 0)
    x[2] = PlanNodeMean(p, [](int i, int j) { return LevelAt(i, j, 1); });
  else
    x[2] = Czcenter[cell];
}

double PlanDepth(const PlanPoint& p) {
  const int nk = NoGridLinesK;
  return PlanNodeMean(p, [nk](int i, int j) { return LevelAt(i, j, nk) - LevelAt(i, j, 1); });
}

int WriteTecplotPlan() {
  const WrittenEddyViscosityScope eddy;
  OutputFile out;
  FILE* f = OpenResultSideFile(out, Tec2Series, "tecplot2.dat");
  if (!f) return UnopenedOutput("tecplot2.dat");
  const BlockRecord& b = Blocks[PlanBlock()];
  std::fprintf(f, "TITLE = %cPLAN-%d_%s %s%c\n", '"', ProfileDirection, TecplotTitle().c_str(), ResultTitle, '"');
  WriteNames(f);
  // The zone's sizes are the block's own: its rows always match them.
  std::fprintf(f, "ZONE I=%d,J=%d,F=POINT\n", b.ILast - b.IFirst + 3, b.JLast - b.JFirst + 3);
  std::fprintf(f, "SOLUTIONTIME=%lf\n", stime);
  ForPlanPoints(b, [f](const PlanPoint& p) { WritePoint(f, p); }, [] {});
  return CloseOutput(out) ? 0 : -3;
}

}  // namespace telvo
