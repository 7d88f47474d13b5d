/*
 * Turns the work record of one cell into faces, corner points and neighbour links in two passes
 * over the six sides. The first pass gathers the corners that reused faces already hold; the
 * second makes the remaining faces and creates a point just where a corner has no number yet. New
 * faces and points take the next numbers after NoSurfaces and NoPoints, so neighbouring cells
 * share them through the reused faces.
 */
#include "grid/make_cell.h"

#include "model/model.h"

namespace telvo {

namespace {

// Per side: the cell's face array, whether a new face takes the cell as its
// first cell (east, north, top) and the cell corners under Fpoint1, Fpoint3,
// Fpoint2, Fpoint4 (cyclic order around the face).
struct SideShape {
  Array1<int>* face;
  bool cellIsFirst;
  int corner[4];
};

const SideShape& Side(int s) {
  static const SideShape sides[7] = {
      {nullptr, false, {0, 0, 0, 0}},
      {&Csurfs, false, {1, 5, 6, 2}},
      {&Csurfe, true, {2, 3, 7, 6}},
      {&Csurfn, true, {4, 8, 7, 3}},
      {&Csurfw, false, {1, 4, 8, 5}},
      {&Csurfb, false, {1, 2, 3, 4}},
      {&Csurft, true, {5, 6, 7, 8}},
  };
  return sides[s];
}

}  // namespace

int MakeCellSurfacesPoints(int cell) {
  int P[9] = {};
  Array1<int>* facePoint[4] = {&Fpoint1, &Fpoint3, &Fpoint2, &Fpoint4};

  for (int s = 1; s <= 6; ++s) {
    const int f = CellReuseSurfaces[s];
    if (f <= 0) continue;
    const SideShape& sh = Side(s);
    // The reused faces are all read before a new face is made; otherwise a new south face would
    // duplicate points that a reused top face already holds.
    for (int n = 0; n < 4; ++n) P[sh.corner[n]] = (*facePoint[n])[f];
  }

  for (int s = 1; s <= 6; ++s) {
    const SideShape& sh = Side(s);
    const int reuse = CellReuseSurfaces[s];
    if (reuse > 0) {
      (*sh.face)[cell] = reuse;
      // The cell goes to the side still free: a face made with Fcell1 set and Fcell2 0 takes it as
      // second cell.
      if (Fcell1[reuse] != 0)
        Fcell2[reuse] = cell;
      else
        Fcell1[reuse] = cell;
      continue;
    }
    const int f = ++NoSurfaces;
    Fcell1[f] = sh.cellIsFirst ? cell : 0;
    Fcell2[f] = sh.cellIsFirst ? 0 : cell;
    (*sh.face)[cell] = f;
    for (int n = 0; n < 4; ++n) {
      const int corner = sh.corner[n];
      if (P[corner] == 0) {
        const int p = ++NoPoints;
        P[corner] = p;
        Pointx[p] = CellCornerX[corner];
        Pointy[p] = CellCornerY[corner];
        Pointz[p] = CellCornerZ[corner];
      }
      (*facePoint[n])[f] = P[corner];
    }
  }

  Array1<int>* cp[9] = {nullptr, &Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4, &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8};
  for (int k = 1; k <= 8; ++k) (*cp[k])[cell] = P[k];

  Ccells[cell] = CellNeighbours[1];
  Ccelle[cell] = CellNeighbours[2];
  Ccelln[cell] = CellNeighbours[3];
  Ccellw[cell] = CellNeighbours[4];
  Ccellb[cell] = CellNeighbours[5];
  Ccellt[cell] = CellNeighbours[6];
  return 0;
}

}  // namespace telvo
