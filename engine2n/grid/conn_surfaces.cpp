/*
 * Matches the open sides of top cells by their plan edges and links the two columns downwards from
 * the surface, one cell pair at a time. ConnectBlockSurfaces empties the pair list and sets the
 * cell range, then JoinOpenSides offers each open side to BuildConnSurfaces, which searches that
 * range for a partner. A side counts as open while its neighbour entry is 0, so a linked side
 * drops out of later searches. Both cells keep their own face, and the pair list holds the two
 * face numbers from index 1 on.
 */
#include "grid/conn_surfaces.h"

#include <cmath>

#include "grid/build_log.h"
#include "model/model.h"

namespace telvo {

namespace {

Array1<int>& Neighbour(int side) {
  switch (side) {
    case 1: return Ccells;
    case 2: return Ccelle;
    case 3: return Ccelln;
    default: return Ccellw;
  }
}

Array1<int>& Face(int side) {
  switch (side) {
    case 1: return Csurfs;
    case 2: return Csurfe;
    case 3: return Csurfn;
    default: return Csurfw;
  }
}

// Bottom corner points of a side's plan edge.
void EdgePoints(int cell, int side, int& a, int& b) {
  switch (side) {
    case 1: a = Cpoint1[cell]; b = Cpoint2[cell]; break;
    case 2: a = Cpoint2[cell]; b = Cpoint3[cell]; break;
    case 3: a = Cpoint3[cell]; b = Cpoint4[cell]; break;
    default: a = Cpoint4[cell]; b = Cpoint1[cell]; break;
  }
}

bool HighSide(int side) { return side == 2 || side == 3; }

// The face's cells: the cell for which the face is its east or north side
// comes first.
void SetFaceCells(int face, int side, int cell, int other) {
  if (HighSide(side)) {
    Fcell1[face] = cell;
    Fcell2[face] = other;
  } else {
    Fcell1[face] = other;
    Fcell2[face] = cell;
  }
}

// Each face is ordered by its own cell's side. With m joined on its east and c on its west, both
// faces read Fcell1 = m and Fcell2 = c; with both joined on their east sides the two orders are
// opposite.
void Link(int c, int sc, int m, int sm) {
  Neighbour(sm)[m] = c;
  Neighbour(sc)[c] = m;
  SetFaceCells(Face(sm)[m], sm, m, c);
  SetFaceCells(Face(sc)[c], sc, c, m);
}

// The order within a pair follows m's side alone: m's face comes first when it is an east or north
// face.
void StorePair(int pair, int c, int sc, int m, int sm) {
  const int fm = Face(sm)[m], fc = Face(sc)[c];
  if (HighSide(sm)) {
    ConnSurfaces[pair][0] = fm;
    ConnSurfaces[pair][1] = fc;
  } else {
    ConnSurfaces[pair][0] = fc;
    ConnSurfaces[pair][1] = fm;
  }
}

int RefuseJoin() {
  ++ConnSurfacesRefused;
  GridRefusal("Error, increase 5th integer on F 65 data set, now at: %d\n", MaxEdges);
  return -47;
}

// Under other algorithms the surplus cells of the taller column simply stay open.
bool UnequalColumnsJoined() {
  const int g = GridAlgorithm;
  return (g >= 8 && g <= 13) || (g >= 30 && g <= 40) || g >= 100;
}

int Bottom(int c) {
  while (Ccellb[c] > 0) c = Ccellb[c];
  return c;
}

}  // namespace

int EdgesCoincide(double x1, double x2, double xa, double xb, double y1, double y2, double ya, double yb) {
  const double tol = MatchTolerance;
  if (std::fabs(x1 - xa) < tol && std::fabs(y1 - ya) < tol && std::fabs(x2 - xb) < tol && std::fabs(y2 - yb) < tol)
    return 1;
  if (std::fabs(x1 - xb) < tol && std::fabs(y1 - yb) < tol && std::fabs(x2 - xa) < tol && std::fabs(y2 - ya) < tol)
    return 2;
  return 0;
}

int BuildConnSurfaces(int p1, int p2, int c, int sc) {
  const double x1 = Pointx[p1], y1 = Pointy[p1], x2 = Pointx[p2], y2 = Pointy[p2];
  int m = 0, sm = 0;
  // The scan ends at the first match, so the lowest cell number wins, and within that cell the
  // earliest side.
  for (int cand = CellFirst; cand <= CellLast && m == 0; ++cand) {
    if (cand == c || Ccellt[cand] != 0) continue;
    for (int s = 1; s <= 4; ++s) {
      if (Neighbour(s)[cand] != 0) continue;
      int a, b;
      EdgePoints(cand, s, a, b);
      if (EdgesCoincide(x1, x2, Pointx[a], Pointx[b], y1, y2, Pointy[a], Pointy[b]) != 0) {
        m = cand;
        sm = s;
        break;
      }
    }
  }
  if (m == 0) return 0;

  while (true) {
    // Room first: a join that cannot be listed is not made.
    if (NoConnSurfaces + 1 >= MaxEdges) return RefuseJoin();
    Link(c, sc, m, sm);
    ++NoConnSurfaces;
    StorePair(NoConnSurfaces, c, sc, m, sm);
    const int cb = Ccellb[c], mb = Ccellb[m];
    if (cb > 0 && mb > 0) {
      c = cb;
      m = mb;
      continue;
    }
    // With five cells under c and three under m, the third pass links c3 to m3. That link is then
    // moved: c3 is opened again, c5 faces m3, and c4 was never linked.
    if (UnequalColumnsJoined() && (cb > 0) != (mb > 0)) {
      if (cb > 0) {
        // c's column goes on: m, at its bottom, faces c's bottom cell.
        Neighbour(sc)[c] = 0;
        const int fc = Face(sc)[c];
        if (HighSide(sc))
          Fcell2[fc] = 0;
        else
          Fcell1[fc] = 0;
        const int bottom = Bottom(c);
        Link(bottom, sc, m, sm);
        // The pair just listed is overwritten under the same number, so the count does not rise.
        StorePair(NoConnSurfaces, bottom, sc, m, sm);
      } else {
        Neighbour(sm)[m] = 0;
        const int fm = Face(sm)[m];
        if (HighSide(sm))
          Fcell2[fm] = 0;
        else
          Fcell1[fm] = 0;
        const int bottom = Bottom(m);
        Link(c, sc, bottom, sm);
        StorePair(NoConnSurfaces, c, sc, bottom, sm);
      }
    }
    return 1;
  }
}

// The result is ignored: after a refusal the remaining sides are still offered. Each neighbour is
// read just before its side is offered, because an earlier join may have closed it.
void JoinOpenSides(int first, int last) {
  for (int c = first; c <= last; ++c) {
    if (Ccellt[c] != 0) continue;
    if (Ccells[c] == 0) BuildConnSurfaces(Cpoint1[c], Cpoint2[c], c, 1);
    if (Ccelle[c] == 0) BuildConnSurfaces(Cpoint2[c], Cpoint3[c], c, 2);
    if (Ccelln[c] == 0) BuildConnSurfaces(Cpoint3[c], Cpoint4[c], c, 3);
    if (Ccellw[c] == 0) BuildConnSurfaces(Cpoint4[c], Cpoint1[c], c, 4);
  }
}

void ConnectBlockSurfaces() {
  NoConnSurfaces = 0;
  CellFirst = 1;
  CellLast = NoCells;
  if (NoConnections >= 1 && NoCells >= 1) JoinOpenSides(1, NoCells);
  NoConnSurfacesGrid = NoConnSurfaces;
}

}  // namespace telvo
