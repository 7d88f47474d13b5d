// Each plan point takes an entry's value from the column under it, clamped
// into the block, by the kind of the letter: bed letters at the column's bed
// column when the block has bed columns, grid-point letters as the mean of
// the four nodes around the point, all others at the cell of the entry's
// level.  The velocities come from the unclamped columns, so the outer ring
// shows whatever stands outside the block.
#include "files/paraview_plan.h"

#include <cstdio>

#include "discret/momentum_diffusivities.h"
#include "files/extra_var_values.h"
#include "files/numbered_names.h"
#include "files/vtk_layout.h"
#include "files/vtk_names.h"

namespace telvo {

namespace {

int BedColumnAt(int i, int j) {
  if (pointbed.empty() || i < 0 || j < 0 || i >= pointbed.dim(0) || j >= pointbed.dim(1)) return 0;
  return pointbed[i][j];
}

double FieldAt(const Array1<double>& a, int c) { return c >= 1 && c < a.size() ? a[c] : 0.0; }

FILE* OpenPlanFile(OutputFile& out) {
  char name[64];
  if (NumberedResults != 0)
    FirstFreeName(Pav2Series, name, sizeof name);
  else
    std::snprintf(name, sizeof name, "ParaView2.vtk");
  return OpenOutput(out, name);
}

}  // namespace

double PlanLetterValue(char letter, int level, const PlanPoint& p, bool bedCells, const ExtraVarSelections& s) {
  if (IsBedLetter(letter) && bedCells) return ExtraVarBedValue(letter, BedColumnAt(p.ci, p.cj), s);
  if (IsGridLetter(letter))
    return 0.25 * (ExtraVarGridValue(letter, p.i, p.j) + ExtraVarGridValue(letter, p.i - 1, p.j) +
                   ExtraVarGridValue(letter, p.i - 1, p.j - 1) + ExtraVarGridValue(letter, p.i, p.j - 1));
  const int c = ColumnCellAtLevel(GridColumnBottom(p.ci, p.cj), level);
  return ExtraVarCellValue(letter, c, s);
}

bool PlanHasBedCells(const BlockRecord& block) {
  return NoColumns != 0 && BedColumnAt(block.IFirst, block.JFirst) != 0;
}

int ParaViewPlanBlock(int otherwise) {
  if (NestedBlockView != 1) return otherwise;
  int last = otherwise;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b)
    if (Blocks[b].NestLevel == 1) last = b;
  return last;
}

void PlanVelocity(int i, int j, int level, double* u) {
  const int c = ColumnCellAtLevel(GridColumnBottom(i, j), level);
  u[0] = FieldAt(Cvelx, c);
  u[1] = FieldAt(Cvely, c);
  u[2] = FieldAt(Cvelz, c);
}

void WritePlanLetterRows(FILE* f, const BlockRecord& block, char letter, int level, bool bedCells,
                         const ExtraVarSelections& s) {
  ForPlanPoints(
      block, [&](const PlanPoint& p) { WritePlanValue(f, PlanLetterValue(letter, level, p, bedCells, s)); },
      [f] { std::fputs("\n", f); });
}

void WritePlanVelocities(FILE* f, const BlockRecord& block) {
  std::fputs("\nVECTORS Velocities float\n", f);
  ForPlanPoints(
      block,
      [&](const PlanPoint& p) {
        double u[3];
        PlanVelocity(p.i, p.j, ViewLevel, u);
        std::fprintf(f, "%lf %lf %lf\n", u[0], u[1], u[2]);
      },
      [] {});
}

int WriteParaView2() {
  const WrittenEddyViscosityScope eddy;
  OutputFile out;
  FILE* f = OpenPlanFile(out);
  if (!f) return UnopenedOutput("ParaView2.vtk");
  const BlockRecord& block = Blocks[ParaViewPlanBlock()];
  const bool bedCells = PlanHasBedCells(block);
  WriteVtkHeader(f, VtkLayout::Plan);
  WritePlanGrid(f, block);
  for (int e = 0; e < NoExtraVars && e < MaxExtraVars; ++e) {
    const ExtraVar& x = ExtraVars[e];
    const ExtraVarSelections s = EntrySelections(x.Letter, x.Level, x.Size, true);
    char name[96];
    VtkExtraVarName(name, sizeof name, VtkNames::Plan, x.Letter, x.Level, x.Size, s.bedLayer, SieveFraction);
    WriteVtkScalarHeader(f, name);
    ViewSedimentSize = x.Size;
    WritePlanLetterRows(f, block, x.Letter, x.Level, bedCells, s);
  }
  WritePlanVelocities(f, block);
  if (!CloseOutput(out)) return -3;
  SetMessageText("have written ParaView 2D file  ");
  return 0;
}

}  // namespace telvo
