#include "support/channel_checks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

namespace telvo::test {

namespace {

// Section means of the pressure, by the x of the cell centres.
std::map<long, double> PressureMeans(const ResultFile& r) {
  std::map<long, std::pair<double, int>> sums;
  for (int c = 1; c <= NoCells; ++c) {
    auto& s = sums[std::lround(Cxcenter[c])];
    s.first += r.cells[c][5];
    s.second += 1;
  }
  std::map<long, double> means;
  for (const auto& [x, s] : sums) means[x] = s.first / s.second;
  return means;
}

}  // namespace

std::map<long, double> SectionDischarges(const ResultFile& r) {
  std::map<long, double> sections;
  for (int s = 1; s <= NoSurfaces && s < (int)r.faces.size(); ++s)
    if (Fcell1[s] > 0 && Fcell2[s] > 0 && std::fabs(Fvec_x[s]) > 0.99)
      sections[std::lround(0.5 * (Cxcenter[Fcell1[s]] + Cxcenter[Fcell2[s]]))] += r.faces[s];
  return sections;
}

void CheckConvergedChannelFlow(const std::string& result, double profileTolerance) {
  CHILD_EXPECT(LoadChannel());
  const ResultFile r = ReadResultFile(result);
  CHILD_EXPECT(r.ok && (int)r.cells.size() == NoCells + 1 && (int)r.faces.size() == NoSurfaces + 1);
  if (!r.ok) return;
  // Every section x = 2, 4, ..., 98 m carries the 5000 kg/s of the groups.
  const std::map<long, double> sections = SectionDischarges(r);
  CHILD_EXPECT(sections.size() == 49);
  for (const auto& [x, q] : sections) CHILD_EXPECT_NEAR(q, 5000.0, 5.01);
  // Equal cells: the mean U of a cross-section is its discharge over its area.
  std::map<long, std::pair<double, int>> u;
  for (int c = 1; c <= NoCells; ++c) {
    auto& s = u[std::lround(Cxcenter[c])];
    s.first += r.cells[c][0];
    s.second += 1;
  }
  for (long x = 11; x <= 89; x += 2) {
    CHILD_EXPECT(u[x].second == 50);
    CHILD_EXPECT_NEAR(u[x].first / u[x].second, 0.5, 0.005);
  }
  // The pressure falls along the channel with the friction slope of
  // Manning's law: 9810 (U / (M R^(2/3)))^2 = 1.25 Pa/m.
  const std::map<long, double> p = PressureMeans(r);
  for (long x = 11; x + 2 <= 89; x += 2) CHILD_EXPECT(p.at(x + 2) < p.at(x));
  std::vector<std::pair<double, double>> reach;
  for (long x = 41; x <= 79; x += 2) reach.push_back({(double)x, p.at(x)});
  const double slope = -Slope(reach);
  CHILD_EXPECT_NEAR(slope, 1.25, 0.4 * 1.25);
  // The centre column: u rises from the bed, logarithmic near it, with the
  // friction velocity of that slope.
  std::vector<std::pair<double, double>> column;
  for (int c = 1; c <= NoCells; ++c)
    if (std::fabs(Cxcenter[c] - 51) < 1e-6 && std::fabs(Cycenter[c] - 5) < 1e-6)
      column.push_back({Czcenter[c], r.cells[c][0]});
  std::sort(column.begin(), column.end());
  CHILD_EXPECT(column.size() == 10);
  for (size_t k = 1; k < column.size(); ++k) CHILD_EXPECT(column[k].second > column[k - 1].second);
  std::vector<std::pair<double, double>> lower;
  for (size_t k = 0; k < 4 && k < column.size(); ++k) lower.push_back({std::log(column[k].first), column[k].second});
  const double b = Slope(lower);
  double mx = 0, my = 0;
  for (const auto& [x, y] : lower) mx += x / 4, my += y / 4;
  double ss = 0, st = 0;
  for (const auto& [x, y] : lower) {
    ss += std::pow(y - (my + b * (x - mx)), 2);
    st += std::pow(y - my, 2);
  }
  CHILD_EXPECT(1 - ss / st >= 0.95);
  const double ustar = std::sqrt(1.0 * slope / 1000);
  CHILD_EXPECT_NEAR(0.4 * b, ustar, profileTolerance * ustar);
}

}  // namespace telvo::test
