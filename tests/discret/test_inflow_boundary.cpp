// Inflow and outflow conditions of the discharge groups on the channel: the
// choice of treatment, the uniform, logarithmic, table, coarse-level and
// periodic treatments, and the one discharge rule.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "discret/group_discharge.h"
#include "discret/inflow_boundary.h"
#include "discret/log_inflow.h"
#include "model/alloc.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/channel_checks.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

bool West(int c) { return Cxcenter[c] < 2.0; }
bool East(int c) { return Cxcenter[c] > 98.0; }

// The channel with the groups' area and inflow turbulence as the flow
// start-up would set them.
void LoadForInflow(const std::string& extra = "") {
  CHILD_EXPECT(LoadChannel(extra));
  for (int g : {1, 2}) {
    DischargeGroup& d = DischargeGroups[g];
    d.Area = 0.0;
    for (int n = 0; n < d.NoSurfaces; ++n) d.Area += Fareas[d.Surfaces[n]];
    d.InflowK = 6.25e-4;
    d.InflowEpsilon = 3.95e-6;
  }
}

void Assemble(int equation, int iter = 0) {
  for (int c = 0; c <= NoCells; ++c) Cap[c] = Csource[c] = 0.0;
  Equation = equation;
  Iter = iter;
  SetInflowBoundary();
}

struct Sums {
  double cap = 0.0, source = 0.0;
};
template <typename Pred>
Sums SumOver(Pred in) {
  Sums s;
  for (int c = 1; c <= NoCells; ++c)
    if (in(c)) s.cap += Cap[c], s.source += Csource[c];
  return s;
}

// Group 1's cells carry the mark `mark`, group 2's -2 and no terms, all
// other cells nothing.
void ExpectMarks(int mark) {
  for (int c = 1; c <= NoCells; ++c) {
    const int want = West(c) ? mark : East(c) ? -2 : 0;
    if (CdischargeGroup[c] != want) ChildFail(__FILE__, __LINE__, "mark of cell " + std::to_string(c));
    if (!West(c) && (Cap[c] != 0.0 || Csource[c] != 0.0))
      ChildFail(__FILE__, __LINE__, "terms in cell " + std::to_string(c));
  }
}

// Number of cells from c down to the bed, both counted.
int LevelFromBed(int c) {
  int level = 0;
  for (; c > 0; c = Ccellb[c]) ++level;
  return level;
}

