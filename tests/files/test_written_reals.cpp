// Every real of the grid files reads back as the double the grid held when
// they were written: `unstruc` (and the numbered copies of a sediment run),
// `koordina.t` copied to `koordina`, `koomin.bed` copied to `koomin`, and the
// block copies nothing reads.  Six decimals, which the files held before,
// kept the values that six decimals hold (the other grid-file tests check
// those lines as they always were) and lost the digits after the sixth of
// every other: a grid point dragged with the mouse, a discharge typed in
// m3/s and kept in l/s, a source of 2.123456789 kg/s.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/small_grid.h"
#include "files/unstruc.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const SmallGrid kGrid;

// The grid points that koordina.t and koomin.bed hold.
template <class Each>
void ForKoordinaPoints(Each each) {
  for (int i = 1; i <= kGrid.ni - 1; ++i)
    for (int j = 1; j <= kGrid.nj - 1; ++j) each(i, j);
}

// One kind of real the grid files hold: `give` puts values into it that six
// decimals do not hold, `held` lists what the state holds of it, and
// `written` (when not `held`) what the files were written from.
struct WrittenKind {
  const char* what;
  std::function<void()> give;
  std::function<std::vector<double>()> held;
  std::function<std::vector<double>()> written = nullptr;
};

// What koomin.bed is written from: the beds.
std::vector<double> Beds() {
  std::vector<double> v;
  ForKoordinaPoints([&v](int i, int j) { v.push_back(GridZ[i][j][1]); });
  return v;
}

const WrittenKind kKinds[] = {
    {"unstruc: the points of the cells",
     [] {
       for (int p = 1; p <= NoPoints; ++p) {
         Pointx[p] += 0.49 / 3.0;
         Pointy[p] += 1.0 / 7.0;
         Pointz[p] += 1e-7 / 3.0;
       }
     },
     [] {
       std::vector<double> v;
       for (int p = 1; p <= NoPoints; ++p) v.insert(v.end(), {Pointx[p], Pointy[p], Pointz[p]});
       return v;
     }},
    {"unstruc: a block's depth and level",
     [] {
       Blocks[1].BlockDepth = 1.25 + 1.0 / 3.0;
       Blocks[1].BlockLevel = -0.75 - 1e-9;
     },
     [] { return std::vector<double>{Blocks[1].BlockDepth, Blocks[1].BlockLevel}; }},
    // Typed as 5.0000001234 m3/s, kept as its thousandfold in l/s.
    {"unstruc: a group's discharge (l/s) and concentration",
     [] {
       DischargeGroups[1].Discharge = 5.0000001234 * 1000;
       DischargeGroups[1].Concentration = 0.1 + 0.2;
     },
     [] { return std::vector<double>{DischargeGroups[1].Discharge, DischargeGroups[1].Concentration}; }},
    {"unstruc: a group's polyline",
     [] {
       DischargeGroup& g = DischargeGroups[1];
       for (int q = 0; q < g.NoPoints; ++q) g.X[q] += 1.0 / 3.0, g.Y[q] -= 2e-7;
     },
     [] {
       const DischargeGroup& g = DischargeGroups[1];
       std::vector<double> v;
       for (int q = 0; q < g.NoPoints; ++q) v.insert(v.end(), {g.X[q], g.Y[q]});
       return v;
     }},
    {"unstruc: a surface source's discharge (kg/s)", [] { SurfSources[3].Discharge = 2.123456789; },
     [] { return std::vector<double>{SurfSources[3].Discharge}; }},
    // Their directions the geometry computes anew when the grid is read: the
    // file's are checked as written.
    {"unstruc: the nested elements' fluxes and weights",
     [] {
       for (int e = 1; e <= NoNestEntries; ++e) {
         NestFlux[e] += 1.0 / 3.0;
         for (int q = 0; q < 4; ++q) {
           NestWeights[e][q] += 1e-7 * (q + 1);
           for (int x = 0; x < 3; ++x) NestDir[e][q][x] += 1.0 / 7.0;
         }
       }
     },
     [] {
       std::vector<double> v;
       for (int e = 1; e <= NoNestEntries; ++e) {
         v.push_back(NestFlux[e]);
         for (int q = 0; q < 4; ++q) v.push_back(NestWeights[e][q]);
       }
       return v;
     }},
    // The cells give the grid points when the grid is read; koordina then
    // gives them again, each as it was.
    {"koordina.t copied to koordina: x, y, bed and water level",
     [] {
       ForKoordinaPoints([](int i, int j) {
         GridX[i][j] += 0.49 / 3.0;
         GridY[i][j] -= 1.0 / 7.0;
         GridZ[i][j][1] += 0.01 / 3.0;
         GridZ[i][j][NoGridLinesK] += 1e-7 / 3.0;
       });
     },
     [] {
       std::vector<double> v;
       ForKoordinaPoints([&v](int i, int j) {
         v.insert(v.end(), {GridX[i][j], GridY[i][j], GridZ[i][j][1], GridZ[i][j][NoGridLinesK]});
       });
       return v;
     }},
    // koomin.bed holds the bed: copied to koomin, the non-erodible level is
    // the bed itself, neither above it (which the reading lowers, with two
    // lines in boogie) nor below.
    {"koomin.bed copied to koomin: the non-erodible level", [] {},
     [] {
       std::vector<double> v;
       ForKoordinaPoints([&v](int i, int j) { v.push_back(GridPointValues[3][i][j]); });
       return v;
     },
     Beds},
};

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  if (a.size() != b.size()) return false;
  for (size_t n = 0; n < a.size(); ++n)
    if (std::bit_cast<std::uint64_t>(a[n]) != std::bit_cast<std::uint64_t>(b[n])) return false;
  return true;
}

