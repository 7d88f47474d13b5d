// The G data sets: refusals through the engine, stored values after kread.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/model.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo::test;

// Checks how the reader of the control text treats the G data sets, from both sides. Bad input is
// a table of rows handed to ExpectEngineStops, spread over numbered parts with the int parameter
// as the part number, so the fixture needs no members. Good input goes through ReadControl inside
// a lambda run by ExpectCleanChild, and CHILD_EXPECT compares the telvo globals in that same
// lambda, after the read that filled them. Where a data set only warns, the test searches the log
// that ExpectCleanChild returns.
class GDataRefusals : public testing::TestWithParam<int> {};
TEST_P(GDataRefusals, Part) {
  ExpectEngineStops({
      {"G 1 3 300 11 1\n",
       1, "In kread \n\nInput error for G 1 in control, line 1: value 1 from 4 to 100000 expected, found 3\n"},
      {"G 1 10 10 11 11\n", 1, "\nInput error for G 1 in control, line 1: value 4 from 0 to 10 expected, found 11\n"},
      // nk beyond the room of the vertical distribution, refused at G 1.
      {"G 1 10 10 998 1\nG 3 0 1 2\n",
       254, "In kread \n\nError - increase zdistrib array, nz = 1000, line 1: value 3 not above 997 expected, found "
            "998\n"},
      // The largest int: the sum in the message no longer overflows.
      {"G 1 10 8 2147483647\n",
       254, "In kread \n\nError - increase zdistrib array, nz = 2147483649, line 1: value 3 not above 997 expected, "
            "found 2147483647\n"},
      {"G 2 1 5 2 5\n", 1, "\nInput error for G 2 in control, line 1: value 1 not below 2 expected, found 1\n"},
      {"G 3 0 0.1 0.05 0.5 0.6 0.7 0.8 0.9 1 1 1\n",
       1, "\nInput error for G 3 in control, line 1: level 3 not below level 2 (0.1) expected, found 0.05\n"},
      {"G 3 -0.1 0.1 0.2 0.5 0.6 0.7 0.8 0.9 1 1 1\n",
       1, "\nInput error for G 3 in control, line 1: level 1 from 0 to 10000 expected, found -0.1\n"},
      // Equal levels that the cell rule takes would make cells of no volume:
      // refused with the line of G 3 once the file (and its F 64) is read,
      // not later in the geometry.
      {"G 3 0.0 0.1 0.2 0.3 0.4 0.5 0.5 0.7 0.8 0.9 1.0\n", 1,
       "\nInput error for G 3 in control, line 1: level 7 above level 6 (0.5) expected, found 0.5\n"},
      {"G 3 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5 0.5\n", 1,
       "\nInput error for G 3 in control, line 1: level 2 above level 1 (0.5) expected, found 0.5\n"},
      {"G 1 10 10 4 1\nlevels\nG 30 0\n  1\n  1\n  2\nF 64 30\n", 1,
       "\nInput error for G 30 in control, line 3: level 3 above level 2 (1) expected, found 1\n"},
      // Rules 1 and 31 take the levels above the bed only.
      {"G 3 0.0 0.0 0.1 0.2 0.2 0.5 0.6 0.7 0.8 0.9 1.0\nF 64 1\n", 1,
       "\nInput error for G 3 in control, line 1: level 5 above level 4 (0.2) expected, found 0.2\n"},
      // A list of levels that is not the nk of G 1 names both counts: it
      // would build other levels than the ones listed.  G 3 before G 1
      // reads the default nk = 11 values.
      {"G 3 0 0.1 0.2 0.3 0.4\nG 1 10 10 5 1\n", 1,
       "\nInput error for G 3 in control, line 1: 11 levels expected (nk of G 1), found 5\n"},
      {"G 1 10 10 4 1\nG 30 0 1 2\n",
       1, "\nInput error for G 30 in control, line 2: 4 levels expected (nk of G 1), found 3\n"},
      {"G 1 10 10 3 1\nG 3 0 0.5 1 1.5 2 levels\n", 1,
       "\nInput error for G 3 in control, line 2: 3 levels expected (nk of G 1), found 5\n"},
      {"G 3 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1\nthe grid\nG 1 10 10 5 1\n", 1,
       "\nInput error for G 1 in control, line 3: nk 11 (the levels of the G 3 of line 1) expected, found 5\n"},
      // The last G 3 wins: new levels after a new G 1 are read with its nk.
      {"G 1 10 10 3 1\nG 3 0 0.5 1\nG 1 10 10 4 1\nG 30 0 1 2\n", 1,
       "\nInput error for G 30 in control, line 4: 4 levels expected (nk of G 1), found 3\n"},
      // A bad number among the levels is named as such.
      {"G 1 10 10 4 1\nG 3 0 0.1 0.2o 0.3\n",
       1, "\nInput error for G 3 in control, line 2: a number expected, found '0.2o'\n"},
      {"G 4 305 2 2 0.5\n", 1, "\nInput error for G 4 in control, line 1: value 1 from 0 to 304 expected, found 305\n"},
      {"G 5 -1 2 2 3 2 3\n",
       1, "\nInput error for G 5 in control, line 1: value 1 from 0 to 304 expected, found -1\nWrong first indexes\n"},
      {"G 5 2 305 2 3 2 3\n",
       1, "\nInput error for G 5 in control, line 1: value 2 from 0 to 304 expected, found 305\nWrong second "
          "indexes\n"},
      {"G 5 3 2 2 3 2 3\n",
       1, "\nInput error for G 5 in control, line 1: value 2 not below value 1 (3) expected, found 2\nWrong match "
          "beween indexes\n"},
      // A reference cell must lie inside the cell arrays (50000 places).
      {"G 6 50000 0 0 1.0 0.01\n",
       1, "\nInput error for G 6 in control, line 1: value 1 not below 0 and below 50000 expected, found 50000\n"},
      {"G 6 10 50000 0 1.0 0.01\n",
       1, "\nInput error for G 6 in control, line 1: value 2 not below 0 and below 50000 expected, found 50000\n"},
      {"G 6 10 0 10 1.0 0.01\n",
       1, "\nInput error for G 6 in control, line 1: value 3 from 0 to 9 expected, found 10\n"},
      {"G 6 10 0 0 20.0 0.01\n",
       1, "\nInput error for G 6 in control, line 1: value 4 from 1e-5 to 10 expected, found 20.0\n"},
      // A later F 65 lowers the capacity: refused after the pass.
      {"G 6 100 0 0 1.0 0.01\nF 65 100 80000 50000 10000 1000\n",
       1, "\nInput error for G 6 in control, line 1: value 1 below 100 (the cells of F 65) expected, found 100\n"},
      {Repeat("G 7 1 2 3 4 5 6 7 8 0.1 0.2 0.3 0.4\n", 20), 1,
       "\nInput error for G 7 in control, line 20: at most 19 G 7 data sets expected, found 20\nData sets must not "
       "exceed 19\n"},
      {"G 9 0\n", 1, "\nError for G 9 in control, line 1: a value from 1 to 300 expected, found 0\n"},
      {Repeat("G 10 2 3 2 3 2 3 0.5\n", 10) + Repeat("G 11 2 3 2 3 2 3 0.5 0.6\n", 10), 1,
       "\nInput error for G 11 in control, line 20: at most 19 G 10 and G 11 data sets expected, found 20\nData sets "
       "must not exceed 19\n"},
      {"G 10 1 3 2 3 2 3 0.5\n",
       1, "\nInput error for G 10 in control, line 1: value 1 not below 2 expected, found 1\n"},
      {"G 11 2 3 2 3 2 13 0.5 0.6\n",
       1, "\nInput error for G 11 in control, line 1: value 6 not above 12 expected, found 13\n"},
      {"G 12 10 0.5\n",
       1, "\nInput error for G 12, first parameter, in control, line 1: value 1 from 1 to 9 expected, found 10\n"},
      {"G 12 1 1.5\n",
       1, "\nInput error for G 12, concentration, in control, line 1: value 2 from 0 to 1 expected, found 1.5\n"},
      {Repeat("G 12 1 0.5\n", 20), 1,
       "\nInput error for G 12 in control, line 20: at most 19 G 12 data sets expected, found 20\nData sets must not "
       "exceed 19\n"},
      {Repeat("G 13 0 2 3 2 3 2 3\n", 500), 1,
       "\nInput error for G 13 in control, line 500: at most 499 G 13 data sets expected, found 500\nData sets must "
       "not exceed 499\n"},
      {"G 13 5 2 3 2 3 2 3\n", 1, "\nInput error for G 13 in control, line 1: value 1 from 0 to 4 expected, found 5\n"},
      {"G 14 7 2 2 2\n", 1, "\nInput error for G 14 in control, line 1: value 1 from 1 to 6 expected, found 7\n"},
      {Repeat("G 14 1 2 2 2\n", 30), 1,
       "\nInput error for G 14 in control, line 30: at most 29 G 14 data sets expected, found 30\nData sets must not "
       "exceed 29\n"},
      {Repeat("G 18 0 0 0 0 0 0\n", 20), 254,
       "\nIncrease array for G 18 and recompile, line 20: at most 19 G 18 data sets expected, found 20\n"},
      {"G 24 -1\n",
       1, "\nThe G 24 data set has to include a positive integer first, line 1: a value not below 0 expected, found "
          "-1\n"},
      {"G 24 300\n", 1, "\nToo many points in G 24 data set, line 1: a value not above 299 expected, found 300\n"},
      // The line end after the count is taken as the letter of entry 0.
      {"G 24 2\nu 3 0 c 2 1\n", 1,
       "In kread \n\nError in G 24 data set, variable no. 0, line 1: a letter, a level and a size on the line of the "
       "count expected, found the line end\n"},
      {"G 24 2 u 3 0 c 12 1\n",
       1, "\nError in G 24 data set, variable no. 1, line 1: a level from 0 to 11 expected, found 12\n"},
      {"G 25 0\n", 1, "\nError first integer on G 25 data set, line 1: value 1 from 1 to 99 expected, found 0\n"},
      {"G 25 100\n", 1, "\nError first integer on G 25 data set, line 1: value 1 from 1 to 99 expected, found 100\n"},
      {"G 25 3 1 1 21\n",
       1, "In kread \n\nError for integer no. 4 on G 25 data set, line 1: value 4 from 0 to 20 expected, found 21\n"},
      {"G 26 91\n", 1, "\nError first integer on G 26 data set, line 1: value 1 from 1 to 90 expected, found 91\n"},
      {"G 26 3 1 11 1\n",
       1, "\nError after reading 3 integer in the G 26 data set, line 1: value 3 from 0 to 10 expected, found 11\n"},
      {"G 40 50\n", 1, "\nInput error for G 40 in control, line 1: value 1 from 1 to 49 expected, found 50\n"},
      {"G 41 1 0\n", 1, "\nInput error for G 41 in control, line 1: value 2 from 1 to 49 expected, found 0\n"},
      {Repeat("G 41 1 1 0.0 5.0\n", 11), 1,
       "\nInput error for G 41 in control - too many data sets, line 11: at most 10 G 41 data sets expected, found "
       "11\n"},
      {Repeat("G 42 1 2\n", 21), 1,
       "\nToo many G 42 data sets, line 21: at most 20 G 42 data sets expected, found 21\n"},
      {"G 62 10 0 0 1 0.5\n",
       1, "\nInput error for G 62 in control. Have you provided 6 parameters?, line 1: 6 values expected, found 5\n"},
      {"G 62 10 0 0 10 1.0 0.01\n", 1,
       "\nInput error for one of the values on the G 62 data set in the in control file, line 1: value 4 from 0 to 9 "
       "expected, found 10\n"},
      {"G 62 50000 0 0 1 1.0 0.01\n", 1,
       "\nInput error for one of the values on the G 62 data set in the in control file, line 1: value 1 not below 0 "
       "and below 50000 expected, found 50000\n"},
  }, GetParam(), 12);
}
// Range leaves out its end, so the parts run from 0 to 11. The 12 here and the 12 passed to
// ExpectEngineStops belong together: change one and the other has to follow, or the parts no
// longer match the division of the table.
INSTANTIATE_TEST_SUITE_P(GData, GDataRefusals, testing::Range(0, 12));

