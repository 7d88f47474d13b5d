#include "grid/interpolate_boundary.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "grid/discharge_search.h"
#include "grid/metric.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/repeated_entries.h"

namespace telvo {

namespace {

// The chunks' matches, one per point, joined in point order afterwards.
SideMatch PointMatch[MaxGroupPoints];

[[noreturn]] void TooManyFaces(int g) {
  FatalStop(-2, "Error: Too many faces for discharge group no. %d, at most %d\n", g, MaxGroupSurfaces);
}

void AppendColumn(int g, SideMatch m) {
  DischargeGroup& d = DischargeGroups[g];
  const int mark = GroupMark(g);
  WalkGroupColumn(d, m, [&](int c, int face) {
    if (d.NoSurfaces >= MaxGroupSurfaces) TooManyFaces(g);
    d.Surfaces[d.NoSurfaces++] = face;
    CdischargeGroup[c] = mark;
  });
}

void SumAreaAndWarn(int g) {
  DischargeGroup& d = DischargeGroups[g];
  double area = 0.0;
  for (int n = 0; n < d.NoSurfaces; ++n) {
    const int f = d.Surfaces[n];
    if (f >= 0 && f < Fareas.size()) area += Fareas[f];
  }
  d.Area = area;
  if (d.NoSurfaces == 0)
    BoogiePrintf(
        "Warning: Zero inflow/outflow area for discharge group no. %d\n"
        "Possible problem: levels in discharge struct below bed\n"
        "Top level group %d: %d, top node: %d\n\n",
        g, g, d.LevelTo, NoGridLinesK);
}

// The run (`RunNumber`) in which each group's mapping was looked at for
// faces it lists twice or shares with another group: once a group in a run,
// since a rebuild maps the same points again and the iterations that rebuild
// allocate nothing.  Each run (each computation of the desktop) tells anew.
int LookedAtInRun[NoDischargeGroupRecords];
const bool LookedAtCleared = [] {
  std::fill(std::begin(LookedAtInRun), std::end(LookedAtInRun), -1);
  return true;
}();

bool FirstLookInRun(int g) {
  if (LookedAtInRun[g] == RunNumber) return false;
  LookedAtInRun[g] = RunNumber;
  return true;
}

// Two points of a group at one column (a point given twice) list that
// column's faces twice, and each listing takes a share of the group's
// discharge.
void TellRepeatedFaces(int g) {
  const std::vector<RepeatedEntry> repeats = RepeatedGroupFaces(g);
  if (repeats.empty()) return;
  char line[300];
  std::snprintf(line, sizeof line,
                "Warning: discharge group %d maps onto %zu faces more than once (face %d %d times): points of it lie "
                "at one column, and each listing takes a share of the group's discharge",
                g, repeats.size(), repeats.front().Index, repeats.front().Count);
  BoogieAndTerminal(line);
}

// Points of two groups at one column side (or a group that keeps the faces
// of its file there) give both groups its faces, and the inflow or outflow
// of both acts on them.  Told for each pair of groups of which one was just
// looked at, naming the group mapped last.
void TellFacesInTwoGroups(const bool (&looked)[NoDischargeGroupRecords],
                          const bool (&mapped)[NoDischargeGroupRecords]) {
  struct Pair {
    int faces = 0, first = 0;
  };
  Pair pairs[NoDischargeGroupRecords][NoDischargeGroupRecords];
  for (const FaceInTwoGroups& f : FacesInTwoGroups()) {
    if (!looked[f.FirstGroup] && !looked[f.Group]) continue;
    Pair& p = pairs[f.FirstGroup][f.Group];
    if (p.faces++ == 0) p.first = f.Face;
  }
  for (int a = 1; a <= 9; ++a)
    for (int b = a + 1; b <= 9; ++b) {
      const Pair& p = pairs[a][b];
      if (p.faces == 0) continue;
      const bool later = mapped[b];
      char line[300];
      std::snprintf(line, sizeof line,
                    "Warning: discharge group %d maps onto %d faces that discharge group %d holds too (face %d among "
                    "them): both groups use them",
                    later ? b : a, p.faces, later ? a : b, p.first);
      BoogieAndTerminal(line);
    }
}

// The search of FindBoundaryFace on candidates already collected.
void FindFaces(int g, int first, int end) {
  const DischargeGroup& d = DischargeGroups[g];
  for (int p = first; p < end; ++p) AppendColumn(g, MatchPoint(d.X[p], d.Y[p]));
  SumAreaAndWarn(g);
}

// The points split into "F 206" chunks, the last taking the remainder; each
// chunk fills its own entries of PointMatch, and the faces are appended in
// point order afterwards, so list, order and area equal the serial search.
void FindFacesInChunks(int g) {
  const DischargeGroup& d = DischargeGroups[g];
  const int P = NoThreads, n = d.NoPoints;
  auto chunk = [&d, P, n](int t) {
    const int size = n / P;
    const int first = (t - 1) * size, end = t == P ? n : t * size;
    for (int p = first; p < end; ++p) PointMatch[p] = MatchPoint(d.X[p], d.Y[p]);
  };
  // A one-thread region would only cost the runtime a team of its own.
  if (P == 1) {
    chunk(1);
  } else {
#pragma omp parallel for schedule(static)
    for (int t = 1; t <= P; ++t) chunk(t);
  }
  for (int p = 0; p < n; ++p) AppendColumn(g, PointMatch[p]);
  SumAreaAndWarn(g);
}

}  // namespace

void FindBoundaryFace(int group, int firstPoint, int endPoint) {
  if (group < 1 || group > 9) return;
  if (endPoint > MaxGroupPoints)
    FatalStop(-2, "Error: Too many points for discharge group no. %d, at most %d\n", group, MaxGroupPoints);
  CollectSearchCandidates();
  FindFaces(group, firstPoint < 0 ? 0 : firstPoint, endPoint);
}

void InterpolateBoundary() {
  for (int c = 1; c <= NoCells; ++c) CdischargeGroup[c] = 0;
  bool collected = false, anyLooked = false;
  bool looked[NoDischargeGroupRecords] = {}, mapped[NoDischargeGroupRecords] = {};
  for (int g = 1; g <= 9; ++g) {
    if (!GroupActive(g)) continue;
    mapped[g] = true;
    RefuseGroupPoints(g);
    if (!collected) {
      CollectSearchCandidates();
      collected = true;
    }
    DischargeGroups[g].NoSurfaces = 0;
    if (NoThreads < 1 || InterpolateBoundaryMode == 1)
      FindFaces(g, 0, DischargeGroups[g].NoPoints);
    else
      FindFacesInChunks(g);
    SumAreaAndWarn(g);
    if (FirstLookInRun(g)) {
      looked[g] = anyLooked = true;
      TellRepeatedFaces(g);
    }
  }
  if (anyLooked) TellFacesInTwoGroups(looked, mapped);
  GridRebuiltFlag = 0;
  // metric ran on the lists of the previous grid.
  BoundaryFaceClasses();
}

}  // namespace telvo
