#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "model/alloc.h"
#include "model/boogie.h"
#include "model/grid_snapshot.h"
#include "model/memory_limit.h"
#include "model/model.h"

namespace telvo {

namespace {

std::mutex AllocationLock;

// What the last failed first allocation asked for (bytes, with the grid's
// arrays) and what was available then (-1: the check passed, the system
// did not give the memory), for its refusal.
std::atomic<double> LastAsked{0.0};
std::atomic<std::int64_t> LastAvailable{-1};
// The memory group whose limit gave that figure (limit -1: none did), under
// AllocationLock.
CgroupRoom LastGroup;

// Tracks what one call allocates, so that a failure can give it all back.
struct Pieces {
  bool sizing = false;  // only add up the bytes the arrays would take
  double bytes = 0.0;
  bool failed = false;
  bool tableFailed = false;
  std::vector<std::function<void()>> made;

  template <typename A, typename... E>
  void take(bool condition, A& a, E... extents) {
    if (failed || !condition || !a.empty()) return;
    if (sizing) {
      bytes += (double)ArrayBytes(sizeof(*a.data()), {(std::int64_t)extents...});
      return;
    }
    if (!a.allocate((std::int64_t)extents...)) {
      failed = true;
      tableFailed = sizeof...(E) > 1;
      return;
    }
    // The desktop's 3D Grid keeps a copy of every array it may change.
    RegisterModelArray(a);
    bytes += (double)a.bytes();
    made.push_back([&a] { a.release(); });
  }
  // Gives back everything this call made, so that a later call starts clean.
  void giveBack() {
    for (auto& release : made) release();
  }
};

// A sediment row holds every group's values for every size.
void TakeTimeiTables(Pieces& p, bool condition, std::int64_t R) {
  const std::int64_t sedWidth = std::min<std::int64_t>(91, std::max<std::int64_t>(20, 9 * (std::int64_t)NoSizes + 1));
  for (auto* a : {&TimeiTimes, &TimeiStep, &TimeiLevel2, &TimeiLevel}) p.take(condition, *a, R);
  p.take(condition, TimeiSedGroups, R, sedWidth);
  p.take(condition, TimeiWind, R, 3);
  for (auto* a : {&TimeiWq, &TimeiWq2}) p.take(condition, *a, R);
  p.take(condition, TimeiSedRows, R, 10);
}

// Any second-order flag, whichever equation it names: the coefficient
// routines write the second-neighbour arrays for every flagged equation.
// "F 63" 1 sets the entries 8 and 9; it counts by itself too.
bool AnySecondOrderFlag() {
  for (int flag : SOUFlag)
    if (flag != 0) return true;
  return F63Option == 1;
}

// The extra-neighbour rows of second-order schemes on "F 137" grids,
// and the six second-neighbour arrays, which the free-surface algorithms 7
// to 10 use too.
void TakeSecondOrderArrays(Pieces& p, bool secondOrder, bool surface, std::int64_t C, std::int64_t nk) {
  for (auto* a : {&CaeExtra2, &CawExtra2, &CasExtra2, &CanExtra2})
    p.take(VerticalGridVariant >= 1 && secondOrder, *a, C, nk);
  for (auto* a : {&Caee, &Caww, &Cass, &Cann, &Catt, &Cabb}) p.take(secondOrder || surface, *a, C);
}

void TakeUnstructuredArrays(Pieces& p) {
  const std::int64_t C = MaxCeller, P = MaxPoints, N = MaxNested;
  // A cell made just below the limits may add up to 6 faces and 8 points.
  const std::int64_t F = (std::int64_t)MaxFlater + 6, PP = P + 8;
  const std::int64_t ni = NoGridLinesI, nj = NoGridLinesJ, nk = NoGridLinesK;
  const std::int64_t R = (std::int64_t)MaxTimeiRows + 1;
  const std::int64_t B = (nj + 3) * (ni + 3);
  const std::int64_t S1 = (std::int64_t)NoSizes + 1;
  const bool transient = TimeStep > 1e-8;
  // Turbulence models 12 and 13 read the column areas.
  const bool bedColumns = SedimentMode != 0 || SurfaceAlgorithm != 0 || BedDataMode >= 1 ||
                          RegridOnRead >= 1 || VegetationMode >= 1 || StressFlag >= 1 || WlinitReload >= 1 ||
                          TurbulenceModel == 12 || TurbulenceModel == 13 ||
                          // The water-level variant of the pressure correction and
                          // the supercritical columns walk the bed columns.
                          WaterLevelEquation >= 1 || SupercriticalFlag == 1 ||
                          // Wetting and drying keeps a level per column.
                          CellActivityMode >= 1 ||
                          // The bed exchange of the constituents keeps its state per column.
                          (F79Option >= 1 && NoWq >= 1) ||
                          // The surface update reads the column maps with a
                          // reference cell ("F 36" 0) and hands them to surface2DLL.
                          RefCell >= 1 || (SurfaceDLLMode >= 1 && SurfaceDLLMode <= 9);
  // A moving surface rebuilds the cell list and carries the fields over
  // through the previous-state arrays, also in a steady run.
  const bool surfaceMoves = SurfaceAlgorithm != 0 || RefCell >= 1 || CellActivityMode >= 2;

  for (auto* a : {&Csurfe, &Csurfw, &Csurfs, &Csurfn, &Csurft, &Csurfb}) p.take(true, *a, C);
  for (auto* a : {&Ccelle, &Ccellw, &Ccells, &Ccelln, &Ccellt, &Ccellb}) p.take(true, *a, C);
  for (auto* a : {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8}) p.take(true, *a, C);
  for (auto* a : {&Ctype, &Ccellorder, &CgridJ}) p.take(true, *a, C);
  // The geometry skips the nearest-cell map when it is absent.
  p.take(MaxNested >= 2, CsurfaceMark, C);
  // The nearest-cell map is written by the geometry for every cell.
  p.take(true, Cnearest, C);
  for (auto* a : {&CdischargeGroup, &Cclosed, &Ctrekant}) p.take(true, *a, C);
  for (auto* a : {&CeastFar, &CwestFar, &CsouthFar, &CnorthFar}) p.take(FarNeighbourMode == 20, *a, C);
  for (auto* a : {&Cnomulte, &Cnomultw, &Cnomults, &Cnomultn}) p.take(VerticalGridVariant >= 1, *a, C);
  for (auto* a : {&Cmulte, &Cmultw, &Cmults, &Cmultn}) p.take(VerticalGridVariant >= 1, *a, C, nk);
  for (auto* a : {&Cdxdi, &Cdxdj, &Cdxdk, &Cdydi, &Cdydj, &Cdydk, &Cdzdi, &Cdzdj, &Cdzdk}) p.take(true, *a, C);
  for (auto* a : {&Cidist, &Cjdist, &Ckdist, &Cxcenter, &Cycenter, &Czcenter, &CinvAp, &Volume}) p.take(true, *a, C);
  for (auto* a : {&Cvelx, &Cvely, &Cvelz, &Pres, &Ckinen, &Cepsilon, &Cbaro2, &Cbaro1, &Cf, &Cf_old, &Cgamma,
                  &Cgammaz, &Careax, &Careay, &Careaz, &Croughness})
    p.take(true, *a, C);
  p.take(VegetationMode >= 1, Cporosity, C);
  p.take(WaterTemperature == 1, CrelDensity, C);
  for (auto* a : {&Cap, &Cae, &Caw, &Cas, &Can, &Cat, &Cab, &OldSolution, &CinvApGauss}) p.take(true, *a, C);
  for (auto* a : {&CatSize, &CabSize, &CapSize}) p.take(NoSizes >= 2, *a, S1, C);
  p.take(NoSizes >= 2 && (FastSolver == 0 || NoSizes >= 5), CsourceSize, S1, C);
  p.take(FastSolver >= 1, FastVars2, 5, C);
  p.take(FastSolver >= 1, FastVars, 5, C);
  p.take(FastSolver >= 1 && NoSizes < 5, CsourceSize, 5, C);
  for (auto* a : {&CaeExtra, &CawExtra, &CasExtra, &CanExtra}) p.take(VerticalGridVariant >= 1, *a, C, nk);
  TakeSecondOrderArrays(p, AnySecondOrderFlag(), SurfaceAlgorithm >= 7 && SurfaceAlgorithm <= 10, C, nk);
  p.take(true, Csource, C);
  // A flush ("F 219") restores these also in a steady run.
  for (auto* a : {&Cvelx_old, &Cvely_old, &Cvelz_old, &Pres_old, &Ckinen_old, &Cepsilon_old, &CinvAp_old})
    p.take(transient || F219Count > 0 || surfaceMoves, *a, C);
  for (auto* a : {&CUold2, &CVold2, &CWold2}) p.take(transient && KeepOldVelocities >= 1, *a, C);
  p.take(CoupledSolveMode >= 1, CinvAp2, C);
  for (auto* a : {&Cvelx2, &Cvely2, &Cvelz2, &CvelxPredicted, &CvelyPredicted, &CvelzPredicted})
    p.take(CoupledSolveMode >= 2, *a, C);
  p.take(true, Cconc, S1, C);
  p.take(transient, Cconc_old, S1, C);
  p.take(NoWq >= 1, Cwq, NoWq, C);
  p.take(transient && NoWq >= 1, Cwq_old, NoWq, C);
  for (auto* a : {&Cvelx_res, &Cvely_res, &Cvelz_res, &Cpres_res, &Ckinen_res, &Cepsilon_res})
    p.take(KeepResiduals == 1, *a, C);
  p.take(CellActivityMode >= 1 || StressFlag >= 1, Cactive, C);
  p.take(CellActivityMode >= 1 || StressFlag >= 1, Cdebug, C);
  p.take(StressFlag >= 1, CStress, 13, C);
  for (auto* a : {&Fcell1, &Fcell2, &Fnbb1, &Fnbb2, &Ftype1, &Ftype2, &Fwall, &Fpoint1, &Fpoint3, &Fpoint2, &Fpoint4,
                  &Fsign, &FsideOpen})
    p.take(true, *a, F);
  for (auto* a : {&Fflux, &Fbaro, &Fareas, &Fdist1, &Fdist2, &Fareax, &Fareay, &Fareaz, &Fvec_x, &Fvec_y, &Fvec_z})
    p.take(true, *a, F);
  for (auto* a : {&Pointx, &Pointy, &Pointz}) p.take(true, *a, PP);
  for (auto* a : {&PointMap, &PointI, &PointJ}) p.take(true, *a, PP);
  p.take(true, PointMeanSums, PointMeanRows, PP);
  p.take(true, PointMeanCount, PP);
  const bool nest = MaxNested >= 2;
  p.take(nest, NestDonor, N, 4);
  for (auto* a : {&NestTag, &NestSurf, &NestCell, &NestBlock}) p.take(nest, *a, N);
  p.take(nest, NestDir, N, 4, 3);
  p.take(nest, NestWeights, N, 4);
  p.take(nest, NestFlux, N);
  // Five links per cell in every case (the multigrid levels use [1]..[4]).
  p.take(NoGridLevels >= 1 || SurfaceMultigrid >= 1, Cchildren, C, 5);
  p.take(true, ConnSurfaces, (std::int64_t)MaxEdges, 2);
  p.take(true, ColNoCellsUsed, ni + 2, nj + 2);
  p.take(true, ColNoCells, ni + 2, nj + 2);
  // The level map of the multigrid and multi-level builders needs more
  // entries per column than nk + 2 on shallow grids.
  std::int64_t L = std::max<std::int64_t>({nk + 2, (std::int64_t)SurfaceMultigrid + 2, (std::int64_t)NoGridLevels + 1,
                                           (std::int64_t)std::floor(std::log((double)std::max(ni, nj) + 2.0)) + 5});
  p.take(true, GridCell, ni + 2, nj + 2, L);
  const std::int64_t work = std::max({ni + 2, nj + 2, nk + 2});
  p.take(true, BlockCorrWork2, work);
  p.take(true, BlockCorrWork1, work);
  p.take(F186Option >= 1 || NestFeedback == 18, NestSum, C);
  p.take(F186Option >= 1 || NestFeedback == 18, NestCount, C);
  TakeTimeiTables(p, transient, R);
  for (auto* a : {&ColWorkA, &ColWorkB, &ColWorkC}) p.take(true, *a, ni + 2, nj + 2);
  for (auto* a : {&ColMarkI, &ColMarkJ, &ColMarkK}) p.take(GridAlgorithm == 9, *a, ni + 2, nj + 2);
  // The bed-column group.
  if (bedColumns) {
    p.take(true, Ccolumn, C);
    p.take(RegridMode == 0, Czcenter_old, C);
    p.take(RegridMode == 2, Ckdist_old, C);
    for (auto* a : {&Bcell, &Bcellt_old, &Bnocells, &Bnocells_old, &Bgridi, &Bgridj}) p.take(true, *a, B);
    p.take(NestFeedback >= 1, BnestLink, B);
    p.take(true, Bdepth, B);
    p.take(true, ColumnDepth_old, B);
    const bool solid = BedChangeVariant >= 2 || SedimentMode == 3;
    p.take(solid, Bzcenter, B);
    p.take(solid, BSolidFraction, (std::int64_t)NoBedLayers + 1, B);
    for (auto* a : {&Bformheight, &Broughness, &BD90, &BShearFactor, &Bfroude, &BedMove, &Bdischarge, &Barea})
      p.take(true, *a, B);
    p.take(CellActivityMode >= 1, Bwaterlevel_rel, B);
    p.take(SurfaceF233 == 6 || SurfaceF233 == 7, Bpressure, B);
    p.take(true, BSedDistrib, (std::int64_t)NoBedLayers + 1, S1, B);
    for (auto* a : {&Bconc, &BSizeWork, &Berosion}) p.take(true, *a, S1, B);
    p.take(F79Option >= 1, BwqBed, (std::int64_t)F79Option, B);
    p.take(NoBedLayers >= 3 || SedimentMode == 3, Bnolayers, B);
    p.take(SedimentMode == 3, BSizeChange, S1, B);
    // Every n > 0 of "F 271" adds the water-level storage terms per column.
    p.take(SurfaceAlgorithm == 50 || WaterLevelEquation > 0, Bwaterlevel, B);
    p.take(SurfaceAlgorithm == 50, SurfSolverWork, B);
    p.take(WlinitReload >= 1, WlinitColumn, B);
  }
  p.take(VegetationMode >= 1, Bveg, B, (std::int64_t)NoVegSets, (std::int64_t)NoVegParam + 1,
         (std::int64_t)NoVegLevels);
  p.take(VegetationMode >= 1, VegTime, (std::int64_t)NoVegSets + 1);
  // Scratch of the discharge groups' face search.
  for (auto* a : {&GroupSearchCell, &GroupSearchColumn}) p.take(true, *a, C);
  // The writers' field of the momentum equations' diffusivities: the shared
  // arrays hold whatever equation was assembled last.
  for (auto* a : {&CgammaWritten, &CgammazWritten}) p.take(true, *a, C);
}

double AllocateLocked() {
  if (!BoogieOpenAppend()) {
    SetBoogieUnopenedText();
    FatalExit(-3);
  }
  SetMessageText("Initializing arrays");
  if (!Csurfe.empty()) {
    BoogieClose();
    FatalExit(-1);
  }

  // The arrays are granted on demand and fail only when touched: capacities
  // that, with the grid, ask more than the available memory are refused
  // before anything is made.
  Pieces asked;
  asked.sizing = true;
  TakeUnstructuredArrays(asked);
  Pieces p;
  LastAsked = asked.bytes + StructuredArraysBytes();
  const MemoryRoom room = AvailableMemory();
  LastAvailable = room.bytes;
  LastGroup = room.group;
  // Logged as a table that could not be made: "Allocated 0 Mbyte when out of
  // memory".
  const bool beyond = LastAsked.load() > (double)LastAvailable.load();
  if (beyond)
    p.failed = p.tableFailed = true;
  else
    TakeUnstructuredArrays(p);
  if (!beyond) LastAvailable = -1;

  if (p.failed) {
    if (p.tableFailed) BoogiePrintf("Allocated %lf Mbyte when out of memory\n", p.bytes * 1e-6);
    BoogieClose();
    p.giveBack();
    return -1.0;
  }
  BoogiePrintf("Have allocated %12.2lf Mbytes unstructured arrays\n\n", p.bytes * 1e-6);
  SetMessageText("Unstructured arrays o.k     ");
  BoogieClose();
  return p.bytes;
}

}  // namespace

bool AllocateTimeiTables() {
  std::lock_guard<std::mutex> guard(AllocationLock);
  Pieces p;
  TakeTimeiTables(p, true, (std::int64_t)MaxTimeiRows + 1);
  if (p.failed) p.giveBack();
  return !p.failed;
}

bool AllocateSecondOrderArrays() {
  std::lock_guard<std::mutex> guard(AllocationLock);
  // Before the cell-list allocation the flag itself makes them there.
  if (Csurfe.empty()) return true;
  Pieces p;
  TakeSecondOrderArrays(p, true, false, MaxCeller, NoGridLinesK);
  if (p.failed) p.giveBack();
  return !p.failed;
}

double AllocateUnstructuredArrays() {
  std::lock_guard<std::mutex> guard(AllocationLock);
  return AllocateLocked();
}

double AllocateUnstructuredArraysIfEmpty() {
  std::lock_guard<std::mutex> guard(AllocationLock);
  if (!Cvelx.empty()) return 0.0;
  return AllocateLocked();
}

bool CellListArraysReady() {
  std::unique_lock<std::mutex> guard(AllocationLock, std::try_to_lock);
  return guard.owns_lock() && !Cvelx.empty();
}

bool EnsureUnstructuredArrays() {
  if (AllocateUnstructuredArraysIfEmpty() >= -0.01) return true;
  BoogiePrintf(
      "Error in allocation of arrays. The array size is probably\n"
      "larger than what is available of memory on your computer\n\n");
  // The capacities of F 65 are what the user can change.
  const double asked = LastAsked.load();
  const std::int64_t available = LastAvailable.load();
  CgroupRoom group;
  {
    std::lock_guard<std::mutex> guard(AllocationLock);
    group = LastGroup;
  }
  if (available >= 0 && group.limit >= 0) {
    // A container's limit: how the figure comes about, so that the user can
    // tell a full group from a small one.
    BoogiePrintf(
        "The memory group %s has a limit of %lld bytes and uses %lld bytes, of which %lld bytes are file\n"
        "cache that the system takes back: counted as available\n",
        group.group.c_str(), (long long)group.limit, (long long)group.used, (long long)group.cache);
    SetMessageText(
        " Error in array allocation: the capacities of F 65 ask for %.0f bytes, %lld are available (group limit "
        "%lld, less %lld in use, plus %lld of file cache)",
        asked, (long long)available, (long long)group.limit, (long long)group.used, (long long)group.cache);
  } else if (available >= 0) {
    SetMessageText(" Error in array allocation: the capacities of F 65 ask for %.0f bytes, %lld are available", asked,
                   (long long)available);
  } else {
    SetMessageText(" Error in array allocation: the capacities of F 65 ask for %.0f bytes, more than the memory gave",
                   asked);
  }
  return false;
}

}  // namespace telvo
