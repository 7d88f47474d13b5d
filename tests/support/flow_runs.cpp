/*
 * Runs the engine on channel copies and turns its text output back into values a test can compare.
 * A run first fills its case folder and only then starts the engine there. The readers share no
 * state: Lines cuts a text up for both the prefix filter and the result reader.
 */
#include "support/flow_runs.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "support/channel_case.h"

namespace telvo::test {

EngineRun RunChannel(const std::string& dir, const std::string& letters, const std::string& extra,
                     const std::string& env) {
  CopyChannel(dir, letters, extra);
  return RunEngine(dir, env);
}

EngineRun RunChannelWithDischarges(const std::string& dir, const std::string& letters, const std::string& extra,
                                   double q1, double q2) {
  CopyChannel(dir, letters, "F 33 10 5\n" + extra);
  std::string timei;
  for (int t : {0, 10000}) {
    char row[128];
    std::snprintf(row, sizeof row, "D %d %g %g 0 0 0 0 0 0 0\n", t, q1, q2);
    timei += row;
  }
  WriteFile(dir + "/timei", timei);
  return RunEngine(dir);
}

bool InOrder(const std::string& text, const std::vector<std::string>& lines) {
  size_t at = 0;
  for (const auto& l : lines) {
    const size_t p = text.find(l, at);
    if (p == std::string::npos) return false;
    // The search resumes behind the match, so a line listed twice must occur twice; other text may
    // lie between.
    at = p + l.size();
  }
  return true;
}

double Slope(const std::vector<std::pair<double, double>>& points) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  const double n = (double)points.size();
  for (const auto& [x, y] : points) {
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  // Needs two different x values, or the divisor is 0. For (0, 1) and (2, 5): (2 * 10 - 2 * 6) /
  // (2 * 4 - 2 * 2) = 2.
  return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<double> NumbersIn(const std::string& line) {
  std::vector<double> v;
  const char* s = line.c_str();
  for (char* end;; s = end) {
    const double x = std::strtod(s, &end);
    // strtod leaves `end` at `s` when no number follows: "1.5 2 m 3" gives 1.5 and 2.
    if (end == s) break;
    v.push_back(x);
  }
  return v;
}

std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& head) {
  std::vector<std::string> out;
  for (const std::string& l : Lines(text))
    if (l.compare(0, head.size(), head) == 0) out.push_back(l);
  return out;
}

ResultFile ReadResultFile(const std::string& path) {
  ResultFile r;
  const std::vector<std::string> lines = Lines(ReadFile(path));
  if (lines.size() < 6) return r;
  if (std::sscanf(lines[1].c_str(), "Results, iter = %d", &r.iter) != 1) return r;
  if (std::sscanf(lines[2].c_str(), "Residuals: %lf %lf %lf %lf %lf %lf", &r.residual[1], &r.residual[2],
                  &r.residual[3], &r.residual[4], &r.residual[5], &r.residual[6]) != 6)
    return r;
  // With entry 0 filled, size() is the number the next record must carry. C and F records may mix,
  // but a gap, a repeat or an unknown line returns with ok still false and the entries read so far
  // kept.
  r.cells.push_back({});
  r.faces.push_back(0.0);
  for (size_t k = 6; k < lines.size(); ++k) {
    int i;
    std::array<double, 6> v;
    double f;
    if (std::sscanf(lines[k].c_str(), "C %d %lf %lf %lf %lf %lf %lf", &i, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) ==
            7 &&
        i == (int)r.cells.size())
      r.cells.push_back(v);
    else if (std::sscanf(lines[k].c_str(), "F %d %lf", &i, &f) == 2 && i == (int)r.faces.size())
      r.faces.push_back(f);
    else
      return r;
  }
  r.ok = true;
  return r;
}

}  // namespace telvo::test
