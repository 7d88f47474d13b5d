#include <algorithm>
#include <cstdint>

#include "model/alloc.h"
#include "model/boogie.h"
#include "model/grid_snapshot.h"
#include "model/memory_limit.h"
#include "model/model.h"

namespace telvo {

namespace {
// One list of the structured arrays serves to size them before anything is
// allocated, to allocate them and to give them back.
struct Pieces {
  enum Mode { Size, Allocate, Release, Held } mode = Allocate;
  double bytes = 0.0;  // Size: bytes asked; Allocate: bytes made; Held: bytes held
  bool failed = false;
  template <typename A, typename... E>
  void take(bool condition, A& a, E... extents) {
    if (mode == Release) {
      a.release();
      return;
    }
    if (mode == Held) {
      bytes += (double)a.bytes();
      return;
    }
    if (failed || !condition || !a.empty()) return;
    if (mode == Size) {
      bytes += (double)ArrayBytes(sizeof(*a.data()), {(std::int64_t)extents...});
      return;
    }
    if (!a.allocate(extents...)) {
      failed = true;
      return;
    }
    // The desktop's 3D Grid keeps a copy of every array it may change.
    RegisterModelArray(a);
    bytes += (double)a.bytes();
  }
};

void TakeStructuredArrays(Pieces& p) {
  const std::int64_t ni2 = (std::int64_t)NoGridLinesI + 2, nj2 = (std::int64_t)NoGridLinesJ + 2,
                     nk2 = (std::int64_t)NoGridLinesK + 2;
  const std::int64_t a = std::max(ni2, nj2), b = std::max(nj2, nk2);
  p.take(true, GridX, ni2, nj2);
  p.take(true, GridY, ni2, nj2);
  p.take(true, GridZ, ni2, nj2, nk2);
  p.take(true, GridWorkX, ni2, nj2);
  p.take(true, GridWorkY, ni2, nj2);
  p.take(true, GridPointValues, CellActivityMode >= 1 ? 6 : 5, ni2, nj2);
  p.take(true, m_armap, ni2, nj2);
  p.take(true, RoughnessGrid, ni2, nj2);
  p.take(true, ContourGrid, a, b);
  p.take(true, ContourMarks, a, b, 3);
  p.take(true, pointbed, ni2, nj2);
  p.take(true, ColumnMarkGrid, ni2, nj2);
  p.take(true, OldBottomCell, ni2, nj2);
  p.take(NestFeedback >= 1, NestedParentIJ, ni2, nj2, 2);
  p.take(SurfTrendMode >= 1, RegSumP, ni2, nj2);
  p.take(SurfTrendMode >= 1, RegSumTP, ni2, nj2);
  p.take(SurfTrendMode >= 1, RegSumT, ni2, nj2);
  p.take(SurfTrendMode >= 1, RegSumT2, ni2, nj2);
  p.take(SurfTrendMode >= 1, RegN, ni2, nj2);
}
}  // namespace

int AllocateStructuredArrays() {
  if (!BoogieOpenAppend()) {
    SetMessageText("cannot open file 'boogie'");
    return -1;
  }
  SetMessageText("Initializing arrays");
  // Memory is granted on demand and fails only when touched: a grid larger
  // than the machine is refused before anything is made.
  Pieces asked;
  asked.mode = Pieces::Size;
  TakeStructuredArrays(asked);
  Pieces p;
  if (asked.bytes > (double)AvailableMemoryBytes())
    p.failed = true;
  else
    TakeStructuredArrays(p);
  if (p.failed) {
    BoogiePrintf("Allocated %lf Mbyte when out of memory\n", p.bytes * 1e-6);
    BoogieClose();
    return -1;
  }
  if (NoGridLinesK > 997) FatalStop(-2, "Error - increase zdistrib array, nz = %d\n", NoGridLinesK + 2);
  BoogiePrintf("Have allocated %12.2lf Mbytes structured arrays\n", p.bytes * 1e-6);
  for (int i = 0; i <= NoGridLinesI; ++i)
    for (int j = 0; j <= NoGridLinesJ; ++j) ColumnMarkGrid[i][j] = 0;
  SetMessageText("Initiation of arrays o.k");
  BoogieClose();
  return 0;
}

double StructuredArraysBytes() {
  Pieces p;
  p.mode = Pieces::Held;
  TakeStructuredArrays(p);
  return p.bytes;
}

void ReleaseStructuredArrays() {
  Pieces p;
  p.mode = Pieces::Release;
  TakeStructuredArrays(p);
}

}  // namespace telvo
