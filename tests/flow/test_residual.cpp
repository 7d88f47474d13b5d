/*
 * Checks the residual sums on a three-cell row in which cell 2 alone is free and its balance can
 * be worked out by hand. BuildResidualRow sets the global fields, and each test then changes the
 * few entries it is about before calling ComputeResidual or ComputeResidualRegion, so the
 * overrides must follow the builder. Results are read from the global residual arrays inside the
 * child process, or from the `boogie` log once the child has ended. DumpAfter and Joined reduce a
 * logged stencil dump to its line names, so dumps are compared by content and order but not by
 * their numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "flow/residual.h"
#include "flow_box.h"
#include "model/model.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Three cells in a row; cell 2 with Caw = Cae = 1, Cap 3, Csource 1.5,
// f = 1, 2, 4; cells 1 and 3 held (Cap 1e15).  R(2) = 1 + 4 + 1.5 - 6 = 0.5.
void BuildResidualRow(int equation) {
  BuildFlowBox(3, 1, 1);
  Equation = equation;
  const double f[3] = {1, 2, 4};
  for (int c = 1; c <= 3; ++c) {
    Cf[c] = f[c - 1];
    Cap[c] = 1e15;
    Csource[c] = 0.0;
  }
  Caw[2] = Cae[2] = 1.0;
  Cap[2] = 3.0;
  Csource[2] = 1.5;
  // A nonzero reference for every equation used here; a share is |R| / 0.1, so R = 0.5 counts as
  // 5.
  for (int e = 1; e <= 6; ++e) ResidualRef[e] = 0.1;
}

TEST(Residual, SevenPointSumAndField) {
  ExpectCleanChild([] {
    StartCellTest();
    BuildResidualRow(1);
    // Starts at 1 to show that the call adds to the running value: 1 + 0.5 / 0.1 = 6.
    MaxResidual[1] = 1.0;
    Cvelx_res[1] = Cvelx_res[3] = -7.0;
    ComputeResidual(1, 3);
    ExpectNear("MaxResidual[1]", MaxResidual[1], 6.0, 1e-12);
    // The field holds the residual divided by the centre coefficient, R / Cap.
    ExpectNear("Cvelx_res[2]", Cvelx_res[2], 0.5 / 3, 1e-15);
    // Held cells keep their entries.
    ExpectNear("Cvelx_res[1]", Cvelx_res[1], -7.0, 0.0);
    // The region form returns the same share.
    ExpectNear("region", ComputeResidualRegion(1, 3), 5.0, 1e-12);
    // The pressure correction sums |Csource| of every cell, held or not,
    // and keeps Csource itself.
    Equation = 4;
    // Cleared because the call accumulates; otherwise the 6-style carry-over seen above would
    // enter the sum.
    MaxResidual[4] = 0.0;
    // Negative on purpose: absolute values give 3.5 / 0.1 = 35, a signed sum would give -5.
    Csource[1] = -2.0;
    ComputeResidual(1, 3);
    ExpectNear("MaxResidual[4]", MaxResidual[4], (2.0 + 1.5) / 0.1, 1e-12);
    ExpectNear("Cpres_res[1]", Cpres_res[1], -2.0, 0.0);
    ExpectNear("Cpres_res[2]", Cpres_res[2], 1.5, 0.0);
  });
}

// The names of the lines (up to their ':' or '=') that follow `head` up to
// the empty line.
std::vector<std::string> DumpAfter(const std::string& log, const std::string& head) {
  // Stays empty when the head is missing. Names are cut at the separator, so a blank before it
  // remains, as in "anb ".
  std::vector<std::string> lines;
  const size_t at = log.find(head);
  if (at == std::string::npos) return lines;
  std::istringstream s(log.substr(at));
  std::string line;
  // Consumes the head line itself, which is not part of the dump.
  std::getline(s, line);
  while (std::getline(s, line) && !line.empty()) lines.push_back(line.substr(0, line.find_first_of(":=")));
  return lines;
}

// The "|" after each name keeps the boundaries visible, so {"ab"} and {"a", "b"} differ.
std::string Joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + "|";
  return s;
}

TEST(Residual, LargeResidualLinesAndStencilDumps) {
  struct Row {
    const char* name;
    const char* control;
    int equation;
    std::function<void()> settings;
    const char* head;
    std::vector<std::string> dump;  // the line names, in order; empty: no dump
  };
  const std::vector<std::string> seven = {
      "Source, ap, anb ", "Vol, Ckdist, areas", "InvAp",    "Fluxes",   "X-velocities",       "Y-velocities",
      "Z-velocities",     "kinen",              "epsilon",  "gamma",    "Pressure",           "TurbDensFlag",
      "Eps-data central", "Eps-data west",      "Eps-data east", "Eps-data north", "Eps-data south"};
  std::vector<std::string> thirteen = seven;
  // This insertion must come first: it shifts the later names by one, so index 10 below falls
  // between "epsilon" and "gamma".
  thirteen.insert(thirteen.begin() + 1, "anbb ");
  thirteen.insert(thirteen.begin() + 10, "epsilon,nbb");
  std::vector<std::string> pressure = seven;
  // Index 10 of the seven-point list is "Pressure", which the dump for equation 4 lacks.
  pressure.erase(pressure.begin() + 10);
  const Row rows[] = {
      {"7-point", "F 153 0\nF 38 0\n", 1, nullptr, "Large residual for f(2,1) : 0.5, value: 2.000000\n", {}},
      {"7-point dump", "F 153 0\nF 38 0\nF 1 E\n", 1, nullptr, "Large residual for f(2,1) : 0.5, value: 2.000000\n",
       seven},
      {"13-point dump", "F 153 0\nF 38 0\nF 1 E\n", 1, [] { SOUFlag[1] = 1; },
       "Large residual for f(2,1) : 0.5, value: 2.000000\n", thirteen},
      {"pressure dump", "F 153 0\nF 38 0\nF 1 E\n", 4, nullptr, "Large residual for f(2,4) : 1.5, value: 2.000000\n",
       pressure},
  };
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control, row.settings);
      BuildResidualRow(row.equation);
      ComputeResidual(1, 3);
    });
    const std::string log = ReadFile(dir.file("boogie"));
    EXPECT_TRUE(r.ok() && r.status == 0) << row.name << "\n" << r.failures;
    EXPECT_NE(log.find(row.head), std::string::npos) << row.name << "\n" << log;
    // Only cell 2 has a residual.
    EXPECT_EQ(log.find("Large residual for f(1,"), std::string::npos) << row.name;
    if (!row.dump.empty()) {
      EXPECT_EQ(Joined(DumpAfter(log, row.head)), Joined(row.dump)) << row.name << "\n" << log;
      EXPECT_NE(log.find("Eps-data south: 0 0 0 0 0 0 0 0 0 0\n\n"), std::string::npos) << row.name << "\n" << log;
    } else {
      EXPECT_EQ(log.find("Source, ap, anb"), std::string::npos) << row.name;
    }
  }
}

// Above 10000 a momentum residual is logged whatever the threshold; a
// pressure residual is not.  The default "F 153" 1 logs nothing.
TEST(Residual, ResidualsAboveTenThousand) {
  struct Row {
    const char* control;
    int equation;
    bool logged;
  };
  // The control text leaves "F 38" unset, so the first two rows differ only in the equation.
  for (const Row& row : {Row{"F 153 0\n", 1, true}, Row{"F 153 0\n", 4, false}, Row{"", 1, false}}) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest(row.control);
      BuildResidualRow(row.equation);
      // Replaces the builder's 1.5: equation 1 gets R = 1 + 4 + 20000 - 6 = 19999, and equation 4
      // takes the 20000 itself.
      Csource[2] = 20000.0;
      ComputeResidual(1, 3);
    });
    EXPECT_TRUE(r.ok() && r.status == 0) << r.failures;
    EXPECT_EQ(ReadFile(dir.file("boogie")).find("Large residual") != std::string::npos, row.logged)
        << row.control << " equation " << row.equation;
  }
}

TEST(Residual, UnsetReferenceEndsWithInconsistentInput) {
  struct Row {
    bool region;
    int first, last;
    const char* tail;
  };
  // The range 3 to 2 holds no cells, yet the error is still expected: the reference is checked
  // even when there is nothing to sum.
  const Row rows[] = {{false, 1, 3, "Error, residual not set for Equation no. 5\n"},
                      {false, 3, 2, "Error, residual not set for Equation no. 5\n"},
                      {true, 1, 3, "Error residual not set\n"}};
  for (const Row& row : rows) {
    TempDir dir;
    auto r = RunInChild(dir.path, [&] {
      StartCellTest();
      BuildResidualRow(5);
      // Must follow BuildResidualRow, which sets this reference to 0.1.
      ResidualRef[5] = 0.0;
      if (row.region)
        ComputeResidualRegion(row.first, row.last);
      else
        ComputeResidual(row.first, row.last);
    });
    EXPECT_EQ(r.status, 252);
    const std::string log = ReadFile(dir.file("boogie"));
    // The message has to be the last text in the log, so nothing may be written after it.
    EXPECT_TRUE(EndsWith(log, row.tail)) << log;
  }
}

}  // namespace
