/*
 * Builds the folders that free-surface runs start from and measures what the runs leave behind.
 * The copies take the main job's files, append control lines and may swap in a grid file made from
 * the channel's own points. The discharge check reads the engine's global counts, so the grid must
 * be loaded before it.
 */
#include "surface_runs.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <utility>

#include "files/unstruc.h"
#include "grid/metric.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/channel_checks.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"

namespace telvo::test {

std::string MainJobDir() {
  const std::string result = TELVO_CHANNEL_RESULT;
  // The slash is kept, so callers append a file name directly; without a slash, npos + 1 wraps to
  // 0 and the result is empty.
  return result.substr(0, result.rfind('/') + 1);
}

void CopySurfaceChannel(const std::string& dir, const std::string& extra, const std::string& koordina) {
  for (const char* f : {"control", "unstruc", "koordina"}) WriteFile(dir + "/" + f, ReadFile(MainJobDir() + f));
  if (!koordina.empty()) WriteFile(dir + "/koordina", koordina);
  // Replaces the plain copy made by the loop; `extra` goes last, after the common lines.
  WriteFile(dir + "/control", ReadFile(MainJobDir() + "control") + "F 2 UYWHM\nF 64 2\nF 87 0.0\n" + extra);
}

std::string ChannelKoordina(const std::function<double(double, double)>& bed,
                            const std::function<double(double, double)>& surface) {
  std::ostringstream out;
  for (const GridPoint& p : ReadGridPoints(ChannelCaseDir() + "koordina")) {
    char line[160];
    // %f keeps six decimals, so a level of 1.00637595 is written as 1.006376.
    std::snprintf(line, sizeof line, "%d %d %f %f %f %f\n", p.i, p.j, p.x, p.y, bed(p.x, p.y), surface(p.x, p.y));
    out << line;
  }
  return out.str();
}

std::vector<GridPoint> ReadGridPoints(const std::string& path) {
  std::vector<GridPoint> points;
  std::istringstream in(ReadFile(path));
  GridPoint p;
  while (in >> p.i >> p.j >> p.x >> p.y >> p.bed >> p.surface) points.push_back(p);
  return points;
}

double SurfaceSlope(const std::vector<GridPoint>& points, double x0, double x1) {
  std::vector<std::pair<double, double>> reach;
  for (const GridPoint& p : points)
    if (p.x >= x0 - 1e-9 && p.x <= x1 + 1e-9) reach.push_back({p.x, p.surface});
  return Slope(reach);
}

bool LoadRunGrid() {
  StartUpToAllocation(ReadFile("control"));
  if (ReadUnstrucFile() != 0) return false;
  metric();
  return true;
}

void ExpectSectionDischarges() {
  const ResultFile r = ReadResultFile("result");
  CHILD_EXPECT(r.ok && (int)r.faces.size() == NoSurfaces + 1);
  if (!r.ok || (int)r.faces.size() != NoSurfaces + 1) return;
  const std::map<long, double> sections = SectionDischarges(r);
  // Sections from 2 to 98 m in steps of 2 make 49; the loop below would not notice a missing one.
  CHILD_EXPECT(sections.size() == 49);
  for (const auto& [x, q] : sections) CHILD_EXPECT_NEAR(q, 5000.0, 5.01);
}

double RigidLidTopPressureSlope() {
  TempDir d;
  double slope = 0.0;
  // The slope goes back through a file: the child has its own memory.
  ExpectCleanChild(d.path, [] {
    CHILD_EXPECT(LoadChannel());
    const ResultFile r = ReadResultFile(TELVO_CHANNEL_RESULT);
    CHILD_EXPECT(r.ok && (int)r.cells.size() == NoCells + 1);
    std::vector<std::pair<double, double>> top;
    // Cells count from 1, and Ccellt is 0 where no cell lies above, so only the top layer enters
    // the fit.
    for (int c = 1; c <= NoCells && r.ok; ++c)
      if (Ccellt[c] == 0 && Cxcenter[c] >= 20 && Cxcenter[c] <= 80) top.push_back({Cxcenter[c], r.cells[c][5]});
    WriteFile("slope", std::to_string(Slope(top)));
  });
  const std::string text = ReadFile(d.file("slope"));
  // Empty text leaves the slope at 0.0 instead of making std::stod throw.
  if (!text.empty()) slope = std::stod(text);
  return slope;
}

}  // namespace telvo::test