// One control text with many data sets, so it also shows that they can follow each other without
// disturbing what was stored before. Counted tables differ in their first place: the G 7, G 12, G
// 13, G 18 and G 40 entries are looked up from 1, the G 24, G 41 and G 42 entries from 0.
TEST(GData, AcceptedInputKeepsItsValues) {
  ExpectCleanChild([] {
    // G 1 sets nk to 5, and G 3 must then list exactly five levels. Changing one of the two lines
    // alone turns this into a refused input.
    ReadControl(
        "G 1 20 30 5\n"
        "G 3 0 0.2 0.3 0.5 1\n"
        "G 26 3 1 0 1\n"
        "G 25 2 1 0\n"
        "G 6 12 3 2 0.5\n"
        "G 7 1 2 3 4 5 6 7 8 0.1 0.2 0.3 0.4\n"
        "G 12 4 0.25\n"
        "G 13 1 2 5 3 6 2 4\n"
        "G 13 0 3 4 3 4 2 3\n"
        "G 18 0.1 0.2 0.3 0.4 0.5 0.6\n"
        "G 24 2 u 3 0 c 2 1\n"
        "G 40 2 0.0 10.0 5.0 12.0\n"
        "G 41 7 1 1.0 2.0\n"
        "G 42 4 5\n");
    using namespace telvo;
    CHILD_EXPECT(NoGridLinesI == 20 && NoGridLinesJ == 30 && NoGridLinesK == 5);
    CHILD_EXPECT(NoSizes == 1);  // three values: the fourth keeps its default
    // The five levels of G 3 land in places 1 to 5. Place 0 is expected to be 0.0 as well, which
    // is why the array has six entries and starts with two zeros.
    const double levels[6] = {0.0, 0.0, 0.2, 0.3, 0.5, 1.0};
    // The comparison is exact, without a tolerance: the number read from the text has to be the
    // same double as the literal in the source.
    for (int k = 0; k <= 5; ++k) CHILD_EXPECT(VerticalDistribution[k] == levels[k]);
    // The first integer of G 26 is the count, and the three that follow are the flags of blocks 1
    // to 3.
    CHILD_EXPECT(NoG26Blocks == 3);
    CHILD_EXPECT(BlockSurfaceFlags[1] == 1 && BlockSurfaceFlags[2] == 0 && BlockSurfaceFlags[3] == 1);
    // Blocks that G 26 does not list keep their start value 1. Only block 2 was given a 0, so a 0
    // from place 4 on would mean that the read ran past its count.
    for (int b = 4; b <= 98; ++b) CHILD_EXPECT(BlockSurfaceFlags[b] == 1);
    // G 25 has the same layout as G 26, a count and then flags from place 1, but its own count and
    // table. The different flags of the two sets, 1 0 against 1 0 1, would show a mix-up of the
    // counts.
    CHILD_EXPECT(NoG25Blocks == 2 && G25BlockFlags[1] == 1 && G25BlockFlags[2] == 0);
    // G 6 with four values keeps the start value of the fifth.
    CHILD_EXPECT(RefCell == 12 && RefCell2 == 3 && RefDischargeGroup == 2);
    CHILD_EXPECT(SurfaceRelaxation == 0.5 && SurfaceUpdateResidual == 0.01);
    // Eight integers and four reals make one record. Its arrays start at 0, so a[7] is the eighth
    // integer, 8, and d[3] the last real, 0.4; checking the ends catches a shift by one.
    CHILD_EXPECT(NoG7Records == 1 && G7Records[1].a[7] == 8 && G7Records[1].d[3] == 0.4);
    CHILD_EXPECT(NoG12Records == 1 && G12Records[1].Group == 4 && G12Records[1].Conc[1] == 0.25);
    CHILD_EXPECT(NoOutblocks == 2);
    // After the kind come pairs of first and last index for i, j and k: 1, then 2 5, 3 6 and 2 4.
    // All the numbers of a pair differ, so swapped ends would be seen.
    CHILD_EXPECT(Outblocks[1].kind == 1 && Outblocks[1].i1 == 2 && Outblocks[1].i2 == 5 && Outblocks[1].j1 == 3 &&
                 Outblocks[1].j2 == 6 && Outblocks[1].k1 == 2 && Outblocks[1].k2 == 4);
    // The second G 13 goes to the next place and leaves the first record as it was.
    CHILD_EXPECT(Outblocks[2].i1 == 3);
    // The first and the last of the six values are checked, which fixes the order at both ends.
    CHILD_EXPECT(NoInitValues == 1 && InitValues[1].U == 0.1 && InitValues[1].Eps == 0.6);
    CHILD_EXPECT(NoExtraVars == 2);
    // An entry is a letter, a level and a size, all on the line of the count. The u entry has size
    // 0 and the c entry size 1.
    CHILD_EXPECT(ExtraVars[0].Letter == 'u' && ExtraVars[0].Level == 3 && ExtraVars[0].Size == 0);
    CHILD_EXPECT(ExtraVars[1].Letter == 'c' && ExtraVars[1].Level == 2 && ExtraVars[1].Size == 1);
    // G 40 gives its count and then pairs of level and value, so 5.0 and 12.0 form the second
    // pair.
    CHILD_EXPECT(NoWqProfile == 2 && WqProfile[2].Level == 5.0 && WqProfile[2].Value == 12.0);
    // The key 7 is stored as a value and is not used as the place: the first set goes to place 0,
    // with its count of pairs beside it.
    CHILD_EXPECT(NoProfileSets == 1 && ProfileSetKey[0] == 7 && ProfileSetCount[0] == 1);
    CHILD_EXPECT(G41Table[0][0].Level == 1.0 && G41Table[0][0].Value == 2.0);
    CHILD_EXPECT(NoG42Pairs == 1 && G42Pairs[0][0] == 4 && G42Pairs[0][1] == 5);
  });
}

