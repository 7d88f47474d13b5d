// surface reads as its list of steps; the methods, the shared routines and
// the rebuild are in files of their own.
#include "surface/surface.h"

#include <algorithm>
#include <cmath>

#include "files/timei.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/pause.h"
#include "surface/corner_cells.h"
#include "surface/corner_levels.h"
#include "surface/corner_levels_from_pressure.h"
#include "surface/distance_level_equation.h"
#include "surface/edge_copy.h"
#include "surface/five_point_level_equation.h"
#include "surface/flux_level_equation.h"
#include "surface/nine_point_level_equation.h"
#include "surface/rebuild_after_level_change.h"
#include "surface/surface_2dll.h"
#include "surface/uniform_surface_shift.h"

namespace telvo {

namespace {

int FaceCell(int s) { return Fcell1[s] != 0 ? Fcell1[s] : Fcell2[s]; }

int BottomCellOf(int c) {
  for (int steps = 0; c > 0 && Ccellb[c] > 0 && steps < NoCells; ++steps) c = Ccellb[c];
  return c;
}

bool ValidGroup(int g) { return g >= 1 && g <= 9; }

// The level slots of grid point (i, j); null outside the grid.
double* Point(int i, int j) {
  if (i < 0 || j < 0 || i >= GridZ.dim(0) || j >= GridZ.dim(1)) return nullptr;
  return &GridZ[i][j][0];
}

void SetSurface(int i, int j, double z, bool copy) {
  if (double* p = Point(i, j)) {
    p[NoGridLinesK] = z;
    if (copy) p[NoGridLinesK + 1] = z;
  }
}

void RaiseSurface(int i, int j, double z) {
  if (double* p = Point(i, j)) {
    p[NoGridLinesK] = std::max(p[NoGridLinesK], z);
    p[NoGridLinesK + 1] = p[NoGridLinesK];
  }
}

// The top cells of the reference columns; false when the
// reference is dry and the update waits for the user instead.
bool ReferenceCells() {
  iSurfLocal = ColumnTopCell(StoredBottomCell(iPres, jPres));
  iSurfLocal2 = RefCell2 != 0 ? ColumnTopCell(StoredBottomCell(iPres2, jPres2)) : 0;
  if (iSurfLocal != 0 || SurfaceAlgorithm == 3 || RefGroup != -1) return true;
  BoogiePrintf("Error 1 in Surface update, reference cell %d %d is dry\n", iPres, jPres);
  SetModeText("Error, reference cell %d %d is dry      ", iPres, jPres);
  // Only where something can press Go; the headless engine goes on at once.
  if (InteractivePauses != 1) return false;
  // A request made just before (one inner iteration) is kept and holds at
  // its own point instead.
  HoldForTheUser(11, "PauseFlag = 11");
  return false;
}

// The outflow group whose faces hold the reference cell; searched
// in every call until found, the last match winning.
void FindReferenceGroup() {
  if (RefGroup != -1 || RefDischargeGroup < 1) return;
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    if (d.NoSurfaces < 1 || d.Inflow != 0) continue;
    for (int m = 0; m < d.NoSurfaces; ++m)
      if (FaceCell(d.Surfaces[m]) == iSurfLocal) RefGroup = g;
  }
}

// A dried reference cell moves to the middle face of its group.
void DryReferenceFromGroup() {
  if (iSurfLocal != 0 || !ValidGroup(RefGroup)) return;
  const DischargeGroup& d = DischargeGroups[RefGroup];
  if (d.NoSurfaces >= 1) iSurfLocal = ColumnTopCell(FaceCell(d.Surfaces[d.NoSurfaces / 2]));
  if (iSurfLocal == 0 && SurfaceAlgorithm != 3) FatalStop(-5, "Error 2 in Surface update, reference cell is dry\n");
}

double TopLevel(int c) { return Czcenter[c] + Ckdist[c]; }

// The reference levels and pressures of this update.
void ReferenceLevels() {
  const int nk = NoGridLinesK;
  if (SurfaceAlgorithm == 3)
    ZRef = GridZ[iPres][jPres][nk];
  else if (NoTimeiRows >= 1 || RefCell2 != 0 || RefDischargeGroup != 0 || ZRef < -1e10)
    ZRef = TopLevel(iSurfLocal);
  // With no reference cell ("F 36" 3 only, which does not use it) the mean is 0.
  PresRef = SurfaceF233 == 6 || SurfaceF233 == 7 ? ColumnMeanPressure(iSurfLocal) : Pres[iSurfLocal];
  ZRef2 = PresRef2 = 0.0;
  if (iSurfLocal2 >= 1) {
    ZRef2 = TopLevel(iSurfLocal2);
    PresRef2 = Pres[iSurfLocal2];
  }
  if (ValidGroup(RefDischargeGroup2) && DischargeGroups[RefDischargeGroup2].Inflow == 1 &&
      DischargeGroups[RefDischargeGroup2].NoSurfaces >= 1) {
    const DischargeGroup& d = DischargeGroups[RefDischargeGroup2];
    double p = 0.0, z = 0.0;
    int tops = 0;
    for (int m = 0; m < d.NoSurfaces; ++m) {
      const int c = FaceCell(d.Surfaces[m]);
      p += Pres[c];
      if (Ccellt[c] == 0) z += TopLevel(c), ++tops;
    }
    PresRef2 = p / d.NoSurfaces;
    // No top cell among the faces: the level of the reference cell stays.
    if (tops > 0) ZRef2 = z / tops;
  }
  if (NoTimeiRows >= 1) {
    ZRef = TimeiInterpolate(stime, TimeiLevel);
    if (iSurfLocal2 >= 1) ZRef2 = TimeiInterpolate(stime, TimeiLevel2);
  }
}

// The method of "F 36"; every other value runs the pressure method.
void SurfaceMethod() {
  switch (SurfaceAlgorithm) {
    case 3: return UniformSurfaceShift();
    case 4: return FivePointLevelEquation();
    case 5:
    case 6: return FluxLevelEquation();
    case 7:
    case 9:
    case 10: return NinePointLevelEquation();
    case 8: return DistanceLevelEquation();
    default: return CornerLevelsFromPressure();
  }
}

// The faces of group g whose cell is a top cell: fn(bottom cell, i, j) with
// (i, j) the grid index of the column.
template <typename Fn>
void ForGroupTopFaces(int g, Fn fn) {
  if (!ValidGroup(g) || Bgridi.empty() || NoColumns < 1) return;
  const DischargeGroup& d = DischargeGroups[g];
  for (int m = 0; m < d.NoSurfaces; ++m) {
    const int c = FaceCell(d.Surfaces[m]);
    if (c < 1 || Ccellt[c] != 0) continue;
    const int b = BottomCellOf(c);
    const int column = Ccolumn[b];
    // The column maps of the first update may not be made yet.
    if (column < 1 || column > NoColumns) continue;
    fn(b, Bgridi[column], Bgridj[column]);
  }
}

// The two grid points of a side of the column (i, j): 0 east, 1 west, 2
// north, 3 south.
void SidePoints(int side, int i, int j, int (&p)[2][2]) {
  static const int d[4][2][2] = {{{0, 0}, {0, -1}}, {{-1, 0}, {-1, -1}}, {{0, 0}, {-1, 0}}, {{-1, -1}, {0, -1}}};
  for (int k = 0; k < 2; ++k) p[k][0] = i + d[side][k][0], p[k][1] = j + d[side][k][1];
}

bool SideOpen(int side, int b) {
  const int n[4] = {Ccelle[b], Ccellw[b], Ccelln[b], Ccells[b]};
  return n[side] == 0;
}

// The outflow edge keeps the reference level (surface levels
// only, not the copies).
void PinOutflowEdge() {
  if (RefGroup < 1) return;
  ForGroupTopFaces(RefGroup, [](int b, int i, int j) {
    for (int side = 0; side < 4; ++side) {
      if (!SideOpen(side, b)) continue;
      int p[2][2];
      SidePoints(side, i, j, p);
      for (auto& q : p) SetSurface(q[0], q[1], ZRef, false);
    }
  });
}

// "F 187" >= 2: the open sides of the reference group at the reference
// level, and the next "F 187" lines inward at least at it.
void FixedLevelBand() {
  if (RefDischargeGroup < 1) return;
  const int m = SurfaceF187;
  ForGroupTopFaces(RefDischargeGroup, [m](int b, int i, int j) {
    for (int side = 0; side < 4; ++side) {
      if (!SideOpen(side, b)) continue;
      int p[2][2];
      SidePoints(side, i, j, p);
      for (auto& q : p) SetSurface(q[0], q[1], ZRef, true);
      for (int k = 1; k <= m; ++k) {
        // Inward from the side: one line further per k (points outside the
        // grid are skipped).
        const int di = side == 0 ? -k : side == 1 ? k : 0, dj = side == 2 ? -k : side == 3 ? k : 0;
        for (auto& q : p) RaiseSurface(q[0] + di, q[1] + dj, ZRef);
      }
    }
  });
}

// "F 187" -1: an open side between two closed ones at the second group
// keeps at least the least depth of "F 94".
void LeastDepthAtSecondGroup() {
  ForGroupTopFaces(RefDischargeGroup2, [](int b, int i, int j) {
    const bool ns = Ccelln[b] != 0 && Ccells[b] != 0, ew = Ccelle[b] != 0 && Ccellw[b] != 0;
    for (int side = 0; side < 4; ++side) {
      if (!SideOpen(side, b) || !(side < 2 ? ns : ew)) continue;
      int p[2][2];
      SidePoints(side, i, j, p);
      for (auto& q : p)
        if (const double* z = Point(q[0], q[1])) RaiseSurface(q[0], q[1], z[1] + 1.0001 * MinDepth1);
    }
  });
}

void EdgeOption() {
  if (SurfaceF187 == 1)
    EdgeCopy();
  else if (SurfaceF187 >= 2)
    FixedLevelBand();
  else if (SurfaceF187 == -1)
    LeastDepthAtSecondGroup();
}

// 1/ap is carried over: zeroed, it takes the pressure-weighted part out of
// the face fluxes after every update, and a steady run whose surface has
// settled is then disturbed by each periodic update more than its
// convergence test allows.
}  // namespace

