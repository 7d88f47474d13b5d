// The main water-flow driver with its parallel regions: which regions the
// values of "G 50" fork, the report of a bad centre coefficient met in a
// region, runs on several thread counts that must agree with each other
// and with the serial form, and the clock lines of "F 1" P.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "flow/assembly_ranges.h"
#include "flow/parallel_regions.h"
#include "flow/water_solve.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::set<int> forked;

// The regions the table forks with value n of "G 50" at v and the others 0.
std::set<int> ExpectedRegions(int n, int v) {
  std::set<int> all = {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  auto drop = [&](std::initializer_list<int> r) {
    for (int x : r) all.erase(x);
  };
  const bool one = v == 1, notZero = v != 0;
  switch (n) {
    case 1: if (notZero) drop({12}); break;
    case 2: if (one) drop({1, 2, 3}); break;
    case 3: if (notZero) drop({6, 7}); break;
    case 4: if (one) drop({8}); break;
    case 5: if (one) drop({10}); break;
    case 6: if (one) drop({11, 12}); break;
    case 7: if (one) drop({14, 15}); break;
    case 8: if (one) drop({9}); break;
    case 10: if (notZero) drop({13, 16}); break;
    default: break;  // the ninth value is the solvers'
  }
  return all;
}

std::string Names(const std::set<int>& s) {
  std::string t;
  for (int x : s) t += std::to_string(x) + " ";
  return t;
}

}  // namespace

// Each value 1 to 10 of "G 50" at 0, 1, 2 and 3 (the others 0) forks the
// regions of the table, one inner iteration on two threads; "F 206" 0 forks
// none.
TEST(ParallelRuns, SwitchesSelectTheForms) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("K 1 1 50000\nF 206 2\n"));
    WaterSolve();  // the face fluxes are refreshed from the second call on
    RegionForkHook = [](int r) { forked.insert(r); };
    for (int n = 1; n <= 10; ++n)
      for (int v = 0; v <= 3; ++v) {
        for (int& s : ParallelRegionSwitch) s = 0;
        ParallelRegionSwitch[n - 1] = v;
        forked.clear();
        WaterSolve();
        const std::set<int> want = ExpectedRegions(n, v);
        if (forked != want)
          ChildFail(__FILE__, __LINE__,
                    "G 50 value " + std::to_string(n) + " = " + std::to_string(v) + ": forked " + Names(forked) +
                        ", expected " + Names(want));
      }
    for (int& s : ParallelRegionSwitch) s = 0;
    NoThreads = 0;
    forked.clear();
    WaterSolve();
    CHILD_EXPECT(forked.empty());
    CHILD_EXPECT(ErrorFlag == 0);
  });
}

namespace {

double badValue = 0.0;

// Three bad U centre coefficients, in three of the seven chunks.
void MakeCentresBad(int first, int last) {
  for (int c : {2000, 1000, 1200})
    if (c >= first && c <= last) Cap[c] = badValue;
}

}  // namespace

// A bad U centre coefficient met in the completion region: after the join
// the lowest bad cell is reported with its stencil, the status text is set,
// `ErrorFlag` is 1, and the driver returns before the iteration's report.
// NaN counts as bad.  The serial form ("F 206" 0) names the same cell in its
// own report.
TEST(ParallelRuns, BadCentreCoefficientReportsTheLowestCell) {
  const std::vector<std::string> dump = {"Velocities: ",
                                         "Volume = ",
                                         "Neighbour indexes: ",
                                         "Ftype1: ",
                                         "Ftype2: ",
                                         "Neighbour anb: ",
                                         "Neighbour anbb: 0.000000e+00 0.000000e+00 0.000000e+00 0.000000e+00 "
                                         "0.000000e+00 0.000000e+00",
                                         "Cidist, l+nb: ",
                                         "Cjdist, l+nb: ",
                                         "Side fluxes (tbenws): ",
                                         "Side-side fluxes (tbenws): ",
                                         "Side areas (tbenws): ",
                                         "Gammas: l+anbb: ",
                                         "Bed level: ",
                                         "Water level: "};
  for (int P : {0, 1, 3, 7})
    for (double v : {0.0, std::nan("")}) {
      const std::string value = v == 0.0 ? "0.000000e+00" : "nan";
      TempDir d;
      const std::string log = ExpectCleanChild(d.path, [&] {
        CHILD_EXPECT(LoadChannel("K 1 3 50000\nF 206 " + std::to_string(P) + "\n"));
        badValue = v;
        MomentumCapTestHook = MakeCentresBad;
        WaterSolve();
        CHILD_EXPECT(ErrorFlag == 1);
        CHILD_EXPECT(WaterflowBusy == 0);
        const std::string m = GetMessageText();
        CHILD_EXPECT(m == "Error, Cap(1000) = " + value + "\n" || m == "Error, Cap(1000) = -" + value + "\n");
      });
      const std::vector<std::string> lines = Lines(log);
      const std::string head = P == 0 ? "Error 3, Cap(1000) = " : "Error 2, Cap(1000) = ";
      size_t at = 0;
      while (at < lines.size() && lines[at].compare(0, head.size(), head) != 0) ++at;
      ASSERT_LT(at, lines.size()) << "P = " << P << "\n" << log;
      std::string named = lines[at].substr(head.size());
      if (!named.empty() && named[0] == '-') named.erase(0, 1);
      EXPECT_EQ(named, value) << log;
      EXPECT_EQ(LinesStartingWith(log, "Iter:").size(), 0u) << log;
      if (P == 0) continue;
      // The dump of the region form: its lines, in order, and the last lines
      // of the log.
      ASSERT_EQ(lines.size() - at - 1, dump.size()) << "P = " << P << "\n" << log;
      for (size_t k = 0; k < dump.size(); ++k)
        EXPECT_EQ(lines[at + 1 + k].compare(0, dump[k].size(), dump[k]), 0) << "P = " << P << ": " << lines[at + 1 + k];
    }
}

