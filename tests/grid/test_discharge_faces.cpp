// The discharge groups on the grid: the remap of the channel's groups after a
// rebuild (serial and in chunks), the rules of the face search, the empty
// group's warning, the marks the build sets before closing dead-end cells,
// the refusals at the tables' capacities, and level groups that keep their
// faces through a rebuild under every cell rule.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "grid/interpolate_boundary.h"
#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"
#include "support/table_parts.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const std::string kWarning3 =
    "Warning: Zero inflow/outflow area for discharge group no. 3\n"
    "Possible problem: levels in discharge struct below bed\n"
    "Top level group 3: 151, top node: 11\n\n";

std::vector<int> FaceList(int g) {
  const DischargeGroup& d = DischargeGroups[g];
  return std::vector<int>(d.Surfaces, d.Surfaces + d.NoSurfaces);
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

int FaceCell(int f) { return Fcell1[f] != 0 ? Fcell1[f] : Fcell2[f]; }

// Group 3 with the given points and levels; its list starts empty.
void SetGroup3(const std::vector<std::pair<double, double>>& points, int inflow = 1, int from = 1, int to = 151,
               double discharge = 1000.0) {
  DischargeGroup& d = DischargeGroups[3];
  d.Inflow = inflow;
  d.LevelFrom = from;
  d.LevelTo = to;
  d.Discharge = discharge;
  d.NoSurfaces = 0;
  d.Area = 0.0;
  d.NoPoints = (int)points.size();
  for (size_t p = 0; p < points.size(); ++p) {
    d.X[p] = points[p].first;
    d.Y[p] = points[p].second;
  }
}

// The 1 m deep, 1 m wide flume of ten one-cell columns along x = 1 .. 11
// ("G 1" asks for at least four lines in j; the flume uses j = 2).
void StartFlume() {
  StartUpToAllocation("G 1 12 4 2 1\nG 3 0.0 1.0\n");
  FixtureBlock b;
  b.iFirst = 2;
  b.iLast = 11;
  b.jFirst = 2;
  b.jLast = 2;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.0, 1.0}; });
}

}  // namespace

TEST(DischargeFaces, ChannelGroupsFollowTheRebuild) {
  // The serial search and the chunked one ("F 206" 4, "F 269" 0, five points
  // in four chunks) give the lists of the file in the same order.
  for (const char* extra : {"", "F 206 4\nF 269 0\n"}) {
    SCOPED_TRACE(extra);
    TempDir d;
    const std::string log = ExpectCleanChild(d.path, [extra] {
      CHILD_EXPECT(LoadChannel(extra));
      const std::vector<int> in = FaceList(1), out = FaceList(2);
      CHILD_EXPECT(in.size() == 50 && out.size() == 50);
      DischargeGroups[1].NoSurfaces = DischargeGroups[2].NoSurfaces = 0;
      for (int c = 0; c < MaxCeller; ++c) CdischargeGroup[c] = 0;
      CHILD_EXPECT(Unstructure() == 1);
      metric();
      InterpolateVariables();
      CHILD_EXPECT(FaceList(1) == in && FaceList(2) == out);
      for (int g : {1, 2}) {
        CHILD_EXPECT_NEAR(DischargeGroups[g].Area, 10.0, 1e-12);
        for (int f : FaceList(g)) CHILD_EXPECT(Fwall[f] == 0);
        // Per point the column top down: ten faces from the top cell to the bed.
        const std::vector<int> list = FaceList(g);
        for (size_t p = 0; p < 50; p += 10) {
          CHILD_EXPECT(Ccellt[FaceCell(list[p])] == 0);
          CHILD_EXPECT(Ccellb[FaceCell(list[p + 9])] == 0);
        }
      }
      int marked = 0;
      for (int c = 1; c <= NoCells; ++c) {
        const int want = Cxcenter[c] < 2.0 ? 1 : Cxcenter[c] > 98.0 ? -2 : 0;
        if (CdischargeGroup[c] != want) ChildFail(__FILE__, __LINE__, "mark of cell " + std::to_string(c));
        marked += want != 0;
      }
      CHILD_EXPECT(marked == 100);
      CHILD_EXPECT(GridRebuiltFlag == 0);
    });
    EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
  }
}

