// GenerateBoundary: the boundary lines of a block as straight stretches
// between anchors.
#include "grid/block_edit.h"
#include "grid/block_generators.h"
#include "model/model.h"

namespace telvo {

namespace {

struct GridPoint {
  int i, j;
};

// One boundary line from position f to e, `at(p)` its grid point at p.  The
// points between two neighbouring anchors are spread evenly on the straight
// line that joins them, in x, y and bed level; the anchors stay.
template <class At>
void StraightStretches(int f, int e, At at, const PointMarks& anchor) {
  int s = f;
  while (s < e) {
    int a = s + 1;
    while (a < e && !anchor(at(a).i, at(a).j)) ++a;
    const GridPoint ps = at(s), pa = at(a);
    const double vs[3] = {GridX[ps.i][ps.j], GridY[ps.i][ps.j], GridZ[ps.i][ps.j][1]};
    const double va[3] = {GridX[pa.i][pa.j], GridY[pa.i][pa.j], GridZ[pa.i][pa.j][1]};
    double slope[3];
    for (int v = 0; v < 3; ++v) slope[v] = (va[v] - vs[v]) / (a - s);
    for (int p = s + 1; p < a; ++p) {
      const GridPoint q = at(p);
      GridX[q.i][q.j] = vs[0] + slope[0] * (p - s);
      GridY[q.i][q.j] = vs[1] + slope[1] * (p - s);
      GridZ[q.i][q.j][1] = vs[2] + slope[2] * (p - s);
    }
    s = a;
  }
}

}  // namespace

int GenerateBoundary() {
  const int b = GeneratorBlock();
  if (b == 0) return -2;
  const BlockRecord& r = Blocks[b];
  const int ia = r.IFirst - 1, ib = r.ILast, ja = r.JFirst - 1, jb = r.JLast;
  const PointMarks anchor(r, true);
  // The lines along i exist only with more than one line of i, those along
  // j only with more than one line of j.
  if (r.ILast > 1) {
    StraightStretches(ia, ib, [ja](int p) { return GridPoint{p, ja}; }, anchor);
    StraightStretches(ia, ib, [jb](int p) { return GridPoint{p, jb}; }, anchor);
  }
  if (r.JLast > 1) {
    StraightStretches(ja, jb, [ia](int p) { return GridPoint{ia, p}; }, anchor);
    StraightStretches(ja, jb, [ib](int p) { return GridPoint{ib, p}; }, anchor);
  }
  return 0;
}

}  // namespace telvo
