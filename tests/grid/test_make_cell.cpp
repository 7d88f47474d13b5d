// The cell and face maker on its own: faces, points and links of one cell,
// and of cells that reuse a face of a cell made before them.
#include <gtest/gtest.h>

#include "grid/make_cell.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A unit box at (x0, y0, z0), no neighbours, nothing reused.
void BoxRecord(double x0, double y0, double z0) {
  const double dx[9] = {0, 0, 1, 1, 0, 0, 1, 1, 0};
  const double dy[9] = {0, 0, 0, 1, 1, 0, 0, 1, 1};
  for (int n = 1; n <= 8; ++n) {
    CellCornerX[n] = x0 + dx[n];
    CellCornerY[n] = y0 + dy[n];
    CellCornerZ[n] = z0 + (n > 4 ? 1.0 : 0.0);
  }
  for (int s = 1; s <= 6; ++s) CellNeighbours[s] = CellReuseSurfaces[s] = 0;
}

int Corner(int cell, int n) {
  Array1<int>* cp[9] = {nullptr, &Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8};
  return (*cp[n])[cell];
}

}  // namespace

TEST(MakeCell, SingleCellAndNeighbours) {
  ExpectCleanChild([] {
    StartGridCase();
    NoCells = NoSurfaces = NoPoints = 0;

    // One cell: faces 1..6 south, east, north, west, bottom, top; points at
    // corners 1, 5, 6, 2, 3, 7, 4, 8.
    BoxRecord(0, 0, 0);
    CHILD_EXPECT(MakeCellSurfacesPoints(1) == 0);
    CHILD_EXPECT(NoSurfaces == 6 && NoPoints == 8);
    CHILD_EXPECT(Csurfs[1] == 1 && Csurfe[1] == 2 && Csurfn[1] == 3 && Csurfw[1] == 4 && Csurfb[1] == 5 &&
                 Csurft[1] == 6);
    const int order[9] = {0, 1, 4, 5, 7, 2, 3, 6, 8};
    bool corners = true;
    for (int n = 1; n <= 8; ++n) corners = corners && Corner(1, n) == order[n];
    CHILD_EXPECT(corners);
    CHILD_EXPECT(Pointx[6] == 1.0 && Pointy[6] == 1.0 && Pointz[6] == 1.0);  // corner 7
    // Low-side faces take the cell second, high-side faces first.
    CHILD_EXPECT(Fcell1[1] == 0 && Fcell2[1] == 1 && Fcell1[2] == 1 && Fcell2[2] == 0);
    CHILD_EXPECT(Fcell1[3] == 1 && Fcell1[4] == 0 && Fcell2[4] == 1 && Fcell2[5] == 1 && Fcell1[6] == 1);
    // Face corners in cyclic order Fpoint1, Fpoint3, Fpoint2, Fpoint4.
    CHILD_EXPECT(Fpoint1[1] == 1 && Fpoint3[1] == 2 && Fpoint2[1] == 3 && Fpoint4[1] == 4);
    CHILD_EXPECT(Fpoint1[2] == 4 && Fpoint3[2] == 5 && Fpoint2[2] == 6 && Fpoint4[2] == 3);

    // East of it, reusing its east face as the west face.
    BoxRecord(1, 0, 0);
    CellNeighbours[4] = 1;
    CellNeighbours[1] = 77;  // taken as it is, no face shared
    CellReuseSurfaces[4] = Csurfe[1];
    MakeCellSurfacesPoints(2);
    CHILD_EXPECT(Csurfw[2] == 2 && Fcell1[2] == 1 && Fcell2[2] == 2);
    CHILD_EXPECT(Corner(2, 1) == Corner(1, 2) && Corner(2, 4) == Corner(1, 3) && Corner(2, 8) == Corner(1, 7) &&
                 Corner(2, 5) == Corner(1, 6));
    CHILD_EXPECT(NoSurfaces == 11 && NoPoints == 12);
    CHILD_EXPECT(Corner(2, 6) == 9 && Corner(2, 2) == 10 && Corner(2, 3) == 11 && Corner(2, 7) == 12);
    CHILD_EXPECT(Ccellw[2] == 1 && Ccells[2] == 77 && Ccelle[2] == 0);

    // Above the first, reusing its top face.
    BoxRecord(0, 0, 1);
    CellNeighbours[5] = 1;
    CellReuseSurfaces[5] = Csurft[1];
    MakeCellSurfacesPoints(3);
    CHILD_EXPECT(Csurfb[3] == 6 && Fcell1[6] == 1 && Fcell2[6] == 3);
    bool shared = true;
    for (int n = 1; n <= 4; ++n) shared = shared && Corner(3, n) == Corner(1, n + 4);
    CHILD_EXPECT(shared);
    CHILD_EXPECT(NoSurfaces == 16 && NoPoints == 16);
  });
}
