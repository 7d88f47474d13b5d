#include "gui/plots/section_tracer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gui/draw/traced_line.h"
#include "gui/plots/column_walk.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr int kMaxPoints = 999;
constexpr int kMaxSteps = 1000;

// Where a line is: quad (P, K), triangle e (0 lower left, 1 upper right),
// entered through side s (1, 2 or 3).
struct TriangleAt {
  int P = 0, K = 0, e = 0, s = 0;
};

// A section point: its value and its window position before truncation.
struct Corner {
  double v = 0, x = 0, y = 0;
};

class Tracer {
 public:
  Tracer(Painter& painter, const Section& section, double v) : p_(painter), s_(section), v_(v) {}

  void Run();

 private:
  double Value(int P, int K) const { return ContourGrid[P][K]; }
  int& Mark(int P, int K, int e) const { return ContourMarks[P][K][e]; }
  bool Free(int P, int K, int e) const { return Mark(P, K, e) == 0; }
  bool InSection(int P, int K) const {
    return P >= 2 && P <= s_.last && K >= s_.LowestRow(P) && K <= s_.HighestRow(P);
  }
  // An edge with an end without a value is never crossed.
  static bool Valued(double a, double b) { return !std::isnan(a) && !std::isnan(b); }
  // A point whose value equals v counts as above it, as in the Map's
  // tracer: a value that equals the points of a whole level is drawn along
  // them, and a triangle has one edge to leave by.  At the least value of
  // the section it counts as below it: a value at a flat minimum is drawn
  // along the flat's edge, as one at a flat maximum is.
  bool AtOrAbove(double a) const { return a > v_ || (a == v_ && v_ > least_); }
  bool Crossed(double a, double b) const { return Valued(a, b) && AtOrAbove(a) != AtOrAbove(b); }
  bool StartCrossed(double a, double b) const { return Crossed(a, b); }
  bool ExitCrossed(const Corner& a, const Corner& b) const { return Crossed(a.v, b.v); }

  int CellOfQuad(int P, int K) const;
  bool Corners(int P, int K, int e, Corner& A, Corner& B, Corner& C) const;
  bool SideEnds(const TriangleAt& t, int side, Corner& X, Corner& Y) const;
  bool SideCrossed(const TriangleAt& t, int side) const;
  Point Crossing(const Corner& X, const Corner& Y) const;
  bool AddCrossing(const TriangleAt& t, int side);

  void ResetMarks();
  double LeastValue() const;
  bool TryStart(int P, int K, int e, int s, TriangleAt& start);
  bool FindStart(TriangleAt& start);
  void Walk(TriangleAt t);
  void Draw() { DrawTracedLine(p_, std::span<const Point>(points_.data(), n_)); }

  Painter& p_;
  const Section& s_;
  double v_;
  double least_ = -std::numeric_limits<double>::infinity();
  std::array<Point, kMaxPoints> points_;
  int n_ = 0;
};

int Tracer::CellOfQuad(int P, int K) const {
  if (!InSection(P, K)) return 0;
  return s_.structured ? CellsDown(s_.top[P], s_.nk - K) : CellsUp(s_.bottom[P], K - 2);
}

// The corners of triangle e of quad (P, K), each with its value and its
// window position from the quad's cell: A the lower right, B the upper left,
// C the lower left (e 0) or the upper right (e 1).
bool Tracer::Corners(int P, int K, int e, Corner& A, Corner& B, Corner& C) const {
  const int c = CellOfQuad(P, K);
  if (c == 0) return false;
  const bool alongI = s_.direction == 0;
  double zA, zB, zC;
  if (!CornerLevel(c, alongI ? 2 : 4, zA) || !CornerLevel(c, 5, zB) ||
      !CornerLevel(c, e == 1 ? (alongI ? 6 : 8) : 1, zC))
    return false;
  const auto height = [this](double z) { return (z - s_.scales.zmin) * s_.scales.vs + s_.scales.offsetY; };
  A = {Value(P, K - 1), (double)s_.x[P], height(zA)};
  B = {Value(P - 1, K), (double)s_.x[P - 1], height(zB)};
  C = e == 1 ? Corner{Value(P, K), (double)s_.x[P], height(zC)} : Corner{Value(P - 1, K - 1), (double)s_.x[P - 1], height(zC)};
  return true;
}

// Side 1 runs from C to A, side 2 from B to C, side 3 from A to B.
bool Tracer::SideEnds(const TriangleAt& t, int side, Corner& X, Corner& Y) const {
  Corner A, B, C;
  if (!Corners(t.P, t.K, t.e, A, B, C)) return false;
  switch (side) {
    case 1: X = C, Y = A; return true;
    case 2: X = B, Y = C; return true;
    default: X = A, Y = B; return true;
  }
}

bool Tracer::SideCrossed(const TriangleAt& t, int side) const {
  Corner X, Y;
  return SideEnds(t, side, X, Y) && ExitCrossed(X, Y);
}

Point Tracer::Crossing(const Corner& X, const Corner& Y) const {
  const double f = std::clamp(std::fabs(v_ - X.v) / (std::fabs(Y.v - X.v) + 1e-30), 0.0, 1.0);
  return {TruncInt(X.x + f * (Y.x - X.x)), TruncInt(X.y + f * (Y.y - X.y))};
}

bool Tracer::AddCrossing(const TriangleAt& t, int side) {
  Corner X, Y;
  if (!SideEnds(t, side, X, Y)) return false;
  if (n_ < kMaxPoints) points_[n_++] = Crossing(X, Y);
  return true;
}

