// The chunks of the parallel regions: integer sizes, the last chunk taking
// the remainder, empty chunks when there are fewer cells than chunks, and
// sizes taken again when a range moves inside an outer iteration.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/chunks.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

using Ranges = std::vector<std::pair<int, int>>;

Ranges CellChunks(int P) {
  Ranges r;
  for (int c = 1; c <= P; ++c) {
    int a, b;
    ChunkCellRange(c, P, a, b);
    r.push_back({a, b});
  }
  return r;
}

Ranges SurfaceChunks(int P) {
  Ranges r;
  for (int c = 1; c <= P; ++c) {
    int a, b;
    ChunkSurfaceRange(c, P, a, b);
    r.push_back({a, b});
  }
  return r;
}

Ranges Expected(int P, const Ranges& nonEmpty, int emptyFirst) {
  Ranges r;
  for (int c = 1; c <= P - (int)nonEmpty.size(); ++c) r.push_back({emptyFirst, emptyFirst - 1});
  r.insert(r.end(), nonEmpty.begin(), nonEmpty.end());
  return r;
}

}  // namespace

TEST(Chunks, CutTheRangesByTheRule) {
  ExpectCleanChild([] {
    Ranges ones;
    for (int c = 1; c <= 10; ++c) ones.push_back({c, c});
    const struct {
      int P;
      Ranges cells;
    } cases[] = {
        {3, {{1, 3}, {4, 6}, {7, 10}}},
        {12, Expected(12, {{1, 10}}, 1)},
        {1, {{1, 10}}},
        {10, ones},
    };
    CellFirst = 1;
    CellLast = 10;
    // Faces 5..14: the same cut, shifted.
    SurfStart = 5;
    SurfEnd = 14;
    for (const auto& k : cases) {
      NoThreads = k.P;
      SetChunkSizes();
      CHILD_EXPECT(CellChunks(k.P) == k.cells);
      Ranges faces;
      for (auto [a, b] : k.cells) faces.push_back({a + 4, b + 4});
      CHILD_EXPECT(SurfaceChunks(k.P) == faces);
    }
  });
}

// A rebuild or a whole-grid step moves the ranges after the sizes were
// taken: the next region takes them again, and the chunks cover the new
// ranges exactly.
TEST(Chunks, FollowARangeThatMoved) {
  ExpectCleanChild([] {
    NoThreads = 3;
    CellFirst = 1;
    CellLast = 10;
    SurfStart = 1;
    SurfEnd = 30;
    SetChunkSizes();
    CHILD_EXPECT(ChunkCells == 3 && ChunkSurfaces == 10);
    KeepChunksOnRanges();
    CHILD_EXPECT(CellChunks(3) == Ranges({{1, 3}, {4, 6}, {7, 10}}));
    CellLast = 25;
    SurfStart = 4;
    SurfEnd = 8;
    KeepChunksOnRanges();
    CHILD_EXPECT(CellChunks(3) == Ranges({{1, 8}, {9, 16}, {17, 25}}));
    CHILD_EXPECT(SurfaceChunks(3) == Ranges({{4, 4}, {5, 5}, {6, 8}}));
    CellFirst = 20;
    CellLast = 21;
    KeepChunksOnRanges();
    CHILD_EXPECT(CellChunks(3) == Ranges({{20, 19}, {20, 19}, {20, 21}}));
  });
}
