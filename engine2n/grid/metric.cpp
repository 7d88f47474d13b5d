/*
 * Derives cell sizes, face areas and normals, the links across faces and the wall classes from the
 * corner points of the current cell list, and writes them to the shared cell and face arrays.
 * Cells come first, because faces take their distances from them; later passes then correct single
 * faces for corner cells, multiple neighbours, slopes and joined blocks. Wall classes follow once
 * the side types are final, and nest and discharge faces override them. A cell that cannot be
 * computed on ends the run after a dump to `boogie`, and the same shape test can be asked
 * beforehand without changing anything.
 */
#include "grid/metric.h"

#include <omp.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "grid/nest_donors.h"
#include "model/boogie.h"
#include "model/cell_list_extent.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/strict_number.h"
#include "model/text_input.h"

namespace telvo {

namespace {

struct Corners {
  double x[9], y[9], z[9];
  int p[9];
};

Corners CellCorners(int c) {
  Corners k;
  const Array1<int>* cp[9] = {nullptr, &Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4,
                              &Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8};
  k.x[0] = k.y[0] = k.z[0] = 0.0;
  k.p[0] = 0;
  for (int n = 1; n <= 8; ++n) {
    int p = (*cp[n])[c];
    k.p[n] = p;
    k.x[n] = Pointx[p];
    k.y[n] = Pointy[p];
    k.z[n] = Pointz[p];
  }
  return k;
}

// Column of a cell, when the column arrays exist and name one.
int ColumnOf(int c) {
  // Both lookups are bounded, so a missing array or a number out of range gives -1 and the dump
  // just leaves out the grid indexes.
  if (Ccolumn.empty() || c < 0 || c >= Ccolumn.size()) return -1;
  int col = Ccolumn[c];
  if (Bgridi.empty() || col < 0 || col >= Bgridi.size()) return -1;
  return col;
}

// The arguments are sums over four parallel edges, so 0.125 gives half the length of the mean
// edge: four vertical edges of height 1 sum to 4 and give 0.5.
double Half(double sx, double sy, double sz) { return 0.125 * std::sqrt(sx * sx + sy * sy + sz * sz); }

// What decides whether the engine can compute on a cell: its vertical axis,
// its plan area and its volume.
struct CellShape {
  double dxdk, dydk, dzdk, kdist, areaz, volume;
};

CellShape ShapeOf(const Corners& k) {
  const double* x = k.x;
  const double* y = k.y;
  const double* z = k.z;
  // Top corners minus the bottom corners below them, summed over the four vertical edges; a
  // quarter of it is the mean edge vector.
  const double sx = x[5] + x[6] + x[7] + x[8] - x[1] - x[2] - x[3] - x[4];
  const double sy = y[5] + y[6] + y[7] + y[8] - y[1] - y[2] - y[3] - y[4];
  const double sz = z[5] + z[6] + z[7] + z[8] - z[1] - z[2] - z[3] - z[4];
  CellShape s;
  s.dxdk = 0.25 * sx;
  s.dydk = 0.25 * sy;
  s.dzdk = 0.25 * sz;
  s.kdist = Half(sx, sy, sz);
  // Half the cross product of the bottom diagonals. Corners (0,0), (2,0), (2,3), (0,3) give 0.5 *
  // (6 + 6) = 6; the same corners in clockwise order give -6, so the volume turns negative and the
  // cell is stopped as zero volume.
  s.areaz = 0.5 * ((x[1] - x[3]) * (y[2] - y[4]) - (y[1] - y[3]) * (x[2] - x[4]));
  // kdist is half the height, hence the factor 2: a plan area of 6 and a height of 1 give 2 * 6 *
  // 0.5 = 6.
  s.volume = 2.0 * s.areaz * s.kdist;
  return s;
}

enum class CellFault { None, ZeroVolume, Skewed, Downward };

// In the order the stops are tested.
CellFault FaultOf(const CellShape& s) {
  // Written as a negated comparison so that a volume that is not a number is caught here too, as
  // are negative ones.
  if (!(s.volume >= 1e-30)) return CellFault::ZeroVolume;
  // The top corners must stand above the bottom corners: an absolute
  // tolerance, whatever the size of the coordinates.
  if (std::fabs(s.dxdk) > 1e-7 || std::fabs(s.dydk) > 1e-7) return CellFault::Skewed;
  // kdist is a length and has no sign, so a cell standing on its head still has a positive volume;
  // the sign of dzdk is what reveals it.
  if (s.dzdk < 0.0) return CellFault::Downward;
  return CellFault::None;
}

// What is wrong with a cell, as the stops name it.
const char* FaultName(CellFault fault) {
  switch (fault) {
    case CellFault::ZeroVolume: return "zero volume";
    case CellFault::Skewed: return "skewed in horizontal direction";
    case CellFault::Downward: return "negative vertical direction";
    case CellFault::None: break;
  }
  return "";
}

// The first line a stop on cell c writes, without its line end.
std::string FaultLine(CellFault fault, int c, double volume) {
  if (fault == CellFault::None) return "";
  char line[160];
  std::snprintf(line, sizeof line, "In metric, Error for cell %d, %s", c, FaultName(fault));
  std::string text = line;
  // Of the three faults, this is the one whose line carries a value; the others ignore the volume
  // passed in.
  if (fault == CellFault::ZeroVolume) {
    std::snprintf(line, sizeof line, ": %lf", volume);
    text += line;
  }
  return text;
}

// The structured column (i, j) whose cells hold cell c, from the bottom
// cells of the columns; false when no column holds it.
bool ColumnOfCell(int c, int& ci, int& cj) {
  for (int i = 1; i <= NoGridLinesI + 1; ++i)
    for (int j = 1; j <= NoGridLinesJ + 1; ++j) {
      // Walks up from the bottom cell of the column. The limit of 1000 steps ends the search even
      // when the links upward form a ring.
      int u = (int)GridZ[i][j][0];
      for (int steps = 0; u >= 1 && u <= NoCells && steps < 1000; ++steps, u = Ccellt[u])
        if (u == c) {
          ci = i, cj = j;
          return true;
        }
    }
  return false;
}

// The reason of a geometry stop, as the last line of `boogie` after the dump:
// the cell, its column, and where its points come from.
[[noreturn]] void GeometryStop(int c, CellFault fault) {
  const char* what = FaultName(fault);
  int i = 0, j = 0;
  if (ColumnOfCell(c, i, j))
    FatalStop(-1,
              "In metric, Error for cell %d, %s, in column (%d,%d): check the grid points around it in koordina or "
              "unstruc\n",
              c, what, i, j);
  FatalStop(-1, "In metric, Error for cell %d, %s: check the grid points of unstruc or koordina\n", c, what);
}

[[noreturn]] void ZeroVolumeStop(int c, const Corners& k) {
  BoogiePrintf("%s\n ", FaultLine(CellFault::ZeroVolume, c, Volume[c]).c_str());
  if (!Ccolumn.empty()) {
    BoogiePrintf("Bed cell %d\n", Ccolumn[c]);
    int col = ColumnOf(c);
    if (col >= 0) BoogiePrintf("Cell indexes: i=%d, j=%d\n", Bgridi[col], Bgridj[col]);
  }
  BoogiePrintf("Iter = %d\n", Iter);
  BoogiePrintf("idist,jdist,kdist = %lf %lf %lf\n", Cidist[c], Cjdist[c], Ckdist[c]);
  BoogiePrintf("Careax = %lf, Careay = %lf, Careaz = %lf\n", Careax[c], Careay[c], Careaz[c]);
  const double* v[3] = {k.x, k.y, k.z};
  const char* name[3] = {"x", "y", "z"};
  for (int d = 0; d < 3; ++d)
    for (int h = 0; h < 2; ++h)
      BoogiePrintf("Coordinates: %s: %lf %lf %lf %lf\n", name[d], v[d][1 + 4 * h], v[d][2 + 4 * h], v[d][3 + 4 * h],
                   v[d][4 + 4 * h]);
  GeometryStop(c, CellFault::ZeroVolume);
}

// Each bottom corner is followed by the top corner above it, so two successive lines of the dump
// can be compared directly.
const int CornerOrder[8] = {1, 5, 2, 6, 3, 7, 4, 8};

[[noreturn]] void SkewStop(int c, const Corners& k) {
  BoogiePrintf("%s\n", FaultLine(CellFault::Skewed, c, 0.0).c_str());
  BoogiePrintf("Iter = %d\n", Iter);
  BoogiePrintf("Cdxdk,Cdydk = %lf %lf\n", Cdxdk[c], Cdydk[c]);
  BoogiePrintf(
      "Both these numbers should have very small values\n"
      "This error may be due to too large numbers in the geometry data\n"
      "A correction is to use a local coordinate system,\n"
      "with origo close to the work area\n"
      "Another cause of the error may be incorrect data in the input files\n"
      "Then check that pairs of coordinates below are identical:\n"
      "Coordinates: x and y values for the eight corners of the cell: \n");
  // Here the printed number is the place in the paired order, so "Point 2" is corner 5; in the
  // pointer list below, "Point 2" is corner 2.
  for (int n = 0; n < 8; ++n) BoogiePrintf("Point %d: %lf %lf\n", n + 1, k.x[CornerOrder[n]], k.y[CornerOrder[n]]);
  BoogiePrintf("Indexes for pointers to cells: \n");
  for (int n = 1; n <= 8; ++n) BoogiePrintf("Point %d: %d\n", n, k.p[n]);
  if (!Ccolumn.empty()) {
    int b = c;
    // Goes down to the bottom cell of the column before asking for the grid indexes; guard ends
    // the walk if the links form a ring.
    for (int guard = 0; guard < MaxCeller && Ccellb[b] > 0; ++guard) b = Ccellb[b];
    int col = ColumnOf(b);
    if (col >= 0) BoogiePrintf("Grid indexes: (%d,%d)\n", Bgridi[col], Bgridj[col]);
  }
  GeometryStop(c, CellFault::Skewed);
}

[[noreturn]] void VerticalStop(int c, const Corners& k) {
  BoogiePrintf("%s\n", FaultLine(CellFault::Downward, c, 0.0).c_str());
  BoogiePrintf("Iter = %d\n", Iter);
  BoogiePrintf("Cdzdk = %le\n", Cdzdk[c]);
  BoogiePrintf("Ccellb = %d\n", Ccellb[c]);
  BoogiePrintf("Ckdist[Ccellt[ll]] = %le\n", Ckdist[Ccellt[c]]);
  for (int n = 0; n < 8; ++n)
    BoogiePrintf("Point %d: %lf %lf %le\n", n + 1, k.x[CornerOrder[n]], k.y[CornerOrder[n]], k.z[CornerOrder[n]]);
  GeometryStop(c, CellFault::Downward);
}

void ComputeCells() {
  for (int c = 1; c <= NoCells; ++c) {
    const Corners k = CellCorners(c);
    const double* x = k.x;
    const double* y = k.y;
    const double* z = k.z;
    double sx = x[2] + x[3] + x[6] + x[7] - x[1] - x[4] - x[5] - x[8];
    double sy = y[2] + y[3] + y[6] + y[7] - y[1] - y[4] - y[5] - y[8];
    double sz = z[2] + z[3] + z[6] + z[7] - z[1] - z[4] - z[5] - z[8];
    Cdxdi[c] = 0.25 * sx;
    Cdydi[c] = 0.25 * sy;
    Cdzdi[c] = 0.25 * sz;
    Cidist[c] = Half(sx, sy, sz);
    sx = x[3] + x[4] + x[7] + x[8] - x[1] - x[2] - x[5] - x[6];
    sy = y[3] + y[4] + y[7] + y[8] - y[1] - y[2] - y[5] - y[6];
    sz = z[3] + z[4] + z[7] + z[8] - z[1] - z[2] - z[5] - z[6];
    Cdxdj[c] = 0.25 * sx;
    Cdydj[c] = 0.25 * sy;
    Cdzdj[c] = 0.25 * sz;
    Cjdist[c] = Half(sx, sy, sz);
    const CellShape shape = ShapeOf(k);
    Cdxdk[c] = shape.dxdk;
    Cdydk[c] = shape.dydk;
    Cdzdk[c] = shape.dzdk;
    Ckdist[c] = shape.kdist;
    double cx = 0.0, cy = 0.0, cz = 0.0;
    for (int n = 1; n <= 8; ++n) {
      cx += x[n];
      cy += y[n];
      cz += z[n];
    }
    Cxcenter[c] = 0.125 * cx;
    Cycenter[c] = 0.125 * cy;
    Czcenter[c] = 0.125 * cz;
    Careaz[c] = shape.areaz;
    Volume[c] = shape.volume;
    // Mean horizontal edge length times cell height, as kdist is half of it. A cell of 2 by 3 with
    // height 1 gets Careay = 2 * 2 * 0.5 = 2 and Careax = 2 * 3 * 0.5 = 3.
    Careay[c] = 2.0 * std::sqrt(Cdxdi[c] * Cdxdi[c] + Cdydi[c] * Cdydi[c]) * Ckdist[c];
    Careax[c] = 2.0 * std::sqrt(Cdxdj[c] * Cdxdj[c] + Cdydj[c] * Cdydj[c]) * Ckdist[c];
    // Tested after the results are stored, because the stop functions print this cell's values
    // from the arrays. They do not return, so the cases need no break.
    switch (FaultOf(shape)) {
      case CellFault::ZeroVolume: ZeroVolumeStop(c, k);
      case CellFault::Skewed: SkewStop(c, k);
      case CellFault::Downward: VerticalStop(c, k);
      case CellFault::None: break;
    }
  }
}

// One side of a face as seen from one of its cells.
void SideOf(int f, int c, int& type, int& nbb, double& dist) {
  if (c <= 0) return;
  // The type is the side of c on which f lies. The neighbour taken is the one on the opposite side
  // of c, one cell further from the face: for an east face, type 2, the west neighbour and the
  // half length in i.
  if (Csurfs[c] == f) type = 1, nbb = Ccelln[c], dist = Cjdist[c];
  if (Csurfe[c] == f) type = 2, nbb = Ccellw[c], dist = Cidist[c];
  if (Csurfn[c] == f) type = 3, nbb = Ccells[c], dist = Cjdist[c];
  if (Csurfw[c] == f) type = 4, nbb = Ccelle[c], dist = Cidist[c];
  if (Csurfb[c] == f) type = 5, nbb = Ccellt[c], dist = Ckdist[c];
  if (Csurft[c] == f) type = 6, nbb = Ccellb[c], dist = Ckdist[c];
}

void ComputeFaces() {
  for (int f = 1; f <= NoSurfaces; ++f) {
    const int p1 = Fpoint1[f], p2 = Fpoint2[f], p3 = Fpoint3[f], p4 = Fpoint4[f];
    const double ax = Pointx[p1] - Pointx[p2], ay = Pointy[p1] - Pointy[p2], az = Pointz[p1] - Pointz[p2];
    const double bx = Pointx[p3] - Pointx[p4], by = Pointy[p3] - Pointy[p4], bz = Pointz[p3] - Pointz[p4];
    // Cross product of the two face diagonals, whose length is twice the area. For a unit bottom
    // face the diagonals (-1,-1,0) and (1,-1,0) give nz = 2, thus an area of 1 and an upward
    // normal.
    const double nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
    const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
    Fareas[f] = 0.5 * len;
    // The 1e-20 avoids a division by zero and leaves a face without area with a zero vector.
    Fvec_x[f] = nx / (len + 1e-20);
    Fvec_y[f] = ny / (len + 1e-20);
    Fvec_z[f] = nz / (len + 1e-20);
    Fareax[f] = 0.5 * nx;
    Fareay[f] = 0.5 * ny;
    Fareaz[f] = 0.5 * nz;
    // The types restart from 0, while neighbour and distance start from the stored values: a side
    // without a cell keeps its old neighbour and distance, but its type becomes 0, which
    // JoinedFaces reads as a free side.
    int t1 = 0, t2 = 0;
    int n1 = Fnbb1[f], n2 = Fnbb2[f];
    double d1 = Fdist1[f], d2 = Fdist2[f];
    SideOf(f, Fcell1[f], t1, n1, d1);
    SideOf(f, Fcell2[f], t2, n2, d2);
    Ftype1[f] = t1;
    Ftype2[f] = t2;
    Fnbb1[f] = n1;
    Fnbb2[f] = n2;
    Fdist1[f] = d1;
    Fdist2[f] = d2;
  }
}

void CornerCells() {
  // The corrections multiply values that ComputeCells and ComputeFaces have just set afresh.
  // Running this twice without them would apply the factors twice.
  if (CornerMode != 2 && CornerMode != 4 && CornerMode != 3 && CornerMode != 22) return;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ctrekant[c] == 0) continue;
    if (CornerMode == 3) {
      Volume[c] *= 2.0;
    } else if (CornerMode == 22) {
      // Takes the larger of the two opposite face areas, so a side that has shrunk to nothing does
      // not reduce the cell's area.
      Careax[c] = Fareas[Csurfe[c]] > Fareas[Csurfw[c]] ? Fareas[Csurfe[c]] : Fareas[Csurfw[c]];
      Careay[c] = Fareas[Csurfs[c]] > Fareas[Csurfn[c]] ? Fareas[Csurfs[c]] : Fareas[Csurfn[c]];
    } else {
      // Mode 2 doubles and mode 4 halves the side faces, and just those with a neighbour behind
      // them. Fareax, Fareay and Fareaz are not scaled here.
      const double factor = CornerMode == 2 ? 2.0 : 0.5;
      if (Ccelle[c] >= 1) Fareas[Csurfe[c]] *= factor;
      if (Ccelln[c] >= 1) Fareas[Csurfn[c]] *= factor;
      if (Ccells[c] >= 1) Fareas[Csurfs[c]] *= factor;
      if (Ccellw[c] >= 1) Fareas[Csurfw[c]] *= factor;
    }
  }
}