TEST(DischargeFaces, SearchRules) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel());
    const std::vector<int> west = FaceList(1);
    const std::vector<int> firstColumn(west.begin(), west.begin() + 10);
    struct Case {
      const char* name;
      std::vector<std::pair<double, double>> points;
      int from, to;
      std::vector<int> faces;
      double area;
    };
    std::vector<int> twice = firstColumn;
    twice.insert(twice.end(), firstColumn.begin(), firstColumn.end());
    std::vector<int> bottom4;
    for (size_t p = 0; p < 50; p += 10) bottom4.insert(bottom4.end(), west.begin() + p + 6, west.begin() + p + 10);
    const std::vector<std::pair<double, double>> westPoints = {{0, 1}, {0, 3}, {0, 5}, {0, 7}, {0, 9}};
    const Case cases[] = {
        // Within about 3.2 mm of a side centre (squared distance below 1e-5).
        {"near", {{0.0, 1.003}}, 1, 151, firstColumn, 2.0},
        {"too far", {{0.0, 1.0032}}, 1, 151, {}, 0.0},
        // A side between two cells is never chosen.
        {"inner side", {{2.0, 1.0}}, 1, 151, {}, 0.0},
        // Levels are counted down from the surface: 11 is the top cell.
        {"levels 2 to 5", westPoints, 2, 5, bottom4, 4.0},
        {"point twice", {{0, 1}, {0, 1}}, 1, 151, twice, 4.0},
    };
    for (const Case& c : cases) {
      SetGroup3(c.points, 1, c.from, c.to);
      InterpolateBoundary();
      if (FaceList(3) != c.faces) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": faces");
      if (std::fabs(DischargeGroups[3].Area - c.area) > 1e-12) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": area");
    }

    // An inactive group keeps its list and marks nothing.
    SetGroup3({{0, 1}}, 1, 1, 151, 0.0);
    DischargeGroups[3].NoSurfaces = 3;
    for (int n = 0; n < 3; ++n) DischargeGroups[3].Surfaces[n] = 17 + n;
    DischargeGroups[3].Area = 0.5;
    DischargeGroups[1].Discharge = 0.0;
    InterpolateBoundary();
    CHILD_EXPECT(FaceList(3) == std::vector<int>({17, 18, 19}) && DischargeGroups[3].Area == 0.5);
    CHILD_EXPECT(FaceList(1) == west);
    int marked = 0;
    for (int c = 1; c <= NoCells; ++c) marked += CdischargeGroup[c] != 0;
    CHILD_EXPECT(marked == 50);
  });
}

