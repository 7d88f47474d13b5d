// The monitoring files of a sediment run on the bundled channel: the `timeo`
// rows written at the start of each time step and the `bootime` records.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "discret/momentum_diffusivities.h"
#include "files/bootime.h"
#include "files/sediment_timeo.h"
#include "files/timeo.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/monitor_sets.h"

using namespace telvo;
using namespace telvo::test;

namespace {

using Item = MonitorItem;

void SetGroup(int g, double time, const std::vector<Item>& items) {
  TimeoGroups[g] = MonitorSet(time, items);
  NoTimeoGroups = std::max(NoTimeoGroups, g + 1);
}

std::string E(double v) {
  char s[40];
  std::snprintf(s, sizeof s, "%10.6e ", v);
  return s;
}

void LoadMonitorChannel(const std::string& extra = "") {
  CHILD_EXPECT(LoadChannel(extra));
  CreateTimeo();
  NoTimeoGroups = 0;
  Iter = 2;
  stime = 20.0;
  GridZ[5][3][1] = 0.25;
  GridZ[5][3][NoGridLinesK] = 1.5;
}

// "F 37" 1: the sediment row holds the water and bed levels of its h and z
// points only.
TEST(SedimentTimeo, SedimentRowHoldsTheLevels) {
  ExpectCleanChild([] {
    LoadMonitorChannel();
    SedimentMode = 1;
    Cconc[1][40] = 0.5;
    SetGroup(0, 0.0, {{'h', 40, 5, 3, 1}, {'c', 40, 5, 3, 1}, {'z', 40, 5, 3, 1}});
    WriteSedimentTimeoRows();
    CHILD_EXPECT(ReadFile("timeo") == "2.0000e+01 1.500000e+00 2.500000e-01 \n");
  });
}

// An f point writes the continuity sums and ends the line; the values after
// it start a new one, which the row's own line end closes.
TEST(SedimentTimeo, ContinuityItemEndsTheLine) {
  ExpectCleanChild([] {
    LoadMonitorChannel();
    SedimentMode = 1;
    BedChangeMass = 1.5, InflowMass = 20.0, OutflowMass = 3.0;
    MaxResidual[4] = 1e-4;
    SetGroup(0, 0.0, {{'z', 40, 5, 3, 1}, {'f', 40, 5, 3, 1}, {'h', 40, 5, 3, 1}});
    WriteSedimentTimeoRows();
    CHILD_EXPECT(ReadFile("timeo") ==
                 "2.0000e+01 2.500000e-01 Cont: B I O R 1.500000e+00 2.000000e+01 3.000000e+00 1.000000e-04\n"
                 "1.500000e+00 \n");
  });
}

// "F 53" fourth value 5: rows at steps 2, 5, 10 and 15, none before the
// first group's time; the group in force is the one WriteTimeo takes.
TEST(SedimentTimeo, RowsAtTheInterval) {
  ExpectCleanChild([] {
    LoadMonitorChannel();
    SedimentMode = 1;
    TimeoInterval = 5;
    GridZ[6][3][1] = 0.75;
    SetGroup(0, 0.0, {{'z', 0, 5, 3, 0}});
    SetGroup(1, 120.0, {{'z', 0, 6, 3, 0}});
    for (Iter = 1; Iter <= 16; ++Iter) {
      stime = 10.0 * Iter;
      WriteSedimentTimeoRows();
    }
    CHILD_EXPECT(ReadFile("timeo") ==
                 "2.0000e+01 2.500000e-01 \n5.0000e+01 2.500000e-01 \n1.0000e+02 2.500000e-01 \n"
                 "1.5000e+02 7.500000e-01 \n");
    // Before the first group's time nothing is written.
    CreateTimeo();
    TimeoGroups[0].Time = 1e6;
    Iter = 2;
    WriteSedimentTimeoRows();
    CHILD_EXPECT(ReadFile("timeo").empty());
  });
}

// "F 37" 0: a flow row by the letters of the sediment run, then the
// sediment row.  Items outside the model write 0; m and other letters
// write nothing.
TEST(SedimentTimeo, FlowRowLetters) {
  ExpectCleanChild([] {
    LoadMonitorChannel("F 50 1\n");
    CHILD_EXPECT(!Cwq.empty() && NoWq == 1 && NoSizes == 1);
    SedimentMode = 0;
    const int n = 40;
    Czcenter[n] = 0.35, Ckdist[n] = 0.05;
    Cconc[0][n] = 0.002, Cconc[1][n] = 0.003;
    Cgamma[n] = 0.011, Cepsilon[n] = 0.012, Ckinen[n] = 0.013, Pres[n] = 0.014, Cwq[0][n] = 0.015;
    Cvelx[n] = 0.016, Cvely[n] = 0.017, Cvelz[n] = 0.018;
    // d: the momentum equations' eddy viscosity from the cell's k and
    // epsilon, not what the engine's array holds.
    const double momentum = MomentumDiffusivitiesAt(n).horizontal;
    CHILD_EXPECT(momentum > 1.0);
    struct Row {
      Item item;
      double want;
    };
    const Row rows[] = {
        {{'b', n, 0, 0, 0}, 0.30},         {{'c', n, 0, 0, 1}, 0.003},       {{'c', n, 0, 0, 0}, 0.002},
        {{'c', n, 0, 0, 2}, 0.0},          {{'c', n, 0, 0, -1}, 0.0},        {{'d', n, 0, 0, 0}, momentum},
        {{'e', n, 0, 0, 0}, 0.012},        {{'h', 0, 5, 3, 0}, 1.5},         {{'h', 0, 5, 300, 0}, 0.0},
        {{'k', n, 0, 0, 0}, 0.013},        {{'p', n, 0, 0, 0}, 0.014},       {{'q', n, 0, 0, 0}, 0.015},
        {{'q', n, 0, 0, 1}, 0.0},          {{'s', n, 0, 0, 0}, 0.40},        {{'u', n, 0, 0, 0}, 0.016},
        {{'u', 0, 0, 0, 0}, 0.0},          {{'u', 2501, 0, 0, 0}, 0.0},      {{'v', n, 0, 0, 0}, 0.017},
        {{'w', n, 0, 0, 0}, 0.018},        {{'z', 0, 5, 3, 0}, 0.25},        {{'z', 0, -1, 3, 0}, 0.0},
    };
    std::vector<Item> items;
    std::string flow = "2.0000e+01 ";
    for (const Row& r : rows) {
      items.push_back(r.item);
      flow += E(r.want);
    }
    items.push_back({'m', n, 0, 0, 0});
    items.push_back({'x', n, 0, 0, 0});
    CHILD_EXPECT(items.size() <= 25);
    SetGroup(0, 0.0, items);
    WriteSedimentTimeoRows();
    const std::string sediment = "2.0000e+01 " + E(1.5) + E(0.0) + E(0.25) + E(0.0) + "\n";
    const std::string got = ReadFile("timeo");
    CHILD_EXPECT(got == flow + "\n" + sediment);
    if (got != flow + "\n" + sediment) std::fprintf(stderr, "%s", got.c_str());
  });
}

// "F 1" H with three sizes: 5 integers and 9 reals per record; the sizes'
// suspended volumes go to MaxResidual 7..9.
TEST(Bootime, RecordsOfThreeSizes) {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel("G 1 52 7 11 3\n"));
    CHILD_EXPECT(NoSizes == 3 && NoCells == 2500);
    PrintLetter = 'H';
    StartBootime();
    CHILD_EXPECT(GetMessageText() == "have not open file 'bootimeo' ");
    for (int c = 1; c <= NoCells; ++c) Cconc[1][c] = 0.001, Cconc[2][c] = 0.002, Cconc[3][c] = 0.004;
    for (int e = 1; e <= 6; ++e) MaxResidual[e] = 0.125 * e;
    InnerIterDone = 4;
    for (Iter = 1; Iter <= 2; ++Iter) WriteBootimeRecord();
    CHILD_EXPECT_NEAR(MaxResidual[7], 1.0, 1e-12);
    CHILD_EXPECT_NEAR(MaxResidual[8], 2.0, 1e-12);
    CHILD_EXPECT_NEAR(MaxResidual[9], 4.0, 1e-12);
    CloseBootimeo();
  });
  const std::vector<std::string> lines = Lines(ReadFile(d.file("bootime")));
  ASSERT_EQ(lines.size(), 2u);
  const std::string real = "-?[0-9]\\.[0-9]{16}e[-+][0-9]{2} ";
  std::string reals;
  for (int k = 0; k < 9; ++k) reals += real;
  for (int r = 0; r < 2; ++r) {
    const std::string head = std::to_string(r + 1) + " 4 2500 ";
    EXPECT_EQ(lines[r].compare(0, head.size(), head), 0) << lines[r];
    EXPECT_TRUE(std::regex_match(lines[r], std::regex("[0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+ " + reals))) << lines[r];
  }
  // Iter, InnerIterDone and the cell, face and point counts of the channel.
  EXPECT_EQ(lines[1].rfind("2 4 2500 8300 3366 1.2500000000000000e-01 2.5000000000000000e-01 ", 0), 0u)
      << lines[1];
}

// A bootimeo that is there is opened and kept, and no status text is set.
TEST(Bootime, BootimeoFound) {
  TempDir d;
  WriteFile(d.file("bootimeo"), "x\n");
  ExpectCleanChild(d.path, [] {
    SetMessageText("before");
    StartBootime();
    CHILD_EXPECT(GetMessageText() == "before");
    CHILD_EXPECT(FileExists("bootime") && ReadFile("bootime").empty());
    CloseBootimeo();
  });
}

// `bootime` that cannot be made ends the process with -3.
TEST(Bootime, CannotBeCreated) {
  TempDir d;
  ASSERT_EQ(mkdir(d.file("bootime").c_str(), 0755), 0);
  const ChildResult r = RunInChild(d.path, [] { StartBootime(); });
  EXPECT_EQ(r.status, 253) << r.failures;
}

}  // namespace
