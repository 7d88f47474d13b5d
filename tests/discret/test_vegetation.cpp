/*
 * Checks that VegetationSource turns the plant records of a `vegdata` file into cell porosities,
 * interpolated in height and time, and into drag terms in `Cap` or `Csource`. Each table row runs
 * in a child process with its own temporary directory, because the model state is global and the
 * file is read once per process. Within a child the order matters: load the channel, have
 * `vegdata` in place, set `Equation` (and `stime` for the time cases), then call VegetationSource
 * and inspect the arrays. Failures travel back in the child's result, and the parent reports them
 * under the row's name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "discret/vegetation.h"
#include "model/model.h"
#include "source_box.h"
#include "support/child.h"
#include "support/table_parts.h"
#include "support/vegetation_case.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Four heights followed by the four values at those heights. The bottom centre at z = 0.05 gives
// 0.4 - 0.1 * 0.05 / 0.5 = 0.39, the top one at 0.95 gives 0.3 - 0.1 * 0.45 / 0.5 = 0.21.
constexpr const char* Profile = "A 10 3 0.0 0.5 1.0 2.0 0.4 0.3 0.2 0.1\n";

// Cell of layer k (1 = bottom, 10 = top) of channel column (i, j):
// centres at 0.05 ... 0.95 m, `Ckdist` 0.05 m, bottom face 4 m2.
int VegetationCell(int i, int j, int k) { return (int)GridZ[i][j][0] + k - 1; }

std::string Number(double v) {
  char s[40];
  // Seventeen significant digits bring a double back bit for bit when read, so a level written
  // from `Czcenter` falls exactly on the cell centre and not just beside it.
  std::snprintf(s, sizeof s, "%.17g", v);
  return s;
}

// Porosity of the cells of column (10, 3), refreshed by one call with "F 115" 3.
TEST(VegetationSource, PorosityInHeight) {
  struct Case {
    const char* name;
    // A function and not a string, since two rows put `Czcenter` values in the text and must not
    // read them before the child has loaded the channel.
    std::string (*vegdata)();  // written once the channel is loaded
    int layer;
    double porosity;
  };
  // Below the lowest level its value is held (0.4 at z = 0.05 under a level at 0.1). The upper end
  // is exclusive: a centre exactly on the highest level already has porosity 0, not that level's
  // 0.1.
  const Case cases[] = {
      {"between levels, bottom cell", [] { return std::string(Profile); }, 1, 0.39},
      {"between levels, top cell", [] { return std::string(Profile); }, 10, 0.21},
      {"below the lowest level", [] { return std::string("A 10 3 0.1 0.5 1.0 2.0 0.4 0.3 0.2 0.1\n"); }, 1, 0.4},
      {"on an inner level",
       [] { return "A 10 3 0.0 " + Number(Czcenter[VegetationCell(10, 3, 5)]) + " 1.0 2.0 0.4 0.3 0.2 0.1\n"; }, 5, 0.3},
      {"at the highest level",
       [] { return "A 10 3 0.0 0.2 0.4 " + Number(Czcenter[VegetationCell(10, 3, 10)]) + " 0.4 0.3 0.2 0.1\n"; }, 10,
       0.0},
      {"above the highest level", [] { return std::string("A 10 3 0.0 0.2 0.4 0.6 0.4 0.3 0.2 0.1\n"); }, 8, 0.0},
      {"C record, CRLF line ends",
       [] { return std::string("C 10 3\r\n0.0 0.5 1.0 2.0\r\n0.4 0.3 0.2 0.1\r\n"); }, 1, 0.39},
      {"a column without a record", [] { return std::string("A 11 3 0.0 0.5 1.0 2.0 0.4 0.3 0.2 0.1\n"); }, 1, 0.0},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      CHILD_EXPECT(LoadVegetatedChannel(3, "", nullptr));
      WriteFile("vegdata", k.vegdata());
      // No porosity is negative, so a cell the call leaves out keeps -1 and fails the check over
      // all cells below.
      for (int c = 1; c <= NoCells; ++c) Cporosity[c] = -1.0;
      Equation = 1;
      VegetationSource();
      ExpectWithin("Cporosity", Cporosity[VegetationCell(10, 3, k.layer)], k.porosity, 1e-12);
      // Every cell of the grid's columns is refreshed.
      for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(Cporosity[c] >= 0.0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

// Two data sets of column (10, 3) with uniform profiles of 0.1 and 0.3; one
// child calls at the given times in turn (the file is read at the first).
TEST(VegetationSource, PorosityInTime) {
  struct Case {
    const char* name;
    double first, second;  // times of the data sets
    double at[2];          // stime of the two calls
    double porosity[2];
    int set[2];  // iTime afterwards
  };
  // The third row's second call at 55 s lies (55 - 10) / 90 = 0.5 of the way between the sets,
  // hence 0.2. `iTime` is 0 only before the first set's time; in the second row it stays 1 even
  // when the time steps back to exactly that of the first set.
  const Case cases[] = {
      {"halfway, then after the last set", 0, 100, {50, 150}, {0.2, 0.3}, {1, 1}},
      {"on the second set's time, then on the first's", 0, 100, {100, 0}, {0.3, 0.1}, {1, 1}},
      {"before the first set's time: that set alone", 10, 100, {0, 55}, {0.1, 0.2}, {0, 1}},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      // In the `U` line the 4 is the number of levels and the 2 the number of `T` sets; the "F
      // 201" line below carries the same numbers.
      const std::string file = "U 1 4 2\nT " + Number(k.first) + "\n" + UniformProfile('A', 10, 3, 0.1) + "T " +
                               Number(k.second) + "\n" + UniformProfile('A', 10, 3, 0.3);
      CHILD_EXPECT(LoadVegetatedChannel(3, "F 201 1 4 2\n", file.c_str()));
      Equation = 2;
      for (int n = 0; n < 2; ++n) {
        stime = k.at[n];
        VegetationSource();
        ExpectWithin("Cporosity", Cporosity[VegetationCell(10, 3, 4)], k.porosity[n], 1e-12);
        CHILD_EXPECT(iTime == k.set[n]);
        // Read once per process: later calls never look at the file again.
        WriteFile("vegdata", "U 9 9 9\n");
      }
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

// u = 0.5 m/s in every direction, porosity 0.1 in the bottom cell of column
// (10, 3); changes of that cell's `Cap` and `Csource`.
class VegetationDrag : public testing::TestWithParam<int> {};
TEST_P(VegetationDrag, Part) {
  const std::string a = UniformProfile('A', 10, 3, 0.1), v = UniformProfile('V', 10, 3, 0.1),
                    c = "C 10 3 0.0 0.5 1.0 2.0 0.1 0.1 0.1 0.1\n";
  struct Case {
    const char* name;
    // Mode 1 adds the drag to `Cap`, mode 2 puts it in `Csource`, and mode 3 leaves both alone.
    int mode, equation;
    std::string vegdata;
    double u;
    double ap, source;
  };
  // The explicit source is minus the implicit coefficient times the velocity: -10 * 0.5 = -5 and,
  // for V records, -2.5 * 0.5 = -1.25. The coefficient itself stays positive for u = -0.5. Without
  // a V record it is multiplied by the 4 m2 bed area, 2.5 * 4 = 10; a single V record, even in
  // another column and before or after the A record, drops that factor for the A column too.
  const Case cases[] = {
      {"implicit, A only: times the bed area", 1, 1, a, 0.5, 10.0, 0.0},
      {"implicit, C only: times the bed area", 1, 2, c, 0.5, 10.0, 0.0},
      {"implicit, V only", 1, 1, v, 0.5, 2.5, 0.0},
      {"implicit, V then A", 1, 1, v + UniformProfile('A', 11, 3, 0.2), 0.5, 2.5, 0.0},
      {"implicit, A then V", 1, 1, a + UniformProfile('V', 11, 3, 0.2), 0.5, 2.5, 0.0},
      {"implicit, W", 1, 3, a, -0.5, 10.0, 0.0},
      {"explicit, against the flow", 2, 1, a, 0.5, 0.0, -5.0},
      {"explicit, V records", 2, 2, v, 0.5, 0.0, -1.25},
      {"explicit, flow to the west", 2, 1, a, -0.5, 0.0, 5.0},
      {"explicit, not in W", 2, 3, a, 0.5, 0.0, 0.0},
      {"k", 1, 5, a, 0.5, 0.0, 0.0},
      {"epsilon", 1, 6, a, 0.5, 0.0, 0.0},
      {"porosity only", 3, 1, a, 0.5, 0.0, 0.0},
  };
  size_t row = 0;
  for (const Case& k : cases) {
    // `row` must advance for skipped rows too, or the parts would no longer divide the table
    // between them.
    if (!InPart(row++, GetParam(), 3)) continue;
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      CHILD_EXPECT(LoadVegetatedChannel(k.mode, "", k.vegdata.c_str()));
      const int cell = VegetationCell(10, 3, 1);
      for (int n = 1; n <= NoCells; ++n) {
        Cvelx[n] = Cvely[n] = Cvelz[n] = k.u;
        // A nonzero start shows that the drag is added to what `Cap` holds and does not replace
        // it.
        Cap[n] = 3.0;
      }
      SeedSource();
      // Taken after seeding and before the call, so that the difference below is the drag alone.
      const double source = Csource[cell];
      Equation = k.equation;
      VegetationSource();
      ExpectWithin("Cporosity", Cporosity[cell], 0.1, 1e-12);
      ExpectWithin("Cap", Cap[cell] - 3.0, k.ap, 1e-12);
      ExpectWithin("Csource", Csource[cell] - source, k.source, 1e-12);
      // A column without vegetation feels nothing.
      ExpectWithin("Cap without vegetation", Cap[VegetationCell(20, 3, 1)], 3.0, 0.0);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}
// The range must match the 3 parts given to InPart; a shorter one would leave rows of the table
// unrun.
INSTANTIATE_TEST_SUITE_P(VegetationSource, VegetationDrag, testing::Range(0, 3));

// Records the fixed scan and buffers of earlier readers lost or overran.
TEST(VegetationSource, LongRecordsAndFiles) {
  struct Case {
    const char* name;
    void (*run)();
  };
  const Case cases[] = {
      {"30 levels",
       [] {
         std::string file = "U 1 30 1\nA 10 3";
         for (int l = 0; l < 30; ++l) file += ' ' + Number(0.1 * l);
         for (int l = 0; l < 30; ++l) file += ' ' + Number(0.01 * l);
         CHILD_EXPECT(LoadVegetatedChannel(3, "F 201 1 30 1\n", (file + "\n").c_str()));
         Equation = 1;
         VegetationSource();
         // `Bveg` is indexed by the column number from `Ccolumn`, not by cell; its third index
         // selects heights (0) or values (1).
         const int b = Ccolumn[VegetationCell(10, 3, 1)];
         ExpectWithin("level 29", Bveg[b][0][0][29], 2.9, 1e-12);
         ExpectWithin("value 29", Bveg[b][0][1][29], 0.29, 1e-12);
         // z = 0.95 lies 0.5 of the way from 0.9 to 1.0.
         ExpectWithin("Cporosity", Cporosity[VegetationCell(10, 3, 10)], 0.095, 1e-9);
       }},
      {"a record after 60,000 blanks",
       [] {
         const std::string file = UniformProfile('A', 10, 3, 0.1) + std::string(60000, ' ') + UniformProfile('A', 11, 3, 0.2);
         CHILD_EXPECT(LoadVegetatedChannel(3, "", file.c_str()));
         Equation = 1;
         VegetationSource();
         ExpectWithin("Cporosity", Cporosity[VegetationCell(11, 3, 1)], 0.2, 1e-12);
       }},
      {"a column without cells is read and dropped; counts in the diagnostics",
       [] {
         const std::string file = UniformProfile('A', 1, 1, 0.7) + UniformProfile('A', 10, 3, 0.1) + "end";
         CHILD_EXPECT(LoadVegetatedChannel(3, "F 1 D\n", file.c_str()));
         // A zero here marks a column without cells, for which VegetationCell would give index 0,
         // outside the cells 1 to `NoCells`.
         CHILD_EXPECT(GridZ[1][1][0] == 0.0);
         Equation = 1;
         VegetationSource();
         ExpectWithin("Cporosity", Cporosity[VegetationCell(10, 3, 1)], 0.1, 1e-12);
         // The count of 2 includes the dropped record. The letter shown is the last one of the
         // closing "end", while 10 3 still come from the last full record.
         CHILD_EXPECT(EndsWith(ReadFile("boogie"), "Have read 2 data sets from vegdata file\nLast parameters: d 10 3\n"));
       }},
  };
  for (const Case& k : cases) {
    TempDir dir;
    auto r = RunInChild(dir.path, k.run);
    EXPECT_TRUE(r.ok() && r.status == 0) << k.name << "\n" << r.failures;
  }
}

}  // namespace