// The text holds no data set, so what is checked are the values in force before any input. Other
// tests lean on them: the default nk of 11 is why a G 3 without a G 1 lists eleven levels.
TEST(GData, StartValues) {
  ExpectCleanChild([] {
    ReadControl("no values given\n");
    using namespace telvo;
    CHILD_EXPECT(NoGridLinesI == 300 && NoGridLinesJ == 300 && NoGridLinesK == 11 && NoSizes == 1);
    CHILD_EXPECT(SurfaceRelaxation == 1.0 && SurfaceUpdateResidual == 0.01);
    CHILD_EXPECT(RefCell == 0 && RefDischargeGroup == 0 && RefDischargeGroup2 == 0);
    // Place 0 starts at 0 while the last place checked, 98, starts at 1, so the table is not
    // filled with a single value.
    CHILD_EXPECT(BlockSurfaceFlags[0] == 0 && BlockSurfaceFlags[98] == 1);
    for (int p = 0; p < 10; ++p) CHILD_EXPECT(ParallelRegionSwitch[p] == 0);
    CHILD_EXPECT(NoG7Records == 0 && NoOutblocks == 0 && NoInitValues == 0 && NoExtraVars == 0);
  });
}

// A doubtful G 50 value is reported but does not stop the run, and it is stored unchanged. The
// message counts from 0: "Integer no. 3" is the fourth number of the line, found in
// ParallelRegionSwitch[3].
TEST(GData, G50WarnsAndKeepsTheValue) {
  const std::string log = ExpectCleanChild([] {
    ReadControl("G 50 0 1 2 3 0 0 0 0 0 0\n");
    CHILD_EXPECT(telvo::ParallelRegionSwitch[2] == 2);
    CHILD_EXPECT(telvo::ParallelRegionSwitch[3] == 3);
  });
  // The text searched for runs on into the next line of the log, "TurbulenceModel", which shows
  // that output went on after the warning.
  EXPECT_NE(log.find("In kread \n\nError for G 50 data set in control file\nInteger no. 3 = 3\n"
                     "TurbulenceModel"),
            std::string::npos);
}

