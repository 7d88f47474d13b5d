// Pressure and velocity: with two or more blocks the mean over all cells
// that touch a point (a joined block's cells lie outside the four columns
// around the point), with one block the four-column mean, with none 0.  The
// turbulence variables always take the four-column mean.
#include "files/paraview_export.h"

#include <cstdio>
#include <mutex>

#include "discret/momentum_diffusivities.h"
#include "files/numbered_names.h"
#include "files/point_map.h"
#include "files/point_means.h"
#include "files/vtk_layout.h"
#include "model/model.h"

namespace telvo {

namespace {

void WriteColumnMeans(FILE* f, const char* header, const Array1<double>& a, int points) {
  std::fputs(header, f);
  std::fputs("LOOKUP_TABLE default\n", f);
  for (int p = 1; p <= points; ++p) {
    double mean;
    ColumnMean(p, {&a}, &mean);
    std::fprintf(f, "%lf\n", mean);
  }
}

double CellAt(const Array1<double>& a, int c) { return c < a.size() ? a[c] : 0.0; }

}  // namespace

bool ExportParaView3D() {
  OutputFile out;
  FILE* f = OpenOutput(out, "ParaView.vtk");
  if (!f) {
    UnopenedOutput("ParaView.vtk");
    return false;
  }
  std::lock_guard<std::mutex> lock(PointArraysLock);
  const int points = WriteUnstructuredStart(f);

  const bool allCells = NoBlocks >= 2, none = NoBlocks <= 0;
  std::fputs("SCALARS Pressure float\nLOOKUP_TABLE default\n", f);
  if (allCells) SumOverAllCells(1, [](int c, double* v) { v[0] = CellAt(Pres, c); });
  for (int p = 1; p <= points; ++p) {
    double mean = 0.0;
    if (allCells)
      mean = AllCellsMean(p, 0);
    else if (!none)
      ColumnMean(p, {&Pres}, &mean);
    std::fprintf(f, "%lf\n", mean);
  }
  WriteColumnMeans(f, "SCALARS turb_viscosity float\n", WrittenEddyViscosity(), points);
  WriteColumnMeans(f, "SCALARS kinetic_energy float\n", Ckinen, points);
  WriteColumnMeans(f, "SCALARS epsilon float\n", Cepsilon, points);

  std::fputs("VECTORS Velocity float\n", f);
  if (allCells)
    SumOverAllCells(3, [](int c, double* v) {
      v[0] = CellAt(Cvelx, c);
      v[1] = CellAt(Cvely, c);
      v[2] = CellAt(Cvelz, c);
    });
  for (int p = 1; p <= points; ++p) {
    double u[3] = {0.0, 0.0, 0.0};
    if (allCells)
      for (int k = 0; k < 3; ++k) u[k] = AllCellsMean(p, k);
    else if (!none)
      ColumnMean(p, {&Cvelx, &Cvely, &Cvelz}, u);
    std::fprintf(f, "%lf %lf %lf\n", u[0], u[1], u[2]);
  }
  return CloseOutput(out);
}

}  // namespace telvo