namespace {

std::string Records(const std::string& result) {
  std::string out;
  for (const std::string& l : Lines(result))
    if (l.compare(0, 2, "C ") == 0 || l.compare(0, 2, "F ") == 0) out += l + "\n";
  return out;
}

// Every value of two result files agrees within 1e-9 relative, 1e-12
// absolute near 0.
bool Agree(const ResultFile& a, const ResultFile& b) {
  auto near = [](double x, double y) { return std::fabs(x - y) <= std::max(1e-9 * std::fabs(y), 1e-12); };
  if (!a.ok || !b.ok || a.cells.size() != b.cells.size() || a.faces.size() != b.faces.size()) return false;
  for (size_t c = 1; c < a.cells.size(); ++c)
    for (int k = 0; k < 6; ++k)
      if (!near(a.cells[c][k], b.cells[c][k])) return false;
  for (size_t f = 1; f < a.faces.size(); ++f)
    if (!near(a.faces[f], b.faces[f])) return false;
  return true;
}

const char* kTwentySerialSolvers = "K 1 20 50000\nG 50 0 0 0 0 0 0 0 0 1 0\n";

}  // namespace

// Twenty iterations with every region forked and the solvers serial: 1, 2,
// 4 and 8 threads write the same cell and face records, each run twice the
// same `result` and `boogie`, and the serial form agrees with them.
TEST(ParallelRuns, ThreadCountsAgree) {
  TempDir serial;
  ASSERT_EQ(RunChannel(serial.path, "UYHWM", std::string(kTwentySerialSolvers) + "F 206 0\n").status, 0);
  const std::string serialResult = ReadFile(serial.file("result"));
  std::string first;
  for (int P : {1, 2, 4, 8}) {
    TempDir a, b;
    const std::string extra = std::string(kTwentySerialSolvers) + "F 206 " + std::to_string(P) + "\n";
    ASSERT_EQ(RunChannel(a.path, "UYHWM", extra).status, 0) << P;
    ASSERT_EQ(RunChannel(b.path, "UYHWM", extra).status, 0) << P;
    const std::string result = ReadFile(a.file("result"));
    EXPECT_EQ(result, ReadFile(b.file("result"))) << "P = " << P;
    EXPECT_EQ(ReadFile(a.file("boogie")), ReadFile(b.file("boogie"))) << "P = " << P;
    if (first.empty()) first = Records(result);
    EXPECT_EQ(Records(result), first) << "P = " << P;
    EXPECT_TRUE(Agree(ReadResultFile(a.file("result")), ReadResultFile(serial.file("result")))) << "P = " << P;
  }
}