// The numbers of each line after its first two ("i j x y z" of a grid-point
// file, "donor weight d1 d2 d3" of a nested element), in order.
std::vector<double> RealsOf(const std::string& text) {
  std::vector<double> v;
  for (const std::string& line : Lines(text)) {
    const char* at = line.c_str();
    char* end = nullptr;
    for (int n = 0; *at; ++n, at = end) {
      const double x = std::strtod(at, &end);
      if (end == at) break;
      if (n >= 2) v.push_back(x);
    }
  }
  return v;
}

// Block 1's grid points with x, y, bed (and water level) as the state holds
// them; kookant only the points of the block's edge.
std::vector<double> BlockOnePoints(bool edgeOnly, bool water) {
  const BlockRecord& r = Blocks[1];
  std::vector<double> v;
  for (int i = r.IFirst - 1; i <= r.ILast; ++i)
    for (int j = r.JFirst - 1; j <= r.JLast; ++j) {
      if (edgeOnly && i != r.IFirst - 1 && i != r.ILast && j != r.JFirst - 1 && j != r.JLast) continue;
      v.insert(v.end(), {GridX[i][j], GridY[i][j], GridZ[i][j][1]});
      if (water) v.push_back(GridZ[i][j][NoGridLinesK]);
    }
  return v;
}

// The directions of the nested elements as the state holds them, and as the
// grid file's last lines give them (after the donor and its weight).
std::vector<double> NestDirections() {
  std::vector<double> v;
  for (int e = 1; e <= NoNestEntries; ++e)
    for (int q = 0; q < 4; ++q) v.insert(v.end(), {NestDir[e][q][0], NestDir[e][q][1], NestDir[e][q][2]});
  return v;
}
std::vector<double> NestDirectionsOf(const std::string& file) {
  const int first = LineCount(file) - 5 * NoNestEntries + 1;
  std::string donorLines;
  for (int e = 0; e < NoNestEntries; ++e)
    for (int q = 0; q < 4; ++q) donorLines += LineOf(file, first + 5 * e + 1 + q) + "\n";
  return RealsOf(donorLines);
}

// The lines of a grid file's points (after its header).
std::string PointLines(const std::string& file) {
  const std::string lines = FirstLines(file, NoPoints + 1);
  return lines.substr(std::min(lines.size(), lines.find('\n') + 1));
}

}  // namespace