void Tracer::ResetMarks() {
  for (int P = 1; P <= s_.last + 1; ++P)
    for (int K = 1; K <= s_.nk + 1; ++K) Mark(P, K, 0) = Mark(P, K, 1) = 1;
  for (int P = 2; P <= s_.last; ++P)
    for (int K = s_.LowestRow(P); K <= s_.HighestRow(P); ++K) Mark(P, K, 0) = Mark(P, K, 1) = 0;
}

bool Tracer::TryStart(int P, int K, int e, int s, TriangleAt& start) {
  if (!InSection(P, K) || !Free(P, K, e)) return false;
  // The start edge, by its two section points.
  double a, b;
  if (e == 0 && s == 1) a = Value(P - 1, K - 1), b = Value(P, K - 1);       // bottom
  else if (e == 0) a = Value(P - 1, K), b = Value(P - 1, K - 1);           // left
  else if (s == 1) a = Value(P, K - 1), b = Value(P, K);                   // right
  else a = Value(P - 1, K), b = Value(P, K);                               // top
  if (!StartCrossed(a, b)) return false;
  start = {P, K, e, s};
  return true;
}

bool Tracer::FindStart(TriangleAt& t) {
  const int last = s_.last;
  for (int P = 2; P <= last; ++P) {
    const int K = s_.LowestRow(P);
    if (TryStart(P, K, 0, 1, t) || TryStart(P, K, 1, 2, t)) return true;
  }
  for (int K = 2; K <= s_.count[last]; ++K)
    if (TryStart(last, K, 1, 1, t) || TryStart(last, K, 0, 2, t)) return true;
  for (int P = last; P >= 2; --P) {
    const int K = s_.count[P];
    if (TryStart(P, K, 1, 2, t) || TryStart(P, K, 0, 1, t)) return true;
  }
  for (int K = s_.count[2]; K >= 2; --K)
    if (TryStart(2, K, 0, 2, t) || TryStart(2, K, 1, 1, t)) return true;
  const auto quad = [&](int P, int K) {
    return TryStart(P, K, 0, 1, t) || TryStart(P, K, 0, 2, t) || TryStart(P, K, 1, 1, t) || TryStart(P, K, 1, 2, t);
  };
  if (s_.structured) {
    for (int P = 2; P <= last; ++P)
      for (int K = s_.nk; K >= s_.LowestRow(P); --K)
        if (quad(P, K)) return true;
  } else if (last > 3) {
    for (int P = 3; P <= last - 1; ++P)
      if (s_.count[P] > 3)
        for (int K = 3; K <= s_.count[P] - 1; ++K)
          if (quad(P, K)) return true;
  }
  return false;
}

void Tracer::Walk(TriangleAt t) {
  const TriangleAt start = t;
  n_ = 0;
  bool stop = false;
  // The point where the line left the last triangle: a quad outside the
  // section has no cell of its own, so its entry point is that one.
  Point left{};
  bool leftSet = false;
  for (int step = 0;;) {
    if (CellOfQuad(t.P, t.K) != 0) {
      AddCrossing(t, t.s);
    } else {
      stop = true;
      if (leftSet && n_ < kMaxPoints) points_[n_++] = left;
    }
    if (stop) return Draw();
    if (Mark(t.P, t.K, t.e) == 1 && step > 0) stop = true;
    Mark(t.P, t.K, t.e) = 1;
    static constexpr int kExitOrder[4][2] = {{0, 0}, {3, 2}, {1, 3}, {1, 2}};
    int exit = 0;
    for (int side : kExitOrder[t.s])
      if (exit == 0 && SideCrossed(t, side)) exit = side;
    if (exit == 0) return Draw();
    Corner X, Y;
    SideEnds(t, exit, X, Y);
    left = Crossing(X, Y);
    leftSet = true;
    if (exit == 3) {
      t = {t.P, t.K, 1 - t.e, 3};
    } else if (t.e == 0 && exit == 1) {
      t = {t.P, t.K - 1, 1, 2};
    } else if (t.e == 1 && exit == 2) {
      t = {t.P, t.K + 1, 0, 1};
    } else if (t.e == 1) {
      // The right edge: the line ends at the last column or a used triangle.
      if (t.P == s_.last || Mark(t.P + 1, t.K, 0) == 1) {
        AddCrossing(t, exit);
        return Draw();
      }
      t = {t.P + 1, t.K, 0, 2};
    } else {
      if (t.P == 2 || Mark(t.P - 1, t.K, 1) == 1) {
        AddCrossing(t, exit);
        return Draw();
      }
      t = {t.P - 1, t.K, 1, 1};
    }
    if (!InSection(t.P, t.K) || (t.P == start.P && t.K == start.K && t.e == start.e)) stop = true;
    if (n_ >= kMaxPoints || ++step >= kMaxSteps) return Draw();
  }
}

// The least value of the points of the section's quads.
double Tracer::LeastValue() const {
  double least = std::numeric_limits<double>::infinity();
  for (int P = 2; P <= s_.last; ++P)
    for (int K = s_.LowestRow(P); K <= s_.HighestRow(P); ++K)
      for (const double a : {Value(P - 1, K - 1), Value(P, K - 1), Value(P - 1, K), Value(P, K)})
        if (a < least) least = a;
  return least;
}

void Tracer::Run() {
  const long long lines = (long long)s_.last * s_.nk;
  if (lines <= 0) return;
  least_ = LeastValue();
  ResetMarks();
  TriangleAt start;
  for (long long traced = 0; traced < lines && FindStart(start); ++traced) {
    Mark(start.P, start.K, start.e) = 1;
    Walk(start);
  }
}

}  // namespace

void TraceSectionValue(Painter& painter, const Section& section, double v) { Tracer(painter, section, v).Run(); }

}  // namespace telvo