// The listed neighbours of one side: count cells numbered from the first one.
template <typename Fn>
void ForListed(const Array1<int>& count, const Array2<int>& list, int o, Fn fn) {
  const int n = count[o];
  if (n < 1) return;
  // The first entry alone is read and the rest are counted on from it: a count of 3 with first
  // cell 120 visits 120, 121 and 122. The listed cells must therefore be numbered consecutively.
  const int u0 = list[o][0];
  for (int k = 0; k < n; ++k) {
    const int u = u0 + k;
    if (u < 1 || u >= MaxCeller) break;
    fn(u);
  }
}

void MultiConnectionFaces() {
  if (VerticalGridVariant < 1 || Cnomulte.empty() || Cmulte.empty()) return;
  for (int o = 1; o <= NoCells; ++o) {
    if (Cnomulte[o] >= 1) {
      ForListed(Cnomulte, Cmulte, o, [&](int u) {
        const int t = Csurfw[u];
        // Seen from o the shared face is its east side, so o becomes the first cell with type 2.
        // East and north lists fill the first side, west and south lists the second, as for faces
        // made new by the cell maker.
        Fcell1[t] = o, Fdist1[t] = Cidist[o], Fnbb1[t] = Ccellw[o], Ftype1[t] = 2;
      });
      const int e = Ccelle[o];
      Fdist2[Csurfw[e]] = Cidist[e];
    }
    if (Cnomultw[o] >= 1) {
      ForListed(Cnomultw, Cmultw, o, [&](int u) {
        const int t = Csurfe[u];
        Fcell2[t] = o, Fdist2[t] = Cidist[o], Fnbb2[t] = Ccelle[o], Ftype2[t] = 4;
      });
      const int w = Ccellw[o];
      Fdist1[Csurfe[w]] = Cidist[w];
    }
    if (Cnomultn[o] >= 1) {
      ForListed(Cnomultn, Cmultn, o, [&](int u) {
        const int t = Csurfs[u];
        Fcell1[t] = o, Fdist1[t] = Cjdist[o], Fnbb1[t] = Ccells[o], Ftype1[t] = 3;
      });
      const int m = Ccelln[o];
      Fdist2[Csurfs[m]] = Cjdist[m];
    }
    if (Cnomults[o] >= 1) {
      ForListed(Cnomults, Cmults, o, [&](int u) {
        const int t = Csurfn[u];
        Fcell2[t] = o, Fdist2[t] = Cjdist[o], Fnbb2[t] = Ccelln[o], Ftype2[t] = 1;
      });
      const int s = Ccells[o];
      Fdist1[Csurfn[s]] = Cjdist[s];
    }
  }
}