TEST(DischargeFaces, EmptyGroupIsLoggedTwice) {
  struct Case {
    const char* name;
    double x, y;
    int from;
  };
  // An inner point, and a level range above the top level.
  const Case cases[] = {{"inner point", 50.0, 5.0, 1}, {"from 12", 0.0, 1.0, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const std::string log = ExpectCleanChild(d.path, [c] {
      CHILD_EXPECT(LoadChannel());
      SetGroup3({{c.x, c.y}}, 0, c.from);
      DischargeGroups[3].Area = 7.0;
      InterpolateBoundary();
      CHILD_EXPECT(DischargeGroups[3].NoSurfaces == 0 && DischargeGroups[3].Area == 0.0);
    });
    EXPECT_EQ(Occurrences(log, kWarning3), 2) << log;
  }
}

TEST(DischargeFaces, FreshMarksKeepTheFlumeOpen) {
  TempDir d;
  const std::string log = ExpectCleanChild(d.path, [] {
    StartFlume();
    for (int g : {1, 2}) {
      DischargeGroup& r = DischargeGroups[g];
      r.Inflow = g == 1 ? 1 : 0;
      r.Discharge = 100.0;
      r.NoPoints = 1;
      r.X[0] = g == 1 ? 1.0 : 11.0;
      r.Y[0] = 1.5;
    }
    // Marks of an earlier grid must not count.
    CdischargeGroup[5] = 4;
    CHILD_EXPECT(Unstructure() == 1 && NoCells == 10);
    for (int c = 1; c <= 10; ++c) CHILD_EXPECT(Cclosed[c] == 0);
    CHILD_EXPECT(CdischargeGroup[1] == 1 && CdischargeGroup[10] == -2 && CdischargeGroup[5] == 0);
    CHILD_EXPECT(DischargeGroups[1].NoSurfaces == 0 && DischargeGroups[1].Area == 0.0);
    CHILD_EXPECT(DischargeGroups[2].NoSurfaces == 0 && DischargeGroups[2].NoPoints == 1);
    CHILD_EXPECT(GridRebuiltFlag == 1);

    // Without groups the dead-end chain closes.
    DischargeGroups[1].Discharge = DischargeGroups[2].Discharge = 0.0;
    CHILD_EXPECT(Unstructure() == 1);
    for (int c = 1; c <= 10; ++c) CHILD_EXPECT(Cclosed[c] == 1 && CdischargeGroup[c] == 0);
  });
  EXPECT_EQ(log.find("Warning"), std::string::npos) << log;
}

TEST(DischargeFaces, TablesAreNeverOverrun) {
  struct Case {
    const char* name;
    std::function<void()> body;
    std::string tail;
  };
  const Case cases[] = {
      {"points, at the mapping",
       [] {
         LoadChannel();
         DischargeGroups[1].NoPoints = MaxGroupPoints + 1;
         InterpolateBoundary();
       },
       "Error: Too many points for discharge group no. 1, at most 5000\n"},
      {"points, at the build",
       [] {
         LoadChannel();
         DischargeGroups[1].NoPoints = MaxGroupPoints + 1;
         Unstructure();
       },
       "Error: Too many points for discharge group no. 1, at most 5000\n"},
      {"faces: 5000 x 299 of one column",
       [] {
         std::string levels = "G 3";
         for (int k = 0; k < 300; ++k) levels += ' ' + std::to_string(k);
         StartUpToAllocation("G 1 4 4 300 1\n" + levels + "\n");
         FixtureBlock b;
         b.iFirst = b.iLast = b.jFirst = b.jLast = 2;
         FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.0, 299.0}; });
         DischargeGroup& g = DischargeGroups[1];
         g.Discharge = 100.0;
         g.LevelTo = 1000;
         g.NoPoints = MaxGroupPoints;
         // The centre of the column's west side.
         for (int p = 0; p < MaxGroupPoints; ++p) g.X[p] = 1.0, g.Y[p] = 1.5;
         if (Unstructure() != 1 || NoCells != 299) return;
         metric();
         InterpolateBoundary();
       },
       "Error: Too many faces for discharge group no. 1, at most 1000000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir d;
    const ChildResult r = RunInChild(d.path, c.body);
    EXPECT_EQ(r.status, 254);
    EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), c.tail)) << ReadFile(d.file("boogie"));
  }
}

