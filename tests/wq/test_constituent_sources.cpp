// The loads of ConstituentSources on the three-cell column (wq_column.h):
// the surface releases and the inflow of discharge group 1 through the
// column's three west faces (0.2 m2 each, Area 0.6 m2), 80 kg/s of water,
// so that every cell takes 80 / 3 kg/s into `Cap`.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/allocation_count.h"
#include "support/child.h"
#include "wq/constituent_sources.h"
#include "wq_column.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr double Share = 80.0 / 3.0;

void WestInflowGroup(int component, double concentration) {
  DischargeGroup& g = DischargeGroups[1];
  g.Inflow = 1;
  g.Component = component;
  g.Concentration = concentration;
  g.Discharge = 80.0;
  g.NoSurfaces = 3;
  g.Area = 0.0;
  for (int c = 1; c <= 3; ++c) {
    g.Surfaces[c - 1] = Csurfw[c];
    g.Area += Fareas[Csurfw[c]];
  }
}

// Without `timei` rows the "M" value is a constant.
void MDataSet(int sequence, double value) {
  MIndex[1][0] = sequence;
  MValue[1][0] = value;
  NoM = sequence + 1;
}

void Release(double discharge, std::initializer_list<int> cells) {
  SurfSource& r = SurfSources[0];
  r.Component = 0;
  r.Discharge = discharge;
  r.NoCells = 0;
  for (int c : cells) r.Cells[++r.NoCells] = c;
}

struct LoadCase {
  const char* name;
  std::function<void()> setup;
  double cap, source;             // gained by every cell
  std::array<double, 3> release;  // gained by `Csource` of the bed, middle and top cell besides
};

}  // namespace

TEST(ConstituentSources, LoadsAndReleases) {
  const std::vector<LoadCase> cases = {
      {"the group's own concentration", [] { WestInflowGroup(0, 3.0); }, Share, 3.0 * Share, {0, 0, 0}},
      {"a group of another constituent", [] { WestInflowGroup(1, 3.0); }, 0, 0, {0, 0, 0}},
      // The "M" value replaces the group's concentration: its water enters once.
      {"an M data set", [] { WestInflowGroup(0, 3.0), MDataSet(0, 5.0), NoTimeiRows = 0; }, Share, 5.0 * Share,
       {0, 0, 0}},
      {"an M data set of a group of another constituent",
       [] { WestInflowGroup(1, 3.0), MDataSet(0, 5.0), NoTimeiRows = 0; }, Share, 5.0 * Share, {0, 0, 0}},
      {"an M data set from the timei rows",
       [] {
         WestInflowGroup(0, 3.0);
         MDataSet(2, 5.0);
         TimeiSedGroups[0][2] = 7.0;
       },
       Share, 7.0 * Share, {0, 0, 0}},
      // The rows hold the first 20 data sets.
      {"a 21st M data set keeps its constant",
       [] {
         WestInflowGroup(0, 3.0);
         MDataSet(20, 5.0);
         TimeiSedGroups[0][19] = 7.0;
       },
       Share, 5.0 * Share, {0, 0, 0}},
      {"a group made an outflow group",
       [] {
         WestInflowGroup(0, 3.0);
         MDataSet(0, 5.0);
         DischargeGroups[1].Discharge = -80.0;
       },
       0, 0, {0, 0, 0}},
      // 8 kg released over two cells of 4 m2 top faces in a step of 100 s.
      {"a release in the first step", [] { stime = TimeStep; Release(8.0, {MiddleCell, TopCell}); }, 0, 0,
       {0, 0.04, 0.04}},
      {"no release after the first step", [] { stime = 2 * TimeStep; Release(8.0, {MiddleCell, TopCell}); }, 0, 0,
       {0, 0, 0}},
      {"no release in a steady run",
       [] {
         TimeStep = 0.0;
         Release(8.0, {MiddleCell, TopCell});
       },
       0, 0, {0, 0, 0}},
      {"a release of another constituent",
       [] {
         stime = TimeStep;
         Release(8.0, {TopCell});
         SurfSources[0].Component = 1;
       },
       0, 0, {0, 0, 0}},
  };
  ExpectCleanChild([&cases] {
    BuildWqColumn();
    for (const LoadCase& k : cases) {
      ResetWqColumn();
      TimeStep = 100.0;
      DischargeGroups[1] = DischargeGroup{};
      SurfSources[0] = SurfSource{};
      NoM = 0;
      NoTimeiRows = 1;
      MIndex[1][0] = -1;
      TimeiSedGroups[0][2] = TimeiSedGroups[0][19] = 0.0;
      k.setup();
      ConstituentSources();
      for (int c = 1; c <= 3; ++c) {
        const std::string where = std::string(k.name) + ", cell " + std::to_string(c);
        ExpectClose(where + " Cap", Cap[c], 1.0 + k.cap);
        ExpectClose(where + " Csource", Csource[c], k.source + k.release[c - 1]);
      }
    }
  });
}

TEST(ConstituentSources, SecondCallAllocatesNothing) {
  ExpectCleanChild([] {
    BuildWqColumn();
    WestInflowGroup(0, 3.0);
    NoQ = 0;
    for (int code : {1, 1001, 2001, 2030, 1060, 123, 1102, 122, 11, 2149, 6100, 152, 81, 51})
      QRecords[NoQ++] = Record(code, {1, 0, 1, 2}, {0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9});
    ExpectSecondCallAllocatesNothing("ConstituentSources", [] { ConstituentSources(); });
  });
}
