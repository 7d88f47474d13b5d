// The nested-block coupling of one equation on the 1,000,000-cell channel
// built by the engine (bench/channel_grid.h), with four nested blocks laid
// over it and a full block-boundary list of 9,999 entries: `InterfaceFluxes`
// for U (weights refreshed, inflow added) and for the pressure correction
// (weights refreshed, fluxes balanced), `NestedBlockRelaxation` by the
// nearest-cell map ("F 261" 12) and over the list (18), and
// `NestedBlockFeedback`.  The routines run on the driver's thread, so the
// thread count does not enter; `allocs` counts allocations per call.
//
// Each nested block refines 60 x 3 parent columns by 2 x 2 (120 x 5 columns
// of 1 m, the parent's ten layers), and is appended to the cell list by hand
// as the cell-list builder would number it: the routines read only the block
// records, the nearest-cell map, the list and the fields.  Each entry takes
// the face of its parent cell on its side, and as donors the parent cells
// beyond that face.
//
//   cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTELVO_BUILD_BENCH=ON
//   cmake --build build-bench --target bench_nested_blocks
//   build-bench/bench/bench_nested_blocks
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/alloc_count.h"
#include "bench/bench_main.h"
#include "bench/channel_grid.h"
#include "flow/interface_fluxes.h"
#include "flow/nested_block_feedback.h"
#include "flow/nested_block_relaxation.h"
#include "model/model.h"

using namespace telvo;

namespace {

constexpr int kBlocks = 4, kNx = 120, kNy = 5;

// The parent cell of column (i, j) of the channel at layer k (0 = bottom).
int ParentCell(int i, int j, int k) { return (int)GridZ[i][j][0] + k; }

// The cell beyond c on a side: 0 west, 1 east, 2 south, 3 north.
int Beyond(int c, int side) {
  const Array1<int>* n[4] = {&Ccellw, &Ccelle, &Ccells, &Ccelln};
  return c > 0 ? (*n[side])[c] : 0;
}

int FaceOf(int c, int side) {
  const Array1<int>* f[4] = {&Csurfw, &Csurfe, &Csurfs, &Csurfn};
  return (*f[side])[c];
}

void AddEntry(int block, int cell, int parent, int side) {
  if (NoNestEntries + 1 > MaxNested - 1) return;
  const int e = ++NoNestEntries;
  NestCell[e] = cell;
  NestSurf[e] = FaceOf(parent, side);
  NestBlock[e] = block;
  // The parent cell beyond the face, the one beyond that, and the two
  // beside it.
  const int d0 = Beyond(parent, side);
  const int across = side < 2 ? 2 : 0;
  const int donors[4] = {d0, Beyond(d0, side), Beyond(d0, across), Beyond(d0, across + 1)};
  for (int k = 0; k < 4; ++k) {
    NestDonor[e][k] = donors[k];
    if (donors[k] <= 0) continue;
    const double d[3] = {Cxcenter[donors[k]] - Cxcenter[parent], Cycenter[donors[k]] - Cycenter[parent],
                         Czcenter[donors[k]] - Czcenter[parent]};
    const double len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int m = 0; m < 3; ++m) NestDir[e][k][m] = d[m] / len;
  }
}

std::vector<double> SavedCap, SavedSource;

