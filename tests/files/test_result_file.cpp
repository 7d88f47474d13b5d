// The result file: numbered names, the text and binary layouts written by
// the flow runs and read back by letter R, and the records a reader must not
// take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "files/numbered_names.h"
#include "files/result_file.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::string Name(const NameSeries& s, int n) {
  char name[64];
  SeriesName(s, n, name, sizeof name);
  return name;
}

std::string FirstFree(const NameSeries& s) {
  char name[64];
  FirstFreeName(s, name, sizeof name);
  return name;
}

}  // namespace

TEST(NumberedNames, FormatsOfBothFamilies) {
  constexpr NameSeries tec2{"tec2_", 5, ".dat"};
  const struct {
    NameSeries s;
    int n;
    const char* name;
  } cases[] = {{ResultSeries, 0, "result.000"},     {ResultSeries, 9, "result.009"},
               {ResultSeries, 10, "result.010"},    {ResultSeries, 100, "result.100"},
               {ResultSeries, 1000, "result.1000"}, {CompresSeries, 42, "compres.042"},
               {tec2, 0, "tec2_00000.dat"},         {tec2, 9999, "tec2_09999.dat"},
               {tec2, 10000, "tec2_10000.dat"}};
  for (const auto& c : cases) EXPECT_EQ(Name(c.s, c.n), c.name);
}

// The search starts from 0 at every write and fills gaps.
TEST(NumberedNames, TheFirstFreeNumber) {
  ExpectCleanChild([] {
    CHILD_EXPECT(FirstFree(ResultSeries) == "result.000");
    for (int n = 0; n < 100; ++n) WriteFile(Name(ResultSeries, n), "");
    CHILD_EXPECT(FirstFree(ResultSeries) == "result.100");
    std::filesystem::remove("result.037");
    CHILD_EXPECT(FirstFree(ResultSeries) == "result.037");
    CHILD_EXPECT(FirstFree(BedresSeries) == "bedres.000");
  });
}

// "P 10" 5 numbers every result: those of iterations 4, 9, 14, 19 and 24 and
// letter M's fill the free numbers around the files already there.
TEST(ResultFile, NumberedSeriesOfAFlowRun) {
  TempDir d;
  WriteFile(d.file("result.000"), "kept\n");
  WriteFile(d.file("result.002"), "kept\n");
  const EngineRun run = RunChannel(d.path, "UYHWM", "P 10 5\nK 1 25 50000\nF 53 7 100 1 1\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  std::vector<int> reported;
  for (const std::string& l : LinesStartingWith(log, "Iter: ")) reported.push_back(std::stoi(l.substr(6)));
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 20, 21, 25}));
  EXPECT_EQ(ReadFile(d.file("result.000")), "kept\n");
  EXPECT_EQ(ReadFile(d.file("result.002")), "kept\n");
  const struct {
    const char* name;
    int iter;
  } written[] = {{"result.001", 4},  {"result.003", 9},  {"result.004", 14},
                 {"result.005", 19}, {"result.006", 24}, {"result.007", 25}};
  for (const auto& w : written) {
    const ResultFile r = ReadResultFile(d.file(w.name));
    EXPECT_TRUE(r.ok) << w.name;
    EXPECT_EQ(r.iter, w.iter) << w.name;
  }
  EXPECT_FALSE(FileExists(d.file("result.008")));
  EXPECT_FALSE(FileExists(d.file("result")));
}

