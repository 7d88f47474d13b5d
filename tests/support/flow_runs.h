// Test support: runs of telvo2-engine on copies of the bundled channel, and
// what a test reads back from them (the log's lines, the result file).
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "support/child.h"

namespace telvo::test {

// CopyChannel(dir, letters, extra), then runs the engine there (with the
// environment settings `env`, as RunEngine takes them).
EngineRun RunChannel(const std::string& dir, const std::string& letters, const std::string& extra = "",
                     const std::string& env = "");
// A transient run of the channel (time steps of 10 s with 5 inner
// iterations, `extra` after them) whose `timei` gives groups 1 and 2 the
// discharges q1 and q2 (m3/s) at 0 s and at 10000 s.
EngineRun RunChannelWithDischarges(const std::string& dir, const std::string& letters, const std::string& extra,
                                   double q1, double q2);

// The lines must appear in `text` in this order.
bool InOrder(const std::string& text, const std::vector<std::string>& lines);
// Lines of `text` that begin with `head`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& head);
// Least-squares slope of y over the points (x, y).
double Slope(const std::vector<std::pair<double, double>>& points);
// The lines of a text, each without its line end.
std::vector<std::string> Lines(const std::string& text);
// The numbers at the start of a line, as strtod reads them one after another.
std::vector<double> NumbersIn(const std::string& line);

// A text result file: its iteration, residuals, cell records (U, V, W, k,
// epsilon, P; index = cell number, entry 0 unused) and face fluxes.
struct ResultFile {
  bool ok = false;
  int iter = -1;
  double residual[7] = {};
  std::vector<std::array<double, 6>> cells;
  std::vector<double> faces;
};
ResultFile ReadResultFile(const std::string& path);

}  // namespace telvo::test
