// Going round a face its corners follow in the order 1, 3, 2, 4, so each
// face is the two triangles (1, 3, 2) and (2, 4, 1), or the same reversed;
// which one the files take depends on the side the face bounds, so that the
// facets of a closed body turn the same way.  Only the bed file's body and the
// volume file's first facets carry normals; the others carry the zero vector.
#include "files/stl_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "files/numbered_names.h"
#include "model/model.h"
#include "model/output_file.h"

namespace telvo {

namespace {

struct Vertex {
  double x, y, z;
};

// Since the corners go round as 1, 3, 2, 4, p1 and p2 lie opposite each other. The line between
// them is the edge that both triangles of the face share.
struct FaceCorners {
  Vertex p1, p2, p3, p4;
};

// The faces and points the arrays hold.
int FaceCount() {
  // The arrays count from 1, so the last usable index is the size less one. With NoSurfaces 100
  // and a shortest array of size 81 the count is 80; an empty array gives -1, which is raised to
  // 0.
  const idx_t room = std::min({Fpoint1.size(), Fpoint2.size(), Fpoint3.size(), Fpoint4.size(), Ftype1.size(),
                               Ftype2.size(), Fcell2.size(), Fvec_x.size(), Fvec_y.size(), Fvec_z.size()}) -
                     1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoSurfaces, room));
}

int PointCount() {
  const idx_t room = std::min({Pointx.size(), Pointy.size(), Pointz.size()}) - 1;
  return (int)std::max<idx_t>(0, std::min<idx_t>(NoPoints, room));
}

Vertex PointAt(int p) {
  // A point number outside the arrays becomes the origin instead of a read past their end.
  if (p < 1 || p > PointCount()) return {0.0, 0.0, 0.0};
  return {Pointx[p], Pointy[p], Pointz[p]};
}

FaceCorners CornersOf(int s) {
  return {PointAt(Fpoint1[s]), PointAt(Fpoint2[s]), PointAt(Fpoint3[s]), PointAt(Fpoint4[s])};
}

// `normal` is the whole opening line of the facet with its line end. The order of a, b, c sets the
// side the facet faces, so swapping two of them turns it over.
void Facet(FILE* f, const char* normal, const Vertex& a, const Vertex& b, const Vertex& c) {
  std::fputs(normal, f);
  std::fputs("  outer loop\n", f);
  for (const Vertex* v : {&a, &b, &c}) std::fprintf(f, "   vertex %lf %lf %lf\n", v->x, v->y, v->z);
  std::fputs("  endloop\n", f);
  std::fputs(" endfacet\n", f);
}

void FacetWithNormal(FILE* f, double nx, double ny, double nz, const Vertex& a, const Vertex& b, const Vertex& c) {
  char normal[128];
  std::snprintf(normal, sizeof normal, " facet normal %lf %lf %lf\n", nx, ny, nz);
  Facet(f, normal, a, b, c);
}

const char* const kNoNormal = " facet normal 0 0 0\n";
const char* const kDown = " facet normal 0.0 0.0 -1.0\n";

Vertex Dropped(const Vertex& v, double zb) { return {v.x, v.y, zb}; }

// A skirt from the bed edge (a, b) down to the base plane, facing out.
void Skirt(FILE* f, const Vertex& a, const Vertex& b, double zb) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  // The 1e-20 keeps the length above zero when both ends have the same x and y. The normal is the
  // edge turned a quarter to the left: a (0, 0) and b (2, 0) give (0, 1). The corner order below
  // faces the same way, so callers must pass the edge with the outside on its left.
  const double l = std::sqrt(dx * dx + 1e-20 + dy * dy);
  char normal[128];
  std::snprintf(normal, sizeof normal, " facet normal %lf %lf 0.0\n", -dy / l, dx / l);
  Facet(f, normal, a, b, Dropped(b, zb));
  Facet(f, kNoNormal, a, Dropped(b, zb), Dropped(a, zb));
}

// A cell number outside the link array counts as having no neighbour, so its edge gets a skirt.
bool NoNeighbour(const Array1<int>& links, int c) { return c < 1 || c >= links.size() || links[c] == 0; }