// "F 48" 15: every array whole, element 0 included, with the live counts;
// a file one byte short is refused.
TEST(ResultFile, BinaryLayoutReadsBackUnchanged) {
  TempDir d;
  EngineRun run = RunChannel(d.path, "UYHWM", "K 1 3 50000\nF 48 15\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string written = ReadFile(d.file("resultb"));
  EXPECT_EQ(written.size(), 186456u);
  WriteFile(d.file("control"), ChannelControl("URM") + "F 48 15\n");
  run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(ReadFile(d.file("boogie")).find("Have read 0 cell values from result file\n"), std::string::npos);
  EXPECT_TRUE(ReadFile(d.file("resultb")) == written);

  WriteFile(d.file("resultb"), written.substr(0, written.size() - 1));
  WriteFile(d.file("control"), ChannelControl("URM") + "F 48 15\n");
  run = RunEngine(d.path);
  EXPECT_EQ(run.status, 252);
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error reading 'resultb' file\n"));
}

// A result file of another cell list: the size error names the count that
// differs, and the run letters end.
TEST(ResultFile, CountsOfAnotherGrid) {
  TempDir d;
  EngineRun run = RunChannel(d.path, "UYHWM", "K 1 0 50000\n");
  ASSERT_EQ(run.status, 0) << run.out;
  std::string result = ReadFile(d.file("result"));
  const std::string counts = "U 3366 2500 8300 1 0 0\n";
  ASSERT_NE(result.find(counts), std::string::npos);
  result.replace(result.find(counts), counts.size(), "U 3366 2501 8300 1 0 0\n");
  WriteFile(d.file("result"), result);
  WriteFile(d.file("control"), ChannelControl("URM"));
  run = RunEngine(d.path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, " Error reading result file        \n");
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log, {"Error reading result file, array size is not correct\n",
                            "read if the F 37 data set is larger than zero\n",
                            "No. cells in grid: 2500, no. cells in result file: 2501\n", "MaxDepth = ",
                            "an H at the end of the F 2 data set. Then read this file before reading the result file\n"}))
      << log;
  for (const char* other : {"No. points", "No. surfaces", "No. blocks", "No. connections", "No. connecting"})
    EXPECT_EQ(log.find(other), std::string::npos) << other;
}

// The title may hold any letter; records outside the cell list, or that do
// not read, change nothing and are not counted.
TEST(ResultFile, RecordsTheReaderMustNotTake) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    CHILD_EXPECT(Cvelx.size() > NoCells + 1 && Fflux.size() > NoSurfaces + 1);
    for (int c = 0; c <= NoCells + 1; ++c) Cvelx[c] = 1.0 * c;
    for (int s = 0; s <= NoSurfaces + 1; ++s) Fflux[s] = 2.0 * s;
    std::string text = "Upper reach\nResults, iter = 7\nResiduals: 0 0 0 0 0 0\nRoughness : 0.1\n";
    text += "U 3366 2500 8300 1 0 0\n i     u     v     w     k    e     p\n";
    text += "C 0 9 9 9 9 9 9\nC 2501 9 9 9 9 9 9\nF 8301 9\nC 5 x\n";
    for (int c = 1; c <= 2500; ++c) text += "C " + std::to_string(c) + " 0.5 0 0 0.001 0.0001 3\n";
    for (int s = 1; s <= 8300; ++s) text += "F " + std::to_string(s) + " 100\n";
    WriteFile("result", text);
    CHILD_EXPECT(readres() == 0);
    CHILD_EXPECT(EndsWith(ReadFile("boogie"), "Have read 2500 cell values from result file\n"));
    CHILD_EXPECT(Cvelx[0] == 0.0 && Cvelx[2501] == 2501.0 && Fflux[0] == 0.0 && Fflux[8301] == 2.0 * 8301);
    CHILD_EXPECT(Cvelx[5] == 0.5 && Pres[2500] == 3.0 && Fflux[8300] == 100.0);
    CHILD_EXPECT(ArraysReady == 1 && ResultRead == 1);
    // The eddy viscosity of the cells read follows from k and epsilon.
    CHILD_EXPECT(std::fabs(Cgamma[7] - std::min(MaxGamma, 90 * 1e-6 / (1e-4 + 1e-20) + MinGamma + ArtEddyVisc)) <
                 1e-12);
  });
}

TEST(ResultFile, AMissingFileEndsTheLetters) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UR");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "cannot open file 'result' \n");
  // The status text, which the engine printed, is the log's last line too.
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Warning: have not been able to open the file 'result' for reading \ncannot open file 'result'\n"));
}
