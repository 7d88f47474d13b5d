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