std::string CyclicLog() {
  std::string s = "Cyclic values, stime = 0.000000\n";
  char line[80];
  for (int l = 1; l <= 12; ++l) {
    std::snprintf(line, sizeof line, "U, K, E (%d) = %lf %lf %lf\n", l, l <= 10 ? 0.1 * l : 0.0,
                  l <= 10 ? 0.001 : 0.0, l <= 10 ? 0.0001 : 0.0);
    s += line;
  }
  return s;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace

// `flow`: the sampled profiles carry some u.  Periodic profiles sampled
// from water at rest stand back for the uniform inflow (they would bring no
// water in); the file's stand as they are.
TEST(InflowBoundary, TreatmentChoice) {
  ExpectCleanChild([] {
    struct Case {
      int cyclic, cyclicFlag, iter, resultRead, table, level, log, flow;
      InflowTreatment want;
    };
    using T = InflowTreatment;
    const Case cases[] = {
        {0, 0, 5, 0, 0, 0, 0, 1, T::Uniform},
        {5, 0, 1, 0, 0, 0, 0, 1, T::Uniform},
        {5, 0, 2, 0, 0, 0, 0, 1, T::Periodic},
        {5, 0, 2, 0, 0, 0, 0, 0, T::Uniform},
        {5, 0, 0, 1, 0, 0, 0, 1, T::Periodic},
        {5, 0, 0, 1, 0, 0, 0, 0, T::Uniform},
        {5, 1, 0, 0, 0, 0, 0, 1, T::Periodic},
        {5, 1, 0, 0, 0, 0, 0, 0, T::Periodic},
        {5, 0, 3, 1, 0, 2, 0, 1, T::Coarse},
        {5, 0, 3, 0, 0, 1, 1, 1, T::Periodic},
        {5, 0, 0, 0, 0, 0, 1, 1, T::None},
        {5, 0, 3, 0, 0, 0, 1, 0, T::None},
        {5, 0, 1, 0, 3, 0, 1, 1, T::Table},
        {0, 0, 0, 0, 3, 0, 1, 0, T::TableThenLog},
        {0, 0, 0, 0, 3, 2, 1, 0, T::TableThenCoarse},
        {0, 0, 0, 0, 3, 0, 0, 0, T::Table},
        {0, 0, 0, 0, 0, 2, 1, 0, T::Coarse},
        {0, 0, 0, 0, 0, 0, 2, 0, T::Log},
        {5, 0, 4, 0, 0, 0, 0, 1, T::Periodic},
        {5, 0, 4, 0, 0, 0, 0, 0, T::Uniform},
    };
    for (const Case& c : cases) {
      CyclicInflow = c.cyclic;
      CyclicFlag = c.cyclicFlag;
      Iter = c.iter;
      ResultRead = c.resultRead;
      NoInflowI = c.table;
      CurrentLevel = c.level;
      LogInflowMode = c.log;
      InflowProfileU[1] = c.flow ? 0.5 : 0.0;
      if (ChooseInflowTreatment() != c.want) ChildFail(__FILE__, __LINE__, "case " + std::to_string(&c - cases));
    }
  });
}

TEST(InflowBoundary, UniformInflow) {
  ExpectCleanChild([] {
    LoadForInflow();
    struct Case {
      int equation;
      double source;
    };
    // u = Q / (1000 A) = 0.5 m/s along +x; k and epsilon carried by the mass flow.
    const Case cases[] = {{1, 2500.0}, {2, 0.0}, {3, 0.0}, {4, 0.0}, {5, 3.125}, {6, 5000.0 * 3.95e-6}};
    for (const Case& c : cases) {
      Assemble(c.equation);
      const Sums s = SumOver(West);
      CHILD_EXPECT_NEAR(s.cap, 5000.0, 1e-9);
      CHILD_EXPECT_NEAR(s.source, c.source, 1e-9);
      ExpectMarks(1);
    }
  });
}

TEST(InflowBoundary, OneDischargeRule) {
  ExpectCleanChild([] {
    LoadForInflow();
    CHILD_EXPECT(AllocateTimeiTables());
    struct Case {
      bool rows;
      double v0, v1, time, record, q;
      int mark;
    };
    const Case cases[] = {
        {true, 5.0, 10.0, 50.0, 5000.0, 7500.0, 1},
        // After the last row its value holds.
        {true, 5.0, 10.0, 150.0, 5000.0, 10000.0, 1},
        // An ebb of 1 m3/s: the inflow group becomes an outflow group,
        // marked -1, with no inflow term.
        {true, -1.0, -1.0, 50.0, 5000.0, -1000.0, -1},
        {true, 0.0, 0.0, 50.0, 5000.0, 0.0, 0},
        {false, 0.0, 0.0, 50.0, -5000.0, -5000.0, -1},
    };
    for (const Case& c : cases) {
      TimeiSedFlag = c.rows ? 1 : 0;
      NoTimeiRows = 2;
      TimeiTimes[0] = 0.0;
      TimeiTimes[1] = 100.0;
      TimeiSedRows[0][1] = c.v0;
      TimeiSedRows[1][1] = c.v1;
      stime = c.time;
      DischargeGroups[1].Discharge = c.record;
      CHILD_EXPECT_NEAR(CurrentGroupDischarge(1), c.q, 1e-9);
      Assemble(1);
      CHILD_EXPECT_NEAR(SumOver(West).cap, c.q > 0 ? c.q : 0.0, 1e-9);
      ExpectMarks(c.mark);
    }
  });
}

TEST(InflowBoundary, LogarithmicInflow) {
  TempDir d;
  const std::string log = ExpectCleanChild(d.path, [] {
    LoadForInflow("F 202 1 0.05\nF 1 R\n");
    Assemble(1, 1);
    CHILD_EXPECT_NEAR(SumOver(West).cap, 5000.0, 1e-9);
    ExpectMarks(1);
    // Velocity of a face: its mass flux / 1000; one face per cell, 0.2 m2.
    for (int c = 1; c <= NoCells; ++c) {
      if (!West(c)) continue;
      if (Ccellb[c] == 0) CHILD_EXPECT_NEAR(Cap[c] / 200.0, 0.313118, 1e-6);
      if (Ccellt[c] == 0) CHILD_EXPECT_NEAR(Cap[c] / 200.0, 0.584187, 1e-6);
    }
  });
  EXPECT_NE(log.find("Boundary condition, logarithmic inflow. uplus = 584.186802\n"
                     "levbed = 0.000000, k = -1, Vel = 0.584187, Area = 0.200000\n"
                     "source = "),
            std::string::npos)
      << log;
  EXPECT_TRUE(EndsWith(log, ", Equation = 1\n")) << log;
}

TEST(InflowBoundary, LogarithmicInflowRoughnessAndBeds) {
  ExpectCleanChild([] {
    // Without a roughness of its own the profile takes the bed's: (26/50)^6.
    LoadForInflow("F 202 1 0\n");
    CHILD_EXPECT_NEAR(LogInflowKs(), 0.0197706, 1e-7);
    Assemble(1, 3);
    CHILD_EXPECT_NEAR(SumOver(West).cap, 5000.0, 1e-9);
    for (int c = 1; c <= NoCells; ++c) CHILD_EXPECT(std::isfinite(Cap[c]) && std::isfinite(Csource[c]));
    // A face centre below the lowest bed gets the floor, not a NaN.
    CHILD_EXPECT(LogInflowFactor(0.0, 0.5, 0.05) == 1e-7);
    CHILD_EXPECT(LogInflowFactor(0.5, 0.5, 0.05) == 1e-7);

    // The first column raised by 0.5 m: measured from the group's lowest bed
    // its top face runs faster than the next column's, from its own bed as
    // fast.
    for (int c = 1; c <= NoCells; ++c)
      if (West(c) && Cycenter[c] < 2.0) Czcenter[c] += 0.5;
    auto topOf = [](double y) {
      for (int c = 1; c <= NoCells; ++c)
        if (West(c) && Ccellt[c] == 0 && std::fabs(Cycenter[c] - y) < 0.5) return Cap[c];
      return -1.0;
    };
    LogInflowMode = 1;
    Assemble(1, 3);
    CHILD_EXPECT(topOf(1.0) > topOf(3.0) * 1.01);
    LogInflowMode = 2;
    Assemble(1, 3);
    CHILD_EXPECT_NEAR(topOf(1.0), topOf(3.0), 1e-9);
    CHILD_EXPECT_NEAR(SumOver(West).cap, 5000.0, 1e-9);
  });
}

TEST(InflowBoundary, TableOfGroupOne) {
  TempDir d;
  // Columns 2 and 3 of the table, levels 2 to 5 (the four bottom cells).
  std::string table;
  for (int l = 2; l <= 5; ++l)
    table += "D 2 " + std::to_string(l) + " 1.0 0.5 0.0 0.001 0.0001\nD 3 " + std::to_string(l) +
             " 2.0 0.0 0.0 0.002 0.0002\n";
  WriteFile(d.file("inflow"), table);
  ExpectCleanChild(d.path, [] {
    LoadForInflow();
    CHILD_EXPECT(NoInflowI == 3 && InflowMaxK == 5);
    Assemble(1);
    // The list runs column by column from y = 1; the counter starts at 1 and
    // rises at each top cell, so only the first two columns are treated.
    for (int c = 1; c <= NoCells; ++c) {
      if (!West(c)) continue;
      const int column = (int)(Cycenter[c] / 2.0) + 2;
      const bool treated = column <= 3;
      const double source = !treated || LevelFromBed(c) > 4 ? 0.0 : column == 2 ? 100.0 : 200.0;
      CHILD_EXPECT_NEAR(Cap[c], treated ? 100.0 : 0.0, 1e-9);
      CHILD_EXPECT_NEAR(Csource[c], source, 1e-9);
      CHILD_EXPECT(CdischargeGroup[c] == (treated ? 1 : 0));
    }
    Assemble(5);
    CHILD_EXPECT_NEAR(SumOver(West).source, 4 * 0.001 * 100.0 + 4 * 0.002 * 100.0, 1e-12);

    // With a logarithmic profile the table's group is not treated again.
    LogInflowMode = 1;
    LogInflowRoughness = 0.05;
    Assemble(1);
    CHILD_EXPECT_NEAR(SumOver(West).cap, 2000.0, 1e-9);
  });
}

TEST(InflowBoundary, TableAndLogarithmicProfileAddTheDischargeOnce) {
  TempDir d;
  WriteFile(d.file("inflow"), "D 6 11 0.5 0.0 0.0 0.001 0.0001\n");
  ExpectCleanChild(d.path, [] {
    LoadForInflow("F 202 1 0.05\n");
    Assemble(1);
    CHILD_EXPECT_NEAR(SumOver(West).cap, 5000.0, 1e-9);
    ExpectMarks(1);
  });
}

TEST(InflowBoundary, CoarseLevel) {
  ExpectCleanChild([] {
    LoadForInflow("F 152 2\n");
    CHILD_EXPECT(!Cchildren.empty());
    // Each cell's coarser cell: the bottom cell of its column; the first
    // column's cells have none.
    for (int c = 1; c <= NoCells; ++c) {
      int b = c;
      while (Ccellb[b] > 0) b = Ccellb[b];
      Cchildren[c][0] = West(c) && Cycenter[c] < 2.0 ? 0 : b;
    }
    CurrentLevel = 2;
    Assemble(1);
    for (int c = 1; c <= NoCells; ++c) {
      const bool coarse = Ccellb[c] == 0 && !(West(c) && Cycenter[c] < 2.0);
      const int want = !coarse ? 0 : West(c) ? 1 : East(c) ? -2 : 0;
      if (CdischargeGroup[c] != want) ChildFail(__FILE__, __LINE__, "mark of cell " + std::to_string(c));
      CHILD_EXPECT_NEAR(Cap[c], coarse && West(c) ? 1000.0 : 0.0, 1e-9);
    }
  });
}

TEST(InflowBoundary, PeriodicProfilesFromTheOutflowColumns) {
  TempDir d;
  const std::string log = ExpectCleanChild(d.path, [] {
    LoadForInflow("F 174 5\n");
    for (int c = 1; c <= NoCells; ++c) {
      Cvelx[c] = 0.1 * LevelFromBed(c);
      Ckinen[c] = 0.001;
      Cepsilon[c] = 0.0001;
    }
    for (int iter = 0; iter <= 10; ++iter) {
      Assemble(1, iter);
      const Sums s = SumOver(West);
      CHILD_EXPECT_NEAR(s.cap, 5000.0, 1e-9);
      ExpectMarks(1);
      if (iter < 2) {
        // The uniform treatment until the profiles take over.
        CHILD_EXPECT_NEAR(s.source, 2500.0, 1e-9);
        continue;
      }
      for (int c = 1; c <= NoCells; ++c) {
        if (!West(c)) continue;
        if (Ccellb[c] == 0) CHILD_EXPECT_NEAR(Csource[c], 10.0, 1e-9);
        if (Ccellt[c] == 0) CHILD_EXPECT_NEAR(Csource[c], 100.0, 1e-9);
      }
    }
    // No momentum for v; k from its profile.
    Assemble(2, 3);
    CHILD_EXPECT_NEAR(SumOver(West).source, 0.0, 0.0);
    CHILD_EXPECT_NEAR(SumOver(West).cap, 5000.0, 1e-9);
    Assemble(5, 3);
    CHILD_EXPECT_NEAR(SumOver(West).source, 0.001 * 5000.0, 1e-9);
  });
  // Iterations 0, 1, 5 and 10.
  EXPECT_EQ(Occurrences(log, CyclicLog()), 4) << log;
  EXPECT_EQ(Occurrences(log, "Cyclic values"), 4);
}

TEST(InflowBoundary, PeriodicProfilesFromTheCyclicFile) {
  TempDir d;
  std::string file;
  for (int l = 1; l <= 10; ++l) file += std::to_string(l) + " 0.5 0.001 0.0001\n";
  WriteFile(d.file("cyclic"), file);
  const std::string log = ExpectCleanChild(d.path, [] {
    LoadForInflow("F 174 5\n");
    CHILD_EXPECT(CyclicFlag == 1);
    Assemble(1, 0);
    CHILD_EXPECT_NEAR(SumOver(West).cap, 5000.0, 1e-9);
    for (int c = 1; c <= NoCells; ++c)
      if (West(c) && Ccellb[c] == 0) CHILD_EXPECT_NEAR(Csource[c], 50.0, 1e-9);
    // A negative record discharge makes an outflow group.
    DischargeGroups[1].Discharge = -5000.0;
    Assemble(1, 0);
    CHILD_EXPECT(SumOver(West).cap == 0.0);
    ExpectMarks(-1);
  });
  EXPECT_EQ(log.find("Cyclic values"), std::string::npos) << log;
}

// "F 174" 5 from rest: the profiles sampled at iteration 1 are those of
// water at rest, so the groups keep their uniform inflow and the profiles
// are sampled again at iteration 2, from flow, then at 5 and 10.  (They
// once took over with u 0 everywhere: no water came in, and the run ended
// at iteration 2 with "Error in continuity".)
TEST(InflowBoundary, PeriodicInflowFromRestWaitsForFlowInItsProfiles) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UYHWM", "F 174 5\nK 1 12 50000\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_EQ(log.find("Error in continuity"), std::string::npos) << log;
  EXPECT_EQ(Occurrences(log, "Cyclic values"), 4) << log;
  EXPECT_TRUE(InOrder(log, {"Cyclic values", "U, K, E (1) = 0.000000 ", "Iter: 1,", "Cyclic values", "Iter: 2,"}))
      << log;
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel());
    const ResultFile r = ReadResultFile("result");
    CHILD_EXPECT(r.ok && r.iter == 12);
    const std::map<long, double> sections = SectionDischarges(r);
    CHILD_EXPECT(sections.size() == 49);
    for (const auto& [x, q] : sections) CHILD_EXPECT_NEAR(q, 5000.0, 5.01);
  });
}