void SlopedSideFaces() {
  if (MetricOption != 1) return;
  for (int f = 1; f <= NoSurfaces; ++f) {
    const int c1 = Fcell1[f], c2 = Fcell2[f];
    // Selects faces with a nearly horizontal or downward normal that lie between two cells; bed
    // and top faces with an upward normal are left alone, as their vectors supply the slope.
    if (!(Fvec_z[f] < 0.01) || c1 < 1 || c2 < 1) continue;
    const double n = 0.5 * (Fvec_z[Csurft[c1]] + Fvec_z[Csurft[c2]]);
    // Turns the mean upward part of both top normals into a tilt. Flat tops give n = 1 and o = 0,
    // so nothing changes; n = 0.8 gives o = 0.6, and a face vector (1, 0) becomes about (0.86, 0,
    // 0.51).
    const double o = std::sqrt(1.0 - n * n);
    const double vx = Fvec_x[f], vy = Fvec_y[f];
    // A zero-area face has no direction to scale; the 1e-20 keeps it 0.
    const double len = std::sqrt(vx * vx + vy * vy + o * o) + 1e-20;
    Fvec_x[f] = vx / len;
    Fvec_y[f] = vy / len;
    Fvec_z[f] = o / len;
    // The area stays and its components are rebuilt from it, so a factor set by CornerCells enters
    // them here.
    Fareax[f] = Fareas[f] * Fvec_x[f];
    Fareay[f] = Fareas[f] * Fvec_y[f];
    Fareaz[f] = Fareas[f] * Fvec_z[f];
  }
}