TEST(WrittenReals, EveryRealOfTheGridFilesReadsBackAsWritten) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartEngineForGrid(kGrid);
    BuildSmallCellList(kGrid);
    AddCompanions();
    metric();
    for (const WrittenKind& k : kKinds) k.give();
    std::vector<std::vector<double>> written;
    for (const WrittenKind& k : kKinds) written.push_back(k.written ? k.written() : k.held());
    CHILD_EXPECT(WriteUnstrucFile() == 1);
    // The copies nothing reads hold the grid's values too.
    if (!SameBits(RealsOf(ReadFile("koordina.si1")), BlockOnePoints(false, false)))
      ChildFail(__FILE__, __LINE__, "koordina.si1 holds other values than the grid");
    if (!SameBits(RealsOf(ReadFile("kookant")), BlockOnePoints(true, true)))
      ChildFail(__FILE__, __LINE__, "kookant holds other values than the grid");
    if (!SameBits(NestDirectionsOf(ReadFile("unstruc")), NestDirections()))
      ChildFail(__FILE__, __LINE__, "unstruc holds other directions of the nested elements than the grid");
    // A sediment run's numbered copy holds the points as the grid file does.
    OutputInterval[1] = 0;
    WriteUnstrucSeries();
    CHILD_EXPECT(PointLines(ReadFile("unstruc.0")) == PointLines(ReadFile("unstruc")));

    std::filesystem::copy_file("koordina.t", "koordina");
    std::filesystem::copy_file("koomin.bed", "koomin");
    GridX.zero();
    GridY.zero();
    GridZ.zero();
    GridPointValues.zero();
    ClearGridFileState();
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    for (size_t n = 0; n < std::size(kKinds); ++n)
      if (!SameBits(kKinds[n].held(), written[n]))
        ChildFail(__FILE__, __LINE__, std::string(kKinds[n].what) + ": read back as other values");
    CHILD_EXPECT(ReadFile("boogie").find("koomin levels above") == std::string::npos);
  });
}

// koordina.si2 holds block 2's points (j counted from the end of block 1)
// as the grid holds them.
TEST(WrittenReals, TheSecondBlocksCopyHoldsItsPointsAsTheGridDoes) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartEngineForGrid(kGrid);
    BuildSmallCellList(kGrid);
    NoBlocks = 2;
    Blocks[2] = Blocks[1];
    Blocks[2].JFirst = Blocks[1].JLast + 1;
    Blocks[2].JLast = kGrid.nj;
    std::vector<double> held;
    for (int i = Blocks[2].IFirst - 1; i <= Blocks[2].ILast; ++i)
      for (int j = Blocks[2].JFirst - 1; j <= Blocks[2].JLast; ++j) {
        GridX[i][j] += 1.0 / 3.0;
        GridZ[i][j][1] -= 1e-7 / 3.0;
        held.insert(held.end(), {GridX[i][j], GridY[i][j], GridZ[i][j][1]});
      }
    CHILD_EXPECT(WriteUnstrucFile() == 1);
    CHILD_EXPECT(SameBits(RealsOf(ReadFile("koordina.si2")), held));
  });
}

// Values that six decimals hold, such as those read from a file of six
// decimals (4.488291 is no binary fraction), are written with six decimals
// as they always were: an engine that reads such a `koordina` writes it back
// as koordina.t byte for byte.
TEST(WrittenReals, ValuesOfSixDecimalsAreWrittenAsBefore) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    StartEngineForGrid(kGrid);
    BuildSmallCellList(kGrid);
    const auto sixDecimals = [](double v) {
      char text[64];
      std::snprintf(text, sizeof text, "%lf", v);
      return std::strtod(text, nullptr);
    };
    std::string before;
    ForKoordinaPoints([&](int i, int j) {
      GridX[i][j] = sixDecimals(4.488291 * i + 1.0 / 3.0);
      GridY[i][j] = sixDecimals(-0.1 * j - 1e-7);
      GridZ[i][j][1] = sixDecimals(0.1 + 0.2 * i);
      GridZ[i][j][NoGridLinesK] = sixDecimals(1234567.0 / 7.0);
      char line[200];
      std::snprintf(line, sizeof line, "%d %d %lf %lf %lf %lf\n", i, j, GridX[i][j], GridY[i][j], GridZ[i][j][1],
                    GridZ[i][j][NoGridLinesK]);
      before += line;
    });
    CHILD_EXPECT(WriteUnstrucFile() == 1);
    CHILD_EXPECT(ReadFile("koordina.t") == before);
  });
}
