// A run and its restart from the same field compute the same flow: the
// channel from a start field that its `result` holds exactly ("G 18": at
// rest, k 0.0005, epsilon 0.00001), three iterations from that start
// against a `K 1 0` run that writes it, read back by letter R before the
// same three iterations.  The `result` files must be the same byte for
// byte, for every "F 24" model and every setting that replaces or
// multiplies the faces' diffusivities: both start the eddy viscosity and the
// vertical diffusivity alike (models 14 to 20 keep the latter).  The engine
// runs as a shell starts it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo::test;

namespace {

const char* const kStart = "G 18 0 0 0 0 0.0005 0.00001\n";
// A stable temperature layering for the density damping.
const char* const kLayered = "F 50 1\nF 67 1\nF 40 1.0\nG 40 2 0.0 10.0 1.0 20.0\n";

struct Row {
  std::string name;
  std::string control;
};

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (int m = 0; m <= 20; ++m) rows.push_back({"F 24 " + std::to_string(m), "F 24 " + std::to_string(m) + "\n"});
  const std::string layered = kLayered;
  const std::vector<Row> named = {
      {"F 24 6, F 77 5 2", "F 24 6\nF 77 5.0 2.0\n"},
      {"F 24 14, F 71 3, layered", "F 24 14\nF 71 3\n" + layered},
      {"F 24 17, F 71 1, F 76 0.5 0.5 0.5, layered", "F 24 17\nF 71 1\nF 76 0.5 0.5 0.5\n" + layered},
      {"F 24 14, F 76 0.5 0.5", "F 24 14\nF 76 0.5 0.5 0.0\n"},
      {"F 24 14, F 176 1 0.01", "F 24 14\nF 176 1 0.01\n"},
      {"F 24 14, K 6", "F 24 14\nK 6 1 1 1 0 0 0\n"},
      {"F 24 14, fast driver", "F 24 14\nF 170 1\n"},
      {"F 24 14, F 137 1", "F 24 14\nF 137 1\n"},
      {"F 24 14, F 14 0.01", "F 24 14\nF 14 0.01\n"},
      {"F 24 14, F 149 0.5 2", "F 24 14\nF 149 0.5 2\n"},
      {"F 24 14, F 144 4 0.1", "F 24 14\nF 144 4 0.1\n"},
      {"F 24 16, four threads", "F 24 16\nF 206 4\n"},
      // The cells' start read by what no call computes before it: the
      // average of "F 235" 24 and a frozen field.
      {"F 24 0, F 235 24", "F 235 24\n"},
      {"F 24 14, F 235 24", "F 24 14\nF 235 24\n"},
      {"F 24 0, F 121 1", "F 121 1\n"},
      {"F 24 15, F 121 1", "F 24 15\nF 121 1\n"},
      {"F 24 7, wind", "F 24 7\nF 52 10 1 0\n"},
  };
  rows.insert(rows.end(), named.begin(), named.end());
  return rows;
}

void PrintTo(const Row& r, std::ostream* out) { *out << r.name; }

class RestartRows : public ::testing::TestWithParam<Row> {};

// Runs the channel with `letters` and `iterations` in `dir`; its `result`.
std::string RunChannelTo(const TempDir& dir, const std::string& letters, int iterations, const std::string& control,
                const std::string& result = "") {
  CopyChannel(dir.path, letters, "K 1 " + std::to_string(iterations) + " 50000\n" + kStart + control);
  if (!result.empty()) WriteFile(dir.file("result"), result);
  const EngineRun run = RunEngine(dir.path);
  EXPECT_EQ(run.status, 0) << letters << ", K 1 " << iterations << ":\n" << run.out;
  return FileExists(dir.file("result")) ? ReadFile(dir.file("result")) : "";
}

}  // namespace

TEST_P(RestartRows, AReadStartFieldComputesWhatTheRunDoes) {
  const Row& r = GetParam();
  TempDir whole, start, restart;
  const std::string computed = RunChannelTo(whole, "UYHWM", 3, r.control);
  const std::string field = RunChannelTo(start, "UYHWM", 0, r.control);
  ASSERT_FALSE(computed.empty() || field.empty());
  const std::string restarted = RunChannelTo(restart, "UYHRWM", 3, r.control, field);
  ASSERT_FALSE(restarted.empty());
  if (computed == restarted) return;
  const std::vector<std::string> a = Lines(computed), b = Lines(restarted);
  size_t k = 0;
  while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
  FAIL() << "line " << k + 1 << " of result: \"" << (k < a.size() ? a[k] : "") << "\" from the start, \""
         << (k < b.size() ? b[k] : "") << "\" after reading it back";
}

INSTANTIATE_TEST_SUITE_P(EveryModelAndSetting, RestartRows, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                           std::string n;
                           for (char c : info.param.name) n += std::isalnum((unsigned char)c) ? c : '_';
                           return n;
                         });