void JoinedFaces() {
  if (ConnSurfaces.empty()) return;
  const int n = NoConnSurfaces < MaxEdges ? NoConnSurfaces : MaxEdges - 1;
  for (int p = 1; p <= n; ++p) {
    const int t = ConnSurfaces[p][0], u = ConnSurfaces[p][1];
    if (t < 1 || t >= MaxFlater || u < 1 || u >= MaxFlater) continue;
    struct Side {
      int type, nbb;
      double dist;
    };
    auto occupied = [](int f) {
      return Ftype1[f] != 0 ? Side{Ftype1[f], Fnbb1[f], Fdist1[f]} : Side{Ftype2[f], Fnbb2[f], Fdist2[f]};
    };
    auto writeOther = [](int f, const Side& s) {
      if (Ftype1[f] != 0)
        Ftype2[f] = s.type, Fnbb2[f] = s.nbb, Fdist2[f] = s.dist;
      else
        Ftype1[f] = s.type, Fnbb1[f] = s.nbb, Fdist1[f] = s.dist;
    };
    // Both sides are read before either is written. If t were filled first and its free side was
    // the first one, occupied(t) would hand u its own data back.
    const Side st = occupied(t), su = occupied(u);
    // Type, neighbour and distance are exchanged, but not the cell numbers. Tests on Fcell1 and
    // Fcell2 thus still see a joined face as having a cell on one side.
    writeOther(t, su);
    writeOther(u, st);
  }
}