namespace {

// A flume 10 m long and 2 m wide in 10 x 2 columns with 8 layers, 1 m of
// water over a level bed at 0 (grid point (i, j) at x = i - 1, y = j - 1).
// After the change a scour hole 0.5 m deep lies under x = 4 .. 6 m (the
// largest depth grows) and the bed under the inflow end has risen by 0.3 m.
void FillLevelFlume(bool changed) {
  FixtureBlock b;
  b.iFirst = 2;
  b.iLast = 11;
  b.jFirst = 2;
  b.jLast = 3;
  FillFixtureBlock(b, [changed](int i, int j) {
    double bed = 0.0;
    if (changed && i >= 5 && i <= 7) bed = -0.5;
    if (changed && i <= 2) bed = 0.3;
    return FixturePoint{(double)(i - 1), (double)(j - 1), bed, 1.0};
  });
}

// Groups 1 to 8 bring 10 kg/s each through one level of the inflow end
// (group g through level g + 1, from the bed up), group 9 takes all 80 kg/s
// out through every level of the outflow end; each names the two columns'
// side centres.
void SetLevelGroups() {
  for (int g = 1; g <= 9; ++g) {
    DischargeGroup& d = DischargeGroups[g];
    d.Inflow = g < 9 ? 1 : 0;
    d.LevelFrom = g < 9 ? g + 1 : 1;
    d.LevelTo = g < 9 ? g + 1 : 151;
    d.Discharge = g < 9 ? 10.0 : 80.0;
    d.NoSurfaces = 0;
    d.NoPoints = 2;
    for (int p = 0; p < 2; ++p) {
      d.X[p] = g < 9 ? 0.0 : 10.0;
      d.Y[p] = 0.5 + p;
    }
  }
}

// Letter Y: the build, then the groups on its faces.
bool BuildAndMapGroups() {
  if (Unstructure() != 1) return false;
  metric();
  InterpolateBoundary();
  return true;
}

}  // namespace

// No group loses its faces, nor so its discharge, when the cell list is
// rebuilt for a changed bed, whatever the cell rule: a column that ends above
// a group's levels (fewer cells over a raised bed, or a depth-adaptive rule's
// fewer cells once the hole is the largest depth) gives the group its bottom
// cell.  Each group keeps a face in each of its two columns, and the inflow
// groups' faces lie at the inflow end.
class LevelGroupsKeepTheirFacesThroughARebuild : public testing::TestWithParam<int> {};
TEST_P(LevelGroupsKeepTheirFacesThroughARebuild, Part) {
  size_t row = 0;
  for (int rule : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 37}) {
    if (!InPart(row++, GetParam(), 3)) continue;
    SCOPED_TRACE("F 64 " + std::to_string(rule));
    TempDir d;
    ExpectCleanChild(d.path, [rule] {
      StartUpToAllocation("G 1 12 4 9 1\nG 3 0.0 0.125 0.25 0.375 0.5 0.625 0.75 0.875 1.0\nF 1 Q\nF 64 " +
                          std::to_string(rule) + "\n");
      SetLevelGroups();
      for (bool changed : {false, true}) {
        FillLevelFlume(changed);
        CHILD_EXPECT(BuildAndMapGroups());
        double in = 0.0;
        for (int g = 1; g <= 9; ++g) {
          const DischargeGroup& r = DischargeGroups[g];
          std::set<int> columns;
          for (int n = 0; n < r.NoSurfaces; ++n) {
            const int c = Fcell1[r.Surfaces[n]] != 0 ? Fcell1[r.Surfaces[n]] : Fcell2[r.Surfaces[n]];
            if (g < 9 && !(Cxcenter[c] < 1.0)) ChildFail(__FILE__, __LINE__, "a face away from the inflow end");
            columns.insert((int)std::floor(Cycenter[c]));
          }
          if (columns.size() != 2 || !(r.Area > 0.0))
            ChildFail(__FILE__, __LINE__,
                      (changed ? "rebuilt, group " : "built, group ") + std::to_string(g) + ": " +
                          std::to_string(r.NoSurfaces) + " faces");
          if (g < 9 && r.Area > 0.0) in += r.Discharge;
        }
        CHILD_EXPECT(in == DischargeGroups[9].Discharge);
      }
    });
  }
}
INSTANTIATE_TEST_SUITE_P(DischargeFaces, LevelGroupsKeepTheirFacesThroughARebuild, testing::Range(0, 3));
