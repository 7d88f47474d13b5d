#include "discret/corner_flux_smoothing.h"

#include <algorithm>

#include "model/model.h"

namespace telvo {

namespace {

enum class Cell { Own, East, West, North, South };
enum class Side { N, E, S, W };

// One face of a rule's group: whose face it is, its weight in the mean and
// whether it moves towards +m or -m.
struct Member {
  Cell cell;
  Side side;
  double weight;
  double mark;
};

struct Rule {
  int code;
  double factor;
  int count;
  Member m[4];
};

constexpr double kThird = 0.3333;  // as given, not 1/3

// Pass 1: the corner cells.
constexpr Rule kCornerRules[] = {
    {1, 0.5, 2, {{Cell::Own, Side::N, +1, +1}, {Cell::Own, Side::E, -1, -1}}},
    {2, 0.5, 2, {{Cell::Own, Side::N, +1, +1}, {Cell::Own, Side::W, +1, +1}}},
    {3, 0.5, 2, {{Cell::Own, Side::S, +1, +1}, {Cell::Own, Side::W, -1, -1}}},
    {4, 0.5, 2, {{Cell::Own, Side::S, +1, +1}, {Cell::Own, Side::E, +1, +1}}},
};

// Pass 2: the edge cells, whose groups reach into the neighbours.
constexpr Rule kEdgeRules[] = {
    {5, kThird, 3, {{Cell::Own, Side::N, +1, +1}, {Cell::Own, Side::E, -1, -1}, {Cell::East, Side::N, -1, -1}}},
    {7, kThird, 3, {{Cell::Own, Side::W, +1, +1}, {Cell::Own, Side::N, +1, +1}, {Cell::North, Side::W, -1, -1}}},
    {9, kThird, 3, {{Cell::Own, Side::S, +1, +1}, {Cell::Own, Side::W, -1, -1}, {Cell::West, Side::S, -1, -1}}},
    {11, kThird, 3, {{Cell::Own, Side::E, +1, +1}, {Cell::Own, Side::S, +1, +1}, {Cell::South, Side::E, -1, -1}}},
    {13, 0.5, 4,
     {{Cell::North, Side::E, +1, +1}, {Cell::East, Side::N, -1, -1}, {Cell::Own, Side::N, 0, +1},
      {Cell::Own, Side::E, 0, -1}}},
    {16, 0.5, 4,
     {{Cell::West, Side::N, +1, +1}, {Cell::North, Side::W, +1, +1}, {Cell::Own, Side::N, 0, -1},
      {Cell::Own, Side::W, 0, -1}}},
    {19, 0.5, 4,
     {{Cell::South, Side::W, +1, +1}, {Cell::West, Side::S, -1, -1}, {Cell::Own, Side::S, 0, +1},
      {Cell::Own, Side::W, 0, -1}}},
    {22, 0.5, 4,
     {{Cell::East, Side::S, +1, +1}, {Cell::South, Side::E, +1, +1}, {Cell::Own, Side::E, 0, -1},
      {Cell::Own, Side::S, 0, -1}}},
};

int CellOf(int c, Cell which) {
  switch (which) {
    case Cell::Own: return c;
    case Cell::East: return Ccelle[c];
    case Cell::West: return Ccellw[c];
    case Cell::North: return Ccelln[c];
    case Cell::South: return Ccells[c];
  }
  return 0;
}

int FaceOf(int c, Side side) {
  if (c < 1) return 0;
  switch (side) {
    case Side::N: return Csurfn[c];
    case Side::E: return Csurfe[c];
    case Side::S: return Csurfs[c];
    case Side::W: return Csurfw[c];
  }
  return 0;
}

// Every flux of the group is read before any is rewritten.  A missing face
// (a missing neighbour, or a side without a face) reads no flux and is not
// written.
void Relax(const Rule& rule, int c, double r) {
  int face[4];
  double flux[4];
  double sum = 0.0;
  for (int i = 0; i < rule.count; ++i) {
    face[i] = FaceOf(CellOf(c, rule.m[i].cell), rule.m[i].side);
    flux[i] = face[i] >= 1 ? Fflux[face[i]] : 0.0;
    sum += rule.m[i].weight * flux[i];
  }
  const double m = rule.factor * sum;
  for (int i = 0; i < rule.count; ++i)
    if (face[i] >= 1) Fflux[face[i]] = (1.0 - r) * flux[i] + rule.m[i].mark * r * m;
}

template <size_t N>
void Pass(const Rule (&rules)[N], int first, int last, double r) {
  for (int c = first; c <= last; ++c) {
    const int code = Ctrekant[c];
    for (const Rule& rule : rules)
      if (rule.code == code) Relax(rule, c, r);
  }
}

}  // namespace

void SmoothCornerFluxes(int first, int last) {
  Ctrekant[0] = 0;
  first = std::max(first, 1);
  last = std::min<long long>(last, Ctrekant.size() - 1);
  const double r = CornerRelaxation;
  Pass(kCornerRules, first, last, r);
  if (CornerMode > 8 && SolverVariant < 20) Pass(kEdgeRules, first, last, r);
}

}  // namespace telvo