void WallClasses() {
  const int s = WallLawSides;
  for (int f = 1; f <= NoSurfaces; ++f) {
    // The first matching case decides. A face between two cells gets 1. With s other than 4 and 5,
    // a top face with nothing above gets 0, and a bed face with nothing below gets -1 even if it
    // is tiny, because the area test comes later. With s = 4 the top face falls through to the
    // area test and gets -1 if large enough.
    int w;
    if (Fcell1[f] >= 1 && Fcell2[f] >= 1)
      w = 1;
    else if (s == 5)
      w = (Ftype1[f] == 6 && Fcell2[f] == 0) ? -1 : 0;
    else if (Ftype1[f] == 6 && Fcell2[f] == 0 && s != 4)
      w = 0;
    else if (Ftype2[f] == 5 && Fcell1[f] == 0)
      w = -1;
    else if (Fareas[f] < MetricEps)
      w = 0;
    else if (s == 0 || s == 3 || s == 4 || (s == 1 && Ftype1[f] == 0 && Ftype2[f] == 5))
      w = -1;
    else
      w = 0;
    Fwall[f] = w;
    const int t2 = Ftype2[f];
    // 1 when the face is the south, west or bottom side of its second side's cell, otherwise -1. A
    // face on the east edge of the grid with no join has type 0 there and gets -1.
    Fsign[f] = (t2 == 1 || t2 == 4 || t2 == 5) ? 1 : -1;
  }
}

