// The time series `timeo`: its rows during a transient run, the group in
// force, and the items that name something outside the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/timeo.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

// Rows at iteration 2 and at every third one, with the clock of the time
// steps (10 s each).
TEST(Timeo, RowsOfATransientRun) {
  TempDir d;
  WriteFile(d.file("timei"), "O 0 1\nu 1250\n");
  const EngineRun run = RunChannel(d.path, "UYHWM", "F 33 10 5\nK 1 9 50000\nF 53 100 100 1 3\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> rows = Lines(ReadFile(d.file("timeo")));
  ASSERT_EQ(rows.size(), 4u) << ReadFile(d.file("timeo"));
  const char* times[] = {"2.0000e+01 ", "3.0000e+01 ", "6.0000e+01 ", "9.0000e+01 "};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(rows[r].compare(0, 11, times[r]), 0) << rows[r];
    double t, u;
    char tail[8];
    EXPECT_EQ(std::sscanf(rows[r].c_str(), "%lf %lf%7s", &t, &u, tail), 2) << rows[r];
    EXPECT_EQ(rows[r].back(), ' ') << rows[r];
  }
}

// The group in force is the last one whose time has come; an item outside
// the model writes 0, an unknown letter nothing.
TEST(Timeo, GroupsAndItems) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = 0.001 * c;
    NoTimeoGroups = 2;
    TimeoGroups[0] = {};
    TimeoGroups[0].Time = 0;
    TimeoGroups[0].NoPoints = 4;
    const char letters0[] = {'u', 'h', 't', 'z'};
    const int cells0[] = {120, 5, 3, 99};
    for (int p = 0; p < 4; ++p) {
      TimeoGroups[0].Letter[p] = letters0[p];
      TimeoGroups[0].Cell[p] = cells0[p];
      TimeoGroups[0].I[p] = cells0[p];
      TimeoGroups[0].J[p] = p == 3 ? 400 : 7;
    }
    TimeoGroups[1] = {};
    TimeoGroups[1].Time = 100;
    TimeoGroups[1].NoPoints = 3;
    const char letters1[] = {'u', 'u', 'q'};
    const int cells1[] = {2501, -4, 7};
    for (int p = 0; p < 3; ++p) {
      TimeoGroups[1].Letter[p] = letters1[p];
      TimeoGroups[1].Cell[p] = cells1[p];
      TimeoGroups[1].Index[p] = 2;
    }
    GridZ[5][7][NoGridLinesK] = 1.25;
    CreateTimeo();
    for (double t : {0.0, 50.0, 100.0, 150.0}) {
      stime = t;
      WriteTimeo();
    }
    const std::vector<std::string> rows = Lines(ReadFile("timeo"));
    CHILD_EXPECT(rows.size() == 4);
    if (rows.size() != 4) return;
    // h of grid point (5, 7); z of a point off the grid.
    CHILD_EXPECT(rows[0] == "0.0000e+00 1.200000e-01 1.250000e+00 0.000000e+00 ");
    CHILD_EXPECT(rows[1] == "5.0000e+01 1.200000e-01 1.250000e+00 0.000000e+00 ");
    // No constituent 2, no cell 2501 or -4.
    CHILD_EXPECT(rows[2] == "1.0000e+02 0.000000e+00 0.000000e+00 0.000000e+00 ");
    CHILD_EXPECT(rows[3] == "1.5000e+02 0.000000e+00 0.000000e+00 0.000000e+00 ");
  });
}
