#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "model/model_blocks.h"
#include "model/repeated_entries.h"

namespace telvo {
namespace {

struct Row {
  std::vector<int> list;
  std::vector<std::pair<int, int>> repeats;  // (entry, count) in first-listing order
};

std::vector<std::pair<int, int>> Pairs(const std::vector<RepeatedEntry>& r) {
  std::vector<std::pair<int, int>> out;
  for (const auto& e : r) out.push_back({e.Index, e.Count});
  return out;
}

TEST(RepeatedEntries, GroupFacesAndSourceCellsInTheOrderOfTheirFirstListing) {
  const Row rows[] = {
      {{}, {}},
      {{5, 6, 7}, {}},
      {{5, 6, 5}, {{5, 2}}},
      {{9, 3, 9, 3, 9, 4}, {{9, 3}, {3, 2}}},
      {{2, 2, 2, 2}, {{2, 4}}},
      // Entries far apart are sorted, not counted in a table.
      {{1000000, 7, 1000000, 7, 3}, {{1000000, 2}, {7, 2}}},
      {{INT_MAX, INT_MIN, INT_MIN, 0}, {{INT_MIN, 2}}},
  };
  for (const Row& row : rows) {
    DischargeGroup& g = DischargeGroups[1];
    SurfSource& s = SurfSources[0];
    g.NoSurfaces = static_cast<int>(row.list.size());
    s.NoCells = g.NoSurfaces;
    for (size_t a = 0; a < row.list.size(); ++a) g.Surfaces[a] = s.Cells[a + 1] = row.list[a];
    EXPECT_EQ(Pairs(RepeatedGroupFaces(1)), row.repeats);
    EXPECT_EQ(Pairs(RepeatedSourceCells(0)), row.repeats);
    for (const auto& [entry, count] : row.repeats) {
      EXPECT_EQ(GroupFaceCount(1, entry), count);
      EXPECT_EQ(SourceCellCount(0, entry), count);
    }
  }
  EXPECT_EQ(GroupFaceCount(1, 99), 0);
}

// Every face that a later group lists too, once for each such group, with
// the place of its first listing in each; a face listed twice in one group
// only is no face of two groups, and 0 names none.
TEST(RepeatedEntries, FacesInTwoGroupsWithTheirFirstPlaceInEach) {
  using Found = std::vector<std::vector<int>>;  // {face, first group, first place, group, place}
  struct Row {
    std::vector<std::vector<int>> lists;  // groups 1, 2, 3
    Found found;
  };
  const Row rows[] = {
      {{{5, 6}, {7, 8}, {}}, {}},
      {{{5, 6, 5}, {}, {}}, {}},
      {{{5, 6, 7}, {9, 6}, {}}, {{6, 1, 1, 2, 1}}},
      {{{5, 6, 6}, {6, 6}, {6}}, {{6, 1, 1, 2, 0}, {6, 1, 1, 3, 0}}},
      {{{0, 4}, {0, 3}, {}}, {}},
      {{{4, 3}, {}, {3, 4}}, {{3, 1, 1, 3, 0}, {4, 1, 0, 3, 1}}},
      // Faces far apart are sorted, not counted in a table.
      {{{1000000, 7}, {3, 1000000}, {7, 1000000}},
       {{1000000, 1, 0, 2, 1}, {7, 1, 1, 3, 0}, {1000000, 1, 0, 3, 1}}},
  };
  for (const Row& row : rows) {
    for (int g = 1; g <= 9; ++g) DischargeGroups[g].NoSurfaces = 0;
    for (size_t g = 0; g < row.lists.size(); ++g) {
      DischargeGroup& d = DischargeGroups[g + 1];
      d.NoSurfaces = static_cast<int>(row.lists[g].size());
      for (size_t a = 0; a < row.lists[g].size(); ++a) d.Surfaces[a] = row.lists[g][a];
    }
    Found found;
    for (const FaceInTwoGroups& f : FacesInTwoGroups())
      found.push_back({f.Face, f.FirstGroup, f.FirstPlace, f.Group, f.Place});
    EXPECT_EQ(found, row.found);
  }
  for (int g = 1; g <= 9; ++g) DischargeGroups[g].NoSurfaces = 0;
}

TEST(RepeatedEntries, RecordsAndCountsOutOfTheirTablesGiveNothing) {
  DischargeGroups[2].NoSurfaces = -3;
  SurfSources[1].NoCells = MaxSurfSourceCells + 1;
  EXPECT_TRUE(RepeatedGroupFaces(2).empty());
  EXPECT_TRUE(RepeatedSourceCells(1).empty());
  EXPECT_TRUE(RepeatedGroupFaces(0).empty());
  EXPECT_TRUE(RepeatedGroupFaces(NoDischargeGroupRecords).empty());
  EXPECT_TRUE(RepeatedSourceCells(-1).empty());
  EXPECT_EQ(GroupFaceCount(2, 0), 0);
  EXPECT_EQ(SourceCellCount(1, 0), 0);
  DischargeGroups[2].NoSurfaces = 0;
  SurfSources[1].NoCells = 0;
}

}  // namespace
}  // namespace telvo