void CutTinyFaceLinks() {
  if (AdaptiveGridMode != 5) return;
  // Types 5 and 6 are not cut, so columns stay linked vertically for the walks in InflowFaceLevels
  // and ColumnOrder.
  auto cut = [](int c, int type) {
    if (type == 1) Ccells[c] = 0;
    if (type == 2) Ccelle[c] = 0;
    if (type == 3) Ccelln[c] = 0;
    if (type == 4) Ccellw[c] = 0;
  };
  for (int f = 1; f <= NoSurfaces; ++f) {
    if (!(Fareas[f] < MetricEps) || Fcell1[f] < 1 || Fcell2[f] < 1) continue;
    cut(Fcell1[f], Ftype1[f]);
    cut(Fcell2[f], Ftype2[f]);
  }
}

void NestAndDischargeFaces() {
  if (!NestSurf.empty()) {
    const int n = NoNestEntries < MaxNested ? NoNestEntries : MaxNested - 1;
    for (int e = 1; e <= n; ++e) {
      const int f = NestSurf[e];
      if (f < 1 || f >= MaxFlater) continue;
      const int b = NestBlock[e];
      // A bed face of a block with FixedLevels 1 keeps the class from WallClasses; other nest
      // faces are set to 0.
      const bool fixedBed = (Ftype1[f] == 5 || Ftype2[f] == 5) && b >= 0 && b < MaxBlockRecords &&
                            Blocks[b].FixedLevels == 1;
      if (!fixedBed) Fwall[f] = 0;
    }
  }
  for (int g = 1; g <= 9; ++g) {
    const DischargeGroup& d = DischargeGroups[g];
    const int n = d.NoSurfaces < MaxGroupSurfaces ? d.NoSurfaces : MaxGroupSurfaces;
    for (int m = 0; m < n; ++m) {
      const int f = d.Surfaces[m];
      if (f >= 0 && f < MaxFlater) Fwall[f] = 0;
    }
  }
}