const LevelChangeRebuild SurfaceRebuild = {RebuildWhen::WaterFlowOrF166,
                                               KeepOldFields::CellRange,
                                               true,
                                               RebuildLevels::Multigrid,
                                               CinvApAfter::Carried,
                                               "Written from surface, before grid update",
                                               "Written from surface, after grid update"};

namespace {

// The samples of the next update start afresh.
void ClearTrendSums() {
  RegCount = 0;
  if (RegN.empty()) return;
  ForActiveBlockPoints(false, [](int i, int j, const BlockRecord&) {
    RegSumT[i][j] = RegSumT2[i][j] = 0;
    RegSumP[i][j] = RegSumTP[i][j] = 0.0;
    RegN[i][j] = 0;
  });
}

}  // namespace

void surface() {
  Ccelle[0] = Ccellw[0] = Ccelln[0] = Ccells[0] = 0;
  if (SurfaceDLLMode >= 1 && SurfaceDLLMode <= 9) return surface2DLL();
  // No clock step of its own: every flow driver that calls the update has
  // already advanced `stime` by one time step for this outer iteration, and a
  // second step here would run the model time twice as fast as the flow it
  // computes (the reference levels of `timei` read at the wrong time).
  if (!ReferenceCells()) return;
  NoSurfaceUpdates += 1;
  FindReferenceGroup();
  DryReferenceFromGroup();
  ReferenceLevels();
  if (PrintLetter == 'D')
    BoogiePrintf("In surface generation, iSurfLocal = %d, iSurfLocal2 = %d, ZRef = %lg, ZRef2 = %lg\n", iSurfLocal,
                 iSurfLocal2, ZRef, ZRef2);
  SurfaceMethod();
  PinOutflowEdge();
  EdgeOption();
  if (SurfaceSmoothFlag == 1) SmoothCornerLevels();
  if (RebuildAfterLevelChange(SurfaceRebuild) == RebuildResult::Failed) return;
  if (WaterLevelEquation > 0 && NoColumns >= 1 && !Bwaterlevel.empty())
    for (int c = 1; c <= NoColumns; ++c) Bwaterlevel[c] = 0.0;
  if (PressureReset == -1)
    for (int c = 0; c <= NoCells; ++c) Pres[c] = 0.0;
  else if (PressureReset == 2)
    CriticalFlowPressureFloor();
  if (SurfTrendMode >= 1) ClearTrendSums();
  if (SurfaceUpdateHook) SurfaceUpdateHook();
}

