// CorrectPressureVelocity, its steps in order: the direct pressure modes of
// "F 258", the face fluxes, the flow directions, the velocities, the column
// levels, the pressure; the finish part holds the surface cells of "F 36" 11.
#include "flow/correct_pressure_velocity.h"

#include <algorithm>

#include "flow/cell_links.h"
#include "flow/pressure_coeff.h"
#include "flow/velocity_correction.h"
#include "model/boogie.h"
#include "model/model.h"

namespace telvo {

FaceCorrectionRule ChooseFaceCorrectionRule() {
  switch (F157Mode) {
    case 0:
    case 4:
    case 5:
    case 7: return FaceCorrectionRule::All;
    default: break;
  }
  if (SurfaceAlgorithm == 11) return FaceCorrectionRule::BelowSurface;
  switch (F157Mode) {
    case 1: return FaceCorrectionRule::BothActive;
    case 2: return FaceCorrectionRule::BothActiveHeld;
    case 3: return FaceCorrectionRule::All;
    case 6: return FaceCorrectionRule::AllDepthWeighted;
    default: return FaceCorrectionRule::None;
  }
}

namespace {

// "F 258" 100 and 101 write the pressure from the source itself.
void DirectPressure(int first, int last) {
  if (SolverSelect == 100)
    for (int c = first; c <= last; ++c) Pres[c] = 0.2 * Csource[c];
  else if (SolverSelect == 101)
    for (int c = first; c <= last; ++c) Pres[c] += 0.2 * Csource[c];
}

// A thin cell still counts when it has a cell above or below, or links on all four sides. With
// DepthLimit2 0.1, a lone cell of Ckdist 0.04 misses the 0.05 limit and is inactive once one side
// is missing.
bool Active(int c) {
  return Ckdist[c] >= 0.5 * DepthLimit2 || Ccellb[c] != 0 || Ccellt[c] != 0 ||
         (Ccelle[c] != 0 && Ccellw[c] != 0 && Ccelln[c] != 0 && Ccells[c] != 0);
}

double HalfDepthOfColumns(int c1, int c2) {
  auto half = [](int k) { return Ckdist[k]; };
  const int b1 = ColumnBottom(c1), b2 = ColumnBottom(c2);
  return SumUp(b1, half) + (b2 != b1 ? SumUp(b2, half) : 0.0);
}

template <FaceCorrectionRule R>
void CorrectFaceLoop(int first, int last) {
  const Array1<double>& p = Cf;
  // With the third "F 69" value 1 nothing passes the horizontal faces.
  const bool closedBottoms = DensFacesMode == 1;
  for (int s = first; s <= last; ++s) {
    const int c1 = Fcell1[s], c2 = Fcell2[s];
    // A face without a cell on both sides has no pressure difference to correct by, so it keeps
    // the flux it had.
    if (!IsCellLink(c1) || !IsCellLink(c2)) continue;
    // One cell above either side is enough. The face between a surface cell and the cell under it
    // is therefore corrected, while a side face between two surface cells is not.
    if constexpr (R == FaceCorrectionRule::BelowSurface)
      if (!IsCellLink(Ccellt[c1]) && !IsCellLink(Ccellt[c2])) continue;
    if constexpr (R == FaceCorrectionRule::BothActive || R == FaceCorrectionRule::BothActiveHeld)
      if (!Active(c1) || !Active(c2)) continue;
    if constexpr (R == FaceCorrectionRule::BothActiveHeld)
      if (LateralCells(ColumnBottom(c1)) < 2 || LateralCells(ColumnBottom(c2)) < 2) continue;
    if (closedBottoms && (Ftype1[s] == 5 || Ftype2[s] == 5)) continue;
    double a = PressureFaceCoefficient(s, c1, c2, Fareas[s]);
    if constexpr (R == FaceCorrectionRule::AllDepthWeighted) {
      // The factor falls smoothly to zero as the columns dry out: half of DepthLimit2 gives r =
      // 0.5 and a quarter of the coefficient, and from DepthLimit2 upwards the coefficient is
      // unchanged.
      const double r = std::min(1.0, HalfDepthOfColumns(c1, c2) / DepthLimit2);
      a *= r * r;
    }
    Fflux[s] += a * (p[c1] - p[c2]);
  }
}

void CorrectFaces(int first, int last) {
  switch (ChooseFaceCorrectionRule()) {
    case FaceCorrectionRule::All: CorrectFaceLoop<FaceCorrectionRule::All>(first, last); break;
    case FaceCorrectionRule::BelowSurface: CorrectFaceLoop<FaceCorrectionRule::BelowSurface>(first, last); break;
    case FaceCorrectionRule::BothActive: CorrectFaceLoop<FaceCorrectionRule::BothActive>(first, last); break;
    case FaceCorrectionRule::BothActiveHeld: CorrectFaceLoop<FaceCorrectionRule::BothActiveHeld>(first, last); break;
    case FaceCorrectionRule::AllDepthWeighted:
      CorrectFaceLoop<FaceCorrectionRule::AllDepthWeighted>(first, last);
      break;
    case FaceCorrectionRule::None: break;
  }
}

// A cell that only loses water (outside the groups) takes a little
// back from its first neighbour, in the order south, west, north, east,
// bottom, top.
void CorrectFlowDirections(int iteration, int first, int last) {
  struct Side {
    const Array1<int>& cell;
    const Array1<int>& face;
    char letter;
  };
  const Side sides[6] = {{Ccells, Csurfs, 's'}, {Ccellw, Csurfw, 'w'}, {Ccelln, Csurfn, 'n'},
                         {Ccelle, Csurfe, 'e'}, {Ccellb, Csurfb, 'b'}, {Ccellt, Csurft, 't'}};
  const bool columns = !Ccolumn.empty() && !Bgridi.empty() && !Bgridj.empty();
  for (int c = first; c <= last; ++c) {
    if (CdischargeGroup[c] != 0) continue;
    // Fluxes count positive towards east, north and top, hence the opposite signs for the west,
    // south and bottom faces. Zero passes as outward.
    const bool outward = Fflux[Csurfb[c]] <= 0 && Fflux[Csurft[c]] >= 0 && Fflux[Csurfs[c]] <= 0 &&
                         Fflux[Csurfn[c]] >= 0 && Fflux[Csurfe[c]] >= 0 && Fflux[Csurfw[c]] <= 0;
    if (!outward) continue;
    for (const Side& side : sides) {
      if (!IsCellLink(side.cell[c])) continue;
      // An outflow of 2.0 through an east face becomes an inflow of 0.02. The face is shared, so
      // the neighbour sees the new flux too, and the break leaves the cell's other faces alone.
      Fflux[side.face[c]] *= -0.01;
      if (iteration == InnerIterMax) {
        // Without the column arrays the line shows [0,0].
        int i = 0, j = 0;
        const int col = columns ? Ccolumn[c] : 0;
        if (col >= 1 && col < Bgridi.size()) i = Bgridi[col], j = Bgridj[col];
        BoogiePrintf("WarningSC, Iter %d, [%d,%d], corrected direction of flow%c(%d)\n", Iter, i, j, side.letter, c);
      }
      break;
    }
  }
}

// A plain mean over the cells, not weighted by thickness. Bnocells[col] must be at least 1, which
// ColumnLevels checks through its column lambda before calling.
double ColumnMeanCorrection(int b, int col) {
  return SumUp(b, [](int k) { return Cf[k]; }) / Bnocells[col];
}

// With "F 271" 1, each column's level follows the difference of its
// mean correction from its neighbours' columns.
void ColumnLevels(int first, int last) {
  if (Ccolumn.empty() || Bcell.empty() || Bnocells.empty() || Bwaterlevel.empty()) return;
  auto column = [](int c) {
    const int col = Ccolumn[c];
    return col >= 1 && col < Bnocells.size() && Bnocells[col] >= 1 && IsCellLink(Bcell[col]) ? col : 0;
  };
  for (int b = first; b <= last; ++b) {
    // Only the bottom cell stands for its column, so each column's level is changed once and not
    // once per cell.
    if (IsCellLink(Ccellb[b])) continue;
    const int col = column(b);
    if (!col) continue;
    const double P = ColumnMeanCorrection(b, col);
    double total = 0.0;
    int count = 0;
    for (int n : {Ccellw[b], Ccelle[b], Ccells[b], Ccelln[b]}) {
      if (!IsCellLink(n)) continue;
      const int m = column(n);
      if (!m) continue;
      // With a mean of 200 here and 100 and 140 in two neighbours, total is 100 + 60 = 160 and
      // count 2, so the level rises by 80 * 0.0001019 * Relax[4]. A column without usable
      // neighbours is set to level 0 instead of keeping its old one.
      total += P - ColumnMeanCorrection(Bcell[m], m);
      ++count;
    }
    if (count == 0)
      Bwaterlevel[col] = 0.0;
    else
      Bwaterlevel[col] += total * 0.0001019 / count * Relax[4];
  }
}

// The pressure takes the relaxed correction.
void UpdatePressure(int first, int last) {
  const Array1<double>& p = Cf;
  // CornerMode 16 is tested first and so updates the pressure whatever CoupledSolveMode says.
  // Otherwise a CoupledSolveMode of 2 or more leaves Pres as it stands.
  if (CornerMode == 16) {
    for (int c = first; c <= last; ++c) Pres[c] += (Ctrekant[c] == 0 ? RelaxP : 0.3 * RelaxP) * p[c];
  } else if (CoupledSolveMode < 2) {
    for (int c = first; c <= last; ++c) Pres[c] += RelaxP * p[c];
  }
}

}  // namespace

// The flow directions are judged on the corrected fluxes, so they follow CorrectFaces. Any
// positive SolverSelect skips all of these steps, and values other than 100 and 101 then change
// nothing.
void CorrectPressureVelocityRange(int iteration, int firstFace, int lastFace, int firstCell, int lastCell) {
  if (SolverSelect > 0) {
    DirectPressure(firstCell, lastCell);
    return;
  }
  CorrectFaces(firstFace, lastFace);
  if (AllOutflowCorr == 1) CorrectFlowDirections(iteration, firstCell, lastCell);
  CorrectVelocities(firstCell, lastCell);
  if (WaterLevelEquation == 1) ColumnLevels(firstCell, lastCell);
  UpdatePressure(firstCell, lastCell);
}

void CorrectPressureVelocityFinish(int firstCell, int lastCell) {
  if (SolverSelect > 0 || SurfaceAlgorithm != 11) return;
  // Between the pressure of the cell below and zero at the water surface.
  for (int c = firstCell; c <= lastCell; ++c) {
    const int b = Ccellb[c];
    if (IsCellLink(Ccellt[c]) || !IsCellLink(b)) continue;
    // Linear between the two heights: with both Ckdist 0.5 and 3000 in the cell below, the surface
    // cell gets 3000 * 0.5 / 1.5 = 1000. The cell below is never a surface cell itself, so the
    // order of the loop does not matter.
    Pres[c] = Pres[b] * Ckdist[c] / (2 * Ckdist[c] + Ckdist[b]);
  }
}

void CorrectPressureVelocity(int iteration, int firstFace, int lastFace, int firstCell, int lastCell) {
  CorrectPressureVelocityRange(iteration, firstFace, lastFace, firstCell, lastCell);
  CorrectPressureVelocityFinish(firstCell, lastCell);
}

}  // namespace telvo