void InflowFaceLevels() {
  if (!(CyclicInflow >= 1 || NoInflowI >= 1)) return;
  for (int g = 1; g <= 9; ++g) {
    DischargeGroup& d = DischargeGroups[g];
    if (d.NoSurfaces < 1 || d.Inflow != 1) continue;
    const int n = d.NoSurfaces < MaxGroupSurfaces ? d.NoSurfaces : MaxGroupSurfaces;
    for (int m = 0; m < n; ++m) {
      const int f = d.Surfaces[m];
      int level = 0;
      if (f >= 0 && f < MaxFlater) {
        // Starts at whichever cell the face has and counts down to the bed: a bottom cell gives
        // level 1, a cell with two below it 3, and a face without a cell 0.
        int c = Fcell1[f] != 0 ? Fcell1[f] : Fcell2[f];
        while (c > 0 && level < MaxCeller) {
          ++level;
          c = Ccellb[c];
        }
      }
      d.SurfaceLevel[m] = level;
    }
  }
}

// Class of a level in the 101-class table, -1 outside it.
int LevelClass(double v, double zmin, double dz) {
  // The small addition keeps a level on a class limit from slipping into the class below by
  // rounding: 0.3 / 0.1 is just under 3 in floating point, yet must give class 3.
  const double x = (v - zmin) / dz + 1e-6;
  // Also rejects a value that is not a number. The cast cuts towards zero, so x = -0.5 lands in
  // class 0 along with x = 0.5.
  if (!(x > -1.0 && x < 101.0)) return -1;
  return (int)x;
}

[[noreturn]] void CellvolStop() {
  SetMessageText("cannot open file 'cellvol' (%s)", OutputOpenFailure());
  FatalExit(-3);
}

void WriteCellvol() {
  double zmin = 10000.0, zmax = -100000.0;
  for (int c = 1; c <= NoCells; ++c) {
    // The range runs from the lowest cell bottom to the highest cell centre, and its 100 steps
    // give 101 class limits.
    const double bottom = Czcenter[c] - Ckdist[c];
    if (bottom < zmin) zmin = bottom;
    if (Czcenter[c] > zmax) zmax = Czcenter[c];
  }
  const double dz = (zmax - zmin) / 100.0;
  double count[101] = {};
  for (int c = 1; c <= NoCells; ++c) {
    // Cells with another cell below are skipped, so each column is counted once, at its bed level.
    if (Ccellb[c] != 0) continue;
    const int k = LevelClass(Czcenter[c] - Ckdist[c], zmin, dz);
    if (k >= 0) count[k] += 1.0;
  }
  // The file is written whole: the cells' classes, then those of the terrain
  // points when there is a `geodata`.
  OutputFile file;
  FILE* out = OpenOutput(file, "cellvol");
  if (!out) CellvolStop();
  for (int k = 0; k <= 100; ++k) std::fprintf(out, "%lf %lf\n", k * dz + zmin, count[k]);

  FILE* geo = OpenTextForReading("geodata");
  if (!geo) {
    // Without `geodata` the statistics hold the cells alone.
    if (!InputAbsent()) std::fprintf(out, "%s\n", UnopenedInputText("geodata").c_str());
    CloseOutput(file);
    return;
  }
  // The same table is used again for the terrain points, with the class limits found from the
  // cells.
  for (double& v : count) v = 0.0;
  long points = 0;
  double x, y, z;
  NumberRead stop = NumberRead::Ok;
  while (points < 1000000000L && StrictScanf(geo, &stop, "E %lf %lf %lf\n", &x, &y, &z) == 3) {
    ++points;
    // A point outside the classes is counted as read but lands in no class.
    const int k = LevelClass(z, zmin, dz);
    if (k >= 0) count[k] += 1.0;
  }
  // The place of the bad value is asked of the open file, so this must come before fclose.
  const std::string bad = stop == NumberRead::Bad ? BadNumberPlace(geo) : "";
  std::fclose(geo);
  // The statistics end at a value that is not a number, and say where.
  if (!bad.empty()) std::fprintf(out, "Error reading geodata file, %s\n", bad.c_str());
  std::fprintf(out, "No. points used in geodata file: %ld\n", points);
  for (int k = 0; k <= 100; ++k) std::fprintf(out, "%lf %lf\n", k * dz + zmin, count[k]);
  CloseOutput(file);
}