void SetUp() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  // "F 261" 18 makes NestSum and NestCount.
  bench::BuildChannelGrid("F 261 18 0.5\n");
  const int parentCells = NoCells;
  NoBlocks = 1 + kBlocks;
  NoNestEntries = 0;
  for (int b = 0; b < kBlocks; ++b) {
    BlockRecord& r = Blocks[2 + b];
    r = BlockRecord{};
    r.NestLevel = 1;
    r.FirstCell = NoCells + 1;
    // Parent columns i0 .. i0 + 59 by j0 .. j0 + 2.
    const int i0 = 100 + 220 * b, j0 = 40;
    for (int a = 0; a < kNx; ++a)
      for (int n = 0; n < kNy; ++n)
        for (int k = 0; k < bench::NK; ++k) {
          const int c = ++NoCells;
          const int parent = ParentCell(i0 + a / 2, j0 + n / 2, k);
          Cnearest[c] = parent;
          Volume[c] = 0.1;
        }
    r.LastCell = NoCells;
  }
  CellLast = NoCells;
  // The edges: west, east, south and north of every block, every layer.
  for (int b = 0; b < kBlocks; ++b) {
    const int first = Blocks[2 + b].FirstCell;
    auto cell = [&](int a, int n, int k) { return first + (a * kNy + n) * bench::NK + k; };
    for (int k = 0; k < bench::NK; ++k) {
      for (int n = 0; n < kNy; ++n) {
        AddEntry(2 + b, cell(0, n, k), Cnearest[cell(0, n, k)], 0);
        AddEntry(2 + b, cell(kNx - 1, n, k), Cnearest[cell(kNx - 1, n, k)], 1);
      }
      for (int a = 0; a < kNx; ++a) {
        AddEntry(2 + b, cell(a, 0, k), Cnearest[cell(a, 0, k)], 2);
        AddEntry(2 + b, cell(a, kNy - 1, k), Cnearest[cell(a, kNy - 1, k)], 3);
      }
    }
  }
  if (NoNestEntries != 9999) bench::ChannelGridFailed("the block-boundary list is not full");
  for (int c = 1; c <= NoCells; ++c) {
    Cvelx[c] = 0.5 + 1e-3 * (c % 7);
    Cvely[c] = 1e-2 * (c % 5) - 0.02;
    Cvelz[c] = 1e-4 * (c % 3);
    Ckinen[c] = 1e-3;
    Cf[c] = c > parentCells ? 0.6 : 0.5;
    Cap[c] = 2000.0 + c % 13;
    Csource[c] = 100.0;
  }
  SavedCap.assign(Cap.data(), Cap.data() + NoCells + 1);
  SavedSource.assign(Csource.data(), Csource.data() + NoCells + 1);
}

// The relaxation divides the parents' Cap at every call: the equation is put
// back between calls, outside the timing.
void RestoreEquation(benchmark::State& state) {
  state.PauseTiming();
  std::memcpy(Cap.data(), SavedCap.data(), SavedCap.size() * sizeof(double));
  std::memcpy(Csource.data(), SavedSource.data(), SavedSource.size() * sizeof(double));
  state.ResumeTiming();
}

enum Routine { kInterfaceU, kInterfacePressure, kRelaxation, kRelaxation18, kFeedback };

void BM_NestedBlocks(benchmark::State& state, Routine routine) {
  SetUp();
  NestRelaxation = 0.5;
  NestFeedback = routine == kRelaxation18 ? 18 : routine == kFeedback ? 2 : 12;
  const long long before = bench::AllocationCount();
  for (auto _ : state) {
    switch (routine) {
      case kInterfaceU:
        Equation = 1;
        InterfaceFluxes();
        break;
      case kInterfacePressure:
        Equation = 4;
        InterfaceFluxes();
        break;
      case kRelaxation:
      case kRelaxation18:
        RestoreEquation(state);
        NestedBlockRelaxation();
        break;
      case kFeedback: NestedBlockFeedback(); break;
    }
    benchmark::ClobberMemory();
  }
  bench::ReportAllocations(state, before);
  state.counters["entries"] = NoNestEntries;
}

}  // namespace

BENCHMARK_CAPTURE(BM_NestedBlocks, InterfaceFluxes_U, kInterfaceU)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_NestedBlocks, InterfaceFluxes_pressure, kInterfacePressure)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_NestedBlocks, NestedBlockRelaxation_12, kRelaxation)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_NestedBlocks, NestedBlockRelaxation_18, kRelaxation18)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_NestedBlocks, NestedBlockFeedback, kFeedback)->Unit(benchmark::kMicrosecond)->UseRealTime();

TELVO_BENCHMARK_MAIN()