// A given thread count repeats itself: two runs of the channel on four
// threads write the same `result` byte for byte, with the solvers' own
// parallel forms (the dispatcher's chunks, GaussN's in-place and column
// pairs, the multigrid's chunked first level) as well as the regions.
TEST(ParallelRuns, FourThreadsRepeatTheirResult) {
  for (const char* setting : {"", "F 164 28\n", "F 164 30\n", "F 168 1\nK 5 0 0 0 10 0 0\n"}) {
    SCOPED_TRACE(setting);
    TempDir a, b;
    const std::string extra = std::string("K 1 30 50000\nF 206 4\n") + setting;
    ASSERT_EQ(RunChannel(a.path, "UYHWM", extra).status, 0);
    ASSERT_EQ(RunChannel(b.path, "UYHWM", extra).status, 0);
    const std::string result = ReadFile(a.file("result"));
    ASSERT_FALSE(result.empty());
    EXPECT_TRUE(result == ReadFile(b.file("result")));
    EXPECT_EQ(LinesStartingWith(ReadFile(a.file("boogie")), "Iter:"),
              LinesStartingWith(ReadFile(b.file("boogie")), "Iter:"));
  }
}

// The settings whose terms the regions must not drop: wind, Coriolis, a
// transient run with time weighting (six steps: the run diverges later in
// either form), and the isolated cells of "F 104".
TEST(ParallelRuns, FourThreadsAgreeWithSerialUnderEverySource) {
  for (const char* setting : {"F 52 10 1 0\n", "F 51 1e-4\n", "F 17 1\nF 61 0.5\nK 1 6 50000\n", "F 104 1\n"}) {
    TempDir s, p;
    const std::string extra = std::string(kTwentySerialSolvers) + setting;
    ASSERT_EQ(RunChannel(s.path, "UYHWM", extra + "F 206 0\n").status, 0) << setting;
    ASSERT_EQ(RunChannel(p.path, "UYHWM", extra + "F 206 4\n").status, 0) << setting;
    EXPECT_TRUE(Agree(ReadResultFile(p.file("result")), ReadResultFile(s.file("result")))) << setting;
  }
}

// "F 1" P: 25 clock lines after every report, none counting back in time.
// Slot 6 is a checkpoint of the parallel momentum assembly only: the serial
// run leaves it unset, and it prints 0.
TEST(ParallelRuns, ClockLinesOfEveryReport) {
  for (const char* threads : {"F 206 4\n", "F 206 0\n"}) {
    SCOPED_TRACE(threads);
    const bool serial = std::string(threads) == "F 206 0\n";
    TempDir d;
    ASSERT_EQ(RunChannel(d.path, "UYHWM", std::string("K 1 5 50000\nF 1 P\n") + threads).status, 0);
    const std::vector<std::string> lines = Lines(ReadFile(d.file("boogie")));
    int reports = 0;
    for (size_t k = 0; k < lines.size(); ++k) {
      if (lines[k].compare(0, 5, "Iter:") != 0) continue;
      ++reports;
      size_t m = k + 1;
      while (m < lines.size() && lines[m].compare(0, 7, "OpenMP ") != 0) ++m;
      for (int slot = 1; slot <= 25; ++slot, ++m) {
        ASSERT_LT(m, lines.size());
        const std::string head = "OpenMP " + std::to_string(slot) + " = ";
        ASSERT_EQ(lines[m].compare(0, head.size(), head), 0) << lines[m];
        double sinceStart = -1.0, sincePrevious = -1.0;
        ASSERT_EQ(std::sscanf(lines[m].c_str() + head.size(), "%lf, %lf", &sinceStart, &sincePrevious), 2);
        EXPECT_TRUE(sinceStart >= 0.0 && sincePrevious >= 0.0) << lines[m];
        if (slot == 6) {
          EXPECT_EQ(sinceStart == 0.0, serial) << lines[m];
        }
      }
      EXPECT_TRUE(m == lines.size() || lines[m].compare(0, 7, "OpenMP ") != 0);
    }
    EXPECT_EQ(reports, 5);
  }
}

// The converged example on eight threads with the solvers' own parallel
// forms converges, within 1e-3 m/s of the serial run in every cell.
TEST(ParallelRuns, ConvergedChannelOnEightThreads) {
  TempDir s, p;
  ASSERT_EQ(RunChannel(s.path, "UYHWM", "F 206 0\n").status, 0);
  ASSERT_EQ(RunChannel(p.path, "UYHWM", "F 206 8\n").status, 0);
  EXPECT_NE(ReadFile(p.file("boogie")).find("Solution converged"), std::string::npos);
  const ResultFile a = ReadResultFile(s.file("result")), b = ReadResultFile(p.file("result"));
  ASSERT_TRUE(a.ok && b.ok && a.cells.size() == b.cells.size());
  double most = 0.0;
  for (size_t c = 1; c < a.cells.size(); ++c) most = std::max(most, std::fabs(a.cells[c][0] - b.cells[c][0]));
  EXPECT_LT(most, 1e-3);
}