void ColumnOrder() {
  if (Ccellorder.empty()) return;
  const int last = MaxCeller - 1;  // room for the closing 0
  int pos = 0;
  Ccellorder[pos++] = 0;
  for (int b = 1; b <= NoBlocks && b < MaxBlockRecords; ++b) {
    const BlockRecord& r = Blocks[b];
    // The level copies of the multi-level builder share their cells with
    // the grid's own blocks; listing them again would overrun the list.
    if (r.Type != 0 || r.GridLevel != 0) continue;
    for (int i = r.IFirst; i <= r.ILast; ++i)
      for (int j = r.JFirst; j <= r.JLast; ++j) {
        int c = (int)GridZ[i][j][0];
        // The list is a 0, the columns one after another from bottom to top, and a closing 0:
        // columns 1, 3 and 2, 4 give 0, 1, 3, 2, 4, 0. The limit on pos also ends a ring of links.
        while (c >= 1 && c < MaxCeller && pos < last) {
          Ccellorder[pos++] = c;
          c = Ccellt[c];
        }
      }
  }
  Ccellorder[pos] = 0;
}

}  // namespace

void BoundaryFaceClasses() {
  // WallClasses writes Fwall for every face, so the clearing of nest and discharge faces has to
  // come after it.
  WallClasses();
  NestAndDischargeFaces();
  InflowFaceLevels();
}

std::string CellGeometryRefusal() {
  for (int c = 1; c <= NoCells; ++c) {
    // Works from the points through the same shape and fault functions as ComputeCells, so it
    // names the same cell and does not depend on stored geometry from an earlier run.
    const CellShape shape = ShapeOf(CellCorners(c));
    const CellFault fault = FaultOf(shape);
    if (fault != CellFault::None) return FaultLine(fault, c, shape.volume);
  }
  return "";
}

void metric() {
  // The order matters: faces read the cells' half lengths, CornerCells reads and scales the face
  // areas, and the multiple connections replace sides that ComputeFaces has set.
  ComputeCells();
  ComputeFaces();
  CornerCells();
  MultiConnectionFaces();
  SlopedSideFaces();
  OmpTime[44] = omp_get_wtime();
  // Joins need the final side types, and the wall classes and signs below read the types that the
  // joins fill in.
  JoinedFaces();
  CutTinyFaceLinks();
  BoundaryFaceClasses();
  OmpTime[45] = omp_get_wtime();
  if (NoNestEntries >= 2 && !NestSurf.empty()) FindNestDonors();
  OmpTime[46] = omp_get_wtime();
  // The nearest-cell map exists only with the nested-block capacity.
  if (!Cnearest.empty()) {
    // Cleared even when no map is built below, so no entries of a former grid remain in the range
    // in use.
    Cnearest.zero_first(CellEntriesUsed());
    if (NearestBlend > 1e-8 || (NestFeedback >= 1 && NestFeedback != 10)) BuildNearestCellMap();
  }
  OmpTime[47] = omp_get_wtime();
  if (SpecialOutput == 12) WriteCellvol();
  ColumnOrder();
}

}  // namespace telvo
