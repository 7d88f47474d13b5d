// The grid update after a level change: on an unchanged surface it gives
// the cell list and the fields back; its variants; a failed rebuild stops
// before the geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/water_solve.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "surface/rebuild_after_level_change.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Cells count from 1, so element 0 is skipped and cell c lands at index c - 1 of the copy.
std::vector<double> Snapshot(const Array1<double>& a) { return std::vector<double>(a.data() + 1, a.data() + NoCells + 1); }

// Undoes the shift of Snapshot: a[0] is compared with b[1], cell 1. The length comes from the
// copy, so b must still hold at least that many cells.
double MaxDifference(const std::vector<double>& a, const Array1<double>& b) {
  double d = 0.0;
  for (size_t c = 0; c < a.size(); ++c) d = std::max(d, std::fabs(a[c] - b[c + 1]));
  return d;
}

constexpr LevelChangeRebuild Plain = {RebuildWhen::Always,     KeepOldFields::CellRange, true, RebuildLevels::Multigrid,
                                      CinvApAfter::Carried, nullptr,                  nullptr};

}  // namespace

TEST(RebuildAfterLevelChange, AnUnchangedSurfaceKeepsTheFields) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 64 2\nF 87 0.0\nG 6 1500 0 0 1.0 0.01\nF 91 51 4\nK 1 30 100000\n"));
    WaterSolve();
    // Pointers, so the later comparison reads the arrays as the rebuilds left them; names must
    // keep the same order, as both are indexed by n.
    const Array1<double>* fields[] = {&Cvelx, &Cvely, &Cvelz, &Pres, &Ckinen, &Cepsilon, &Volume, &Czcenter, &Croughness, &Cgamma, &CinvAp};
    const char* names[] = {"U", "V", "W", "P", "k", "eps", "Volume", "Czcenter", "Croughness", "Cgamma", "CinvAp"};
    std::vector<std::vector<double>> before;
    for (auto* f : fields) before.push_back(Snapshot(*f));
    const std::vector<double> flux(Fflux.data() + 1, Fflux.data() + NoSurfaces + 1);
    const int cells = NoCells, faces = NoSurfaces;
    // Cleared so that the 1 expected below must come from the rebuilds.
    GridChanged = 0;
    // Twice: the first rebuild also makes the column maps.
    CHILD_EXPECT(RebuildAfterLevelChange(Plain) == RebuildResult::Rebuilt);
    CHILD_EXPECT(RebuildAfterLevelChange(Plain) == RebuildResult::Rebuilt);
    // Equal counts come first, since the comparison below pairs old and new values by cell number
    // alone.
    CHILD_EXPECT(GridChanged == 1 && NoCells == cells && NoSurfaces == faces);
    for (size_t n = 0; n < before.size(); ++n) {
      const double d = MaxDifference(before[n], *fields[n]);
      // The limit is absolute and shared by all the fields; std::to_string prints six decimals, so
      // a change of 1e-9 fails yet shows as 0.000000.
      if (d > 1e-12) ChildFail(__FILE__, __LINE__, std::string(names[n]) + " changed by " + std::to_string(d));
    }
  });
}
