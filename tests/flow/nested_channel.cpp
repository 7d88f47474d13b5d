/*
 * Lays out two fixture blocks that overlap in x and y but not in their j indexes, then has the
 * engine build and measure them as one grid.
 */
#include "nested_channel.h"

#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test {

void BuildNestedChannel(const std::string& extraControl) {
  StartUpToAllocation("G 1 12 24 2 1\nG 3 0.0 1.0\nF 1 Q\n" + extraControl);
  FixtureBlock parent;
  parent.iLast = 9;
  parent.jLast = 5;
  FillFixtureBlock(parent, [](int i, int j) { return FixturePoint{i - 1.0, j - 1.0, 0.0, 1.0}; });
  FixtureBlock nested;
  nested.block = 2;
  nested.nestLevel = 1;
  nested.iLast = 5;
  nested.jFirst = 8;
  nested.jLast = 11;
  // Points count from i = 1 and j = 7, one below jFirst: i = 5 gives x = 3 + 0.5 * 4 = 5, and j =
  // 11 gives y = 3.
  FillFixtureBlock(nested, [](int i, int j) { return FixturePoint{3 + 0.5 * (i - 1), 1 + 0.5 * (j - 7), 0.0, 1.0}; });
  CHILD_EXPECT(Unstructure() == 1);
  metric();
  CellFirst = 1;
  CellLast = NoCells;
  SurfStart = 1;
  SurfEnd = NoSurfaces;
}

char EntrySide(int e) {
  const int c = NestCell[e], s = NestSurf[e];
  return s == Csurfw[c] ? 'w' : s == Csurfe[c] ? 'e' : s == Csurfs[c] ? 's' : s == Csurfn[c] ? 'n' : '?';
}

}  // namespace telvo::test