void WriteBed(FILE* f, double zb) {
  for (int s = 1; s <= FaceCount(); ++s) {
    if (Ftype1[s] != 0 || Ftype2[s] != 5) continue;
    const FaceCorners q = CornersOf(s);
    FacetWithNormal(f, Fvec_x[s], Fvec_y[s], Fvec_z[s], q.p1, q.p3, q.p2);
    FacetWithNormal(f, Fvec_x[s], Fvec_y[s], Fvec_z[s], q.p2, q.p4, q.p1);
    // The base repeats both bed triangles at `zb` with their corners reversed, so that it faces
    // down where the bed faces up.
    Facet(f, kDown, Dropped(q.p2, zb), Dropped(q.p3, zb), Dropped(q.p1, zb));
    Facet(f, kDown, Dropped(q.p1, zb), Dropped(q.p4, zb), Dropped(q.p2, zb));
    const int c = Fcell2[s];
    // Each side of the cell has its own edge of the face, and a skirt is made only where no cell
    // adjoins, so inner edges get none. The edges run against the bed's order 1, 3, 2, 4 (1 to 4,
    // not 4 to 1), as neighbouring facets of a closed body must run their common edge in opposite
    // directions.
    if (NoNeighbour(Ccellw, c)) Skirt(f, q.p1, q.p4, zb);
    if (NoNeighbour(Ccelle, c)) Skirt(f, q.p2, q.p3, zb);
    if (NoNeighbour(Ccells, c)) Skirt(f, q.p3, q.p1, zb);
    if (NoNeighbour(Ccelln, c)) Skirt(f, q.p4, q.p2, zb);
  }
}

// The base level plays no part here; the parameter is there to fit the function pointer in
// StlFile.
void WriteSurface(FILE* f, double) {
  for (int s = 1; s <= FaceCount(); ++s) {
    if (Ftype1[s] != 6 || Ftype2[s] != 0) continue;
    const FaceCorners q = CornersOf(s);
    Facet(f, kNoNormal, q.p2, q.p3, q.p1);
    Facet(f, kNoNormal, q.p1, q.p4, q.p2);
  }
}

void WriteWalls(FILE* f, double) {
  for (int s = 1; s <= FaceCount(); ++s) {
    const int t1 = Ftype1[s], t2 = Ftype2[s];
    const FaceCorners q = CornersOf(s);
    // The order of the corners follows the side on which the 0 stands. A face with 0 on both sides
    // or on neither writes nothing.
    if (t1 == 0 && (t2 == 1 || t2 == 4)) {
      Facet(f, kNoNormal, q.p1, q.p3, q.p2);
      Facet(f, kNoNormal, q.p2, q.p4, q.p1);
    } else if (t2 == 0 && (t1 == 2 || t1 == 3)) {
      Facet(f, kNoNormal, q.p2, q.p3, q.p1);
      Facet(f, kNoNormal, q.p1, q.p4, q.p2);
    }
  }
}

void WriteVolume(FILE* f, double) {
  for (int s = 1; s <= FaceCount(); ++s) {
    const int t1 = Ftype1[s], t2 = Ftype2[s];
    const FaceCorners q = CornersOf(s);
    if (t1 == 0 && (t2 == 5 || t2 == 1 || t2 == 4)) {
      // Fvec goes with the order 1, 3, 2, so the reversed order used here takes it negated. Both
      // branches turn their facets the opposite way to the bed, surface and wall files.
      FacetWithNormal(f, -Fvec_x[s], -Fvec_y[s], -Fvec_z[s], q.p2, q.p3, q.p1);
      FacetWithNormal(f, -Fvec_x[s], -Fvec_y[s], -Fvec_z[s], q.p1, q.p4, q.p2);
    } else if (t2 == 0 && (t1 == 6 || t1 == 2 || t1 == 3)) {
      FacetWithNormal(f, Fvec_x[s], Fvec_y[s], Fvec_z[s], q.p1, q.p3, q.p2);
      Facet(f, kNoNormal, q.p2, q.p4, q.p1);
    }
  }
}

// One output file: its name, its opening and closing lines and the function that writes the facets
// between them. `first` brings its own line end, and the solid's name must be the same in both
// lines.
struct StlFile {
  const char* file;
  const char* first;
  const char* last;
  void (*write)(FILE*, double);
};

const StlFile kFiles[] = {
    {"telvobed.stl", "solid telvobed\n", "endsolid telvobed", WriteBed},
    {"telvosrf.stl", "solid telvosurf\n", "endsolid telvosurf", WriteSurface},
    {"telvowal.stl", "solid telvowall\n", "endsolid telvowall", WriteWalls},
    {"telvovol.stl", "solid telvovol\n", "endsolid telvovol", WriteVolume},
};

}  // namespace

bool ExportGeometryStl() {
  double lowest = 1e30;
  for (int p = 1; p <= PointCount(); ++p) lowest = std::min(lowest, Pointz[p]);
  // The base lies below every point, so no skirt has zero height: a lowest point at 12.5 puts it
  // at 11.5.
  const double zb = lowest - 1.0;
  bool all = true;
  for (const StlFile& s : kFiles) {
    OutputFile out;
    FILE* f = OpenOutput(out, s.file);
    if (!f) {
      UnopenedOutput(s.file);
      all = false;
      continue;
    }
    std::fputs(s.first, f);
    s.write(f, zb);
    std::fputs(s.last, f);
    // A file that opened but did not close properly also makes the result false, and the remaining
    // files are still written.
    if (!CloseOutput(out)) all = false;
  }
  return all;
}

}  // namespace telvo
