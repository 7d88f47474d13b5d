// The velocity is the mean over the cells of the four columns around each
// point; an entry's values are means over all cells that touch the point,
// except the grid-point letters, read at the point's own node.
#include "files/paraview_u3.h"

#include <cstdio>
#include <mutex>

#include "discret/momentum_diffusivities.h"
#include "files/extra_var_values.h"
#include "files/numbered_names.h"
#include "files/point_map.h"
#include "files/point_means.h"
#include "files/vtk_layout.h"
#include "files/vtk_names.h"
#include "model/model.h"

namespace telvo {

namespace {

void WriteVelocities(FILE* f, int points) {
  std::fputs("VECTORS Velocity float\n", f);
  double u[3];
  for (int p = 1; p <= points; ++p) {
    ColumnMean(p, {&Cvelx, &Cvely, &Cvelz}, u);
    std::fprintf(f, "%lf %lf %lf\n", u[0], u[1], u[2]);
  }
}

void WriteEntry(FILE* f, const ExtraVar& x, int points) {
  const ExtraVarSelections s = EntrySelections(x.Letter, x.Level, x.Size, true);
  char name[96];
  VtkExtraVarName(name, sizeof name, VtkNames::Unstructured, x.Letter, x.Level, x.Size, s.bedLayer, SieveFraction);
  WriteVtkScalarHeader(f, name);
  if (points >= 1) ViewSedimentSize = x.Size;
  if (IsGridLetter(x.Letter)) {
    for (int p = 1; p <= points; ++p) std::fprintf(f, "%lf\n", ExtraVarGridValue(x.Letter, PointI[p], PointJ[p]));
    return;
  }
  SumOverAllCells(1, [&](int c, double* v) { v[0] = ExtraVarCellValue(x.Letter, c, s); });
  for (int p = 1; p <= points; ++p) std::fprintf(f, "%lf\n", AllCellsMean(p, 0));
}

}  // namespace

int WriteParaViewU3() {
  const WrittenEddyViscosityScope eddy;
  OutputFile out;
  FILE* f = OpenResultSideFile(out, Paru3Series, "ParaViewU3.vtk");
  if (!f) return UnopenedOutput("ParaViewU3.vtk");
  std::lock_guard<std::mutex> lock(PointArraysLock);
  const int points = WriteUnstructuredStart(f);
  WriteVelocities(f, points);
  for (int e = 0; e < NoExtraVars && e < MaxExtraVars; ++e) WriteEntry(f, ExtraVars[e], points);
  return CloseOutput(out) ? 0 : -3;
}

}  // namespace telvo