void CriticalFlowPressureFloor() {
  for (int b = 1; b <= SurfaceBlockCount(); ++b) {
    if (!ActiveSurfaceBlock(b)) continue;
    const BlockRecord& r = Blocks[b];
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        const int c = ColumnTopCell(StoredBottomCell(i, j));
        if (c == 0) continue;
        for (int side = 0; side < 2; ++side) {
          const int other = ColumnTopCell(side == 0 ? StoredBottomCell(i + 1, j) : StoredBottomCell(i, j + 1));
          if (other == 0) continue;
          double height = 0.0, area = 0.0, flux = 0.0;
          for (int x = c, n = 0; x > 0 && n < NoCells; x = Ccellb[x], ++n) {
            const int s = side == 0 ? Csurfe[x] : Csurfn[x];
            if (s < 1) continue;
            const double z1 = Pointz[Fpoint1[s]], z2 = Pointz[Fpoint2[s]], z3 = Pointz[Fpoint3[s]],
                         z4 = Pointz[Fpoint4[s]];
            height += side == 0 ? 0.5 * (z4 + z2 - z3 - z1) : 0.5 * (z3 + z2 - z4 - z1);
            area += Fareas[s];
            flux += Fflux[s];
          }
          const double q = 0.001 * flux / (area + 1e-20);
          const double Fr = std::fabs(q) / std::sqrt(9.81 * height + 1e-20);
          if (!(Fr > 1) || q == 0) continue;
          const int up = q > 0 ? c : other;
          const double zb = side == 0 ? 0.5 * (GridZ[i][j][1] + GridZ[i][j - 1][1])
                                      : 0.5 * (GridZ[i][j][1] + GridZ[i - 1][j][1]);
          const double u = Cvelx[up], v = Cvely[up];
          const double p = 9810 * (zb - ZRef - (u * u + v * v) / 19.62 + 1.5 * q * q / 9.81) + PresRef;
          for (int x = up, n = 0; x > 0 && n < NoCells; x = Ccellb[x], ++n) Pres[x] = std::max(Pres[x], p);
        }
      }
  }
}

}  // namespace telvo