// The control text has no F 37, so the letter N draws the warning. The entry is counted and kept
// all the same.
TEST(GData, G24LetterNWithoutLayeredSedimentOnlyWarns) {
  const std::string log = ExpectCleanChild([] {
    ReadControl("G 24 1 N 1 1\n");
    CHILD_EXPECT(telvo::NoExtraVars == 1 && telvo::ExtraVars[0].Letter == 'N');
  });
  EXPECT_NE(log.find("Error in G 24 data set. The N variable can not be used when the F 37 data set is not 3\n"),
            std::string::npos);
}

// G 62 has one integer more than G 6: the fourth value is the second group, and the two reals move
// to places five and six. Both data sets fill the same globals.
TEST(GData, G62SetsBothReferenceGroups) {
  ExpectCleanChild([] {
    ReadControl("G 62 100 20 2 3 0.7 0.001\n");
    using namespace telvo;
    CHILD_EXPECT(RefCell == 100 && RefCell2 == 20 && RefDischargeGroup == 2 && RefDischargeGroup2 == 3);
    CHILD_EXPECT(SurfaceRelaxation == 0.7 && SurfaceUpdateResidual == 0.001);
  });
}

// The tables that are only kept: what each data set stores, G 10 with its
// second value 2.0, and the per-size values of G 4 and G 5.
TEST(GData, KeptTables) {
  ExpectCleanChild([] {
    ReadControl(
        "G 2 2 5 3 6\n"
        "G 4 1 2 3 0.5\n"
        "G 5 1 4 2 5 3 6 0.75\n"
        "G 9 5\n"
        "G 10 2 3 4 5 6 7 0.5\n"
        "G 11 3 4 5 6 7 8 0.25 0.125\n"
        "G 14 3 2 3 4\n"
        "G 30 0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 2.5\n");
    using namespace telvo;
    CHILD_EXPECT(G2Area[0] == 2 && G2Area[1] == 5 && G2Area[2] == 3 && G2Area[3] == 6);
    // G 4 and G 5 store into the same G45, so what remains is the later G 5: Value[1] is its 0.75
    // and not the 0.5 of G 4. The order of the two lines in the control text matters here.
    CHILD_EXPECT(G45.i1 == 1 && G45.i2 == 4 && G45.j1 == 2 && G45.j2 == 5 && G45.k1 == 3 && G45.k2 == 6);
    CHILD_EXPECT(G45.Value[1] == 0.75);
    CHILD_EXPECT(G9Value == 5);
    // G 10 and G 11 share one table and one count, so the G 11 line becomes record 2.
    CHILD_EXPECT(NoG10Records == 2);
    const G10Record& a = G10Records[1];
    CHILD_EXPECT(a.i1 == 2 && a.i2 == 3 && a.j1 == 4 && a.j2 == 5 && a.k1 == 6 && a.k2 == 7);
    CHILD_EXPECT(a.v1 == 0.5 && a.v2 == 2.0);
    // G 11 brings both reals itself, so v2 is 0.125 here and not the 2.0 of a G 10 record.
    CHILD_EXPECT(G10Records[2].i1 == 3 && G10Records[2].v1 == 0.25 && G10Records[2].v2 == 0.125);
    CHILD_EXPECT(NoG14Records == 1 && G14Records[1].a == 3 && G14Records[1].i == 2 && G14Records[1].j == 3 &&
                 G14Records[1].k == 4);
    // G 30 fills the same vertical distribution as G 3. Its eleven levels match the default nk,
    // and the last one may lie above 1.
    CHILD_EXPECT(VerticalDistribution[11] == 2.5);
  });
  // Without sizes G 4 reads no value after its three integers.
  ExpectCleanChild([] {
    ReadControlUpToChecks("G 1 10 10 11 0\nG 4 1 2 3 0.5\n");
    // k1 shows that the three integers were still read, and the 0.0 that the 0.5 after them was
    // not stored.
    CHILD_EXPECT(telvo::G45.k1 == 3 && telvo::G45.Value[1] == 0.0);
  });
}

// The largest nk whose levels fit the vertical distribution.
TEST(GData, G1AcceptsTheLargestLevelCount) {
  // 997 is the last count taken; the table of refusals holds its neighbour 998. With nz = nk + 2
  // this needs 999, one less than the 1000 that is refused.
  ExpectCleanChild([] {
    ReadControlUpToChecks("G 1 4 4 997 1\n");
    CHILD_EXPECT(telvo::NoGridLinesK == 997);
  });
}
