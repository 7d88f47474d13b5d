// Run letter N of "F 2": the elastic stress computation on the column read by
// letter U, through the headless engine (the displacements in the result file
// of letter M) and through the initial run's letters; without "F 248" 1 the
// letter does nothing.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "model/model.h"
#include "runctl/startup.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/stress_column.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const char* kFinished = " Initial run finished       \n";
const std::string kColumnGrid = "G 1 4 4 11 1\nG 3 0 1 2 3 4 5 6 7 8 9 10\n";

// lambda + 2 mu of the defaults E 6.5e7 and nu 0.4.
constexpr double Constrained = 6.5e7 * 0.6 / (0.2 * 1.4);

bool Near(double got, double want, double rel) { return std::fabs(got - want) <= rel * std::fabs(want); }

// The column's files and `control` in `d`; the headless engine runs there,
// exits 0 and prints `out`.
void RunColumnFolder(const TempDir& d, const std::string& control, const std::string& out = kFinished) {
  WriteStressColumnFiles(d.path);
  WriteFile(d.file("control"), control);
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, out);
}

// u, v and w of the "C" records of a result file, by cell.
std::map<int, std::array<double, 3>> CellRecords(const std::string& text) {
  std::map<int, std::array<double, 3>> records;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    int c;
    std::array<double, 3> v;
    if (std::sscanf(line.c_str(), "C %d %lf %lf %lf", &c, &v[0], &v[1], &v[2]) == 4) records[c] = v;
  }
  return records;
}

}  // namespace

// "F 2 UNMX": read the column, settle it, write the result file, end.
TEST(LetterN, ColumnSettlesEndToEnd) {
  TempDir d;
  RunColumnFolder(d, StressColumnControl("F 259 3\nK 1 300 50000\nF 2 UNMX\n"), "");
  const auto records = CellRecords(ReadFile(d.file("result")));
  ASSERT_EQ(records.size(), 10u);
  EXPECT_TRUE(Near(records.at(10)[2], -3.5215e-3, 5e-3)) << records.at(10)[2];
  EXPECT_TRUE(Near(records.at(10)[2], -9810.0 * 100 / (2 * Constrained), 1e-6)) << records.at(10)[2];
  EXPECT_TRUE(Near(records.at(1)[2], -3.52e-4, 5e-3)) << records.at(1)[2];
  for (const auto& [c, v] : records) EXPECT_TRUE(std::fabs(v[0]) <= 1e-12 && std::fabs(v[1]) <= 1e-12) << c;
}

// The same through the initial run's letters, in process.
TEST(LetterN, ColumnSettlesThroughTheLetters) {
  TempDir d;
  const std::string control = StressColumnControl("F 259 3\nK 1 300 50000\nF 2 UN\n");
  RunColumnFolder(d, control);
  ExpectCleanChild(d.path, [control] {
    StartUpToAllocation(control);
    CHILD_EXPECT(RunLetters());
    CHILD_EXPECT(NoCells == 10);
    CHILD_EXPECT(Near(Cvelz[10], -9810.0 * 100 / (2 * Constrained), 5e-3));
    CHILD_EXPECT(Near(Cvelz[1], -3.52e-4, 5e-3));
    for (int c = 1; c <= 10; ++c) CHILD_EXPECT(std::fabs(Cvelx[c]) <= 1e-12 && std::fabs(Cvely[c]) <= 1e-12);
  });
}

TEST(LetterN, WithoutF248DoesNothing) {
  TempDir d;
  const std::string control = kColumnGrid + "F 259 3\nK 1 300 50000\nF 2 UN\n";
  RunColumnFolder(d, control);

  ExpectCleanChild(d.path, [control] {
    StartUpToAllocation(control);
    CHILD_EXPECT(StressFlag == 0 && LetterTable[(int)'U'].action() == 0);
    for (int c = 1; c <= NoCells; ++c) Cvelx[c] = Cvely[c] = Cvelz[c] = Cap[c] = 0.5 * c;
    for (int f = 1; f <= NoSurfaces; ++f) Fflux[f] = 2.0 * f;
    CHILD_EXPECT(LetterTable[(int)'N'].action() == 0);
    for (int c = 1; c <= NoCells; ++c)
      CHILD_EXPECT(Cvelx[c] == 0.5 * c && Cvely[c] == 0.5 * c && Cvelz[c] == 0.5 * c && Cap[c] == 0.5 * c);
    for (int f = 1; f <= NoSurfaces; ++f) CHILD_EXPECT(Fflux[f] == 2.0 * f);
  });
}
