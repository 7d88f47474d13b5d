// Test support of the free-surface runs: copies of the channel as its main
// job leaves it, with lines appended, and what the runs leave behind.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/child.h"

namespace telvo::test {

// The folder of the main job's computed channel (control, unstruc,
// koordina, result).
std::string MainJobDir();

// The main job's files copied into `dir`, with the lines of every
// free-surface run ("F 2 UYWHM", "F 64 2", "F 87 0.0") and `extra` appended
// to its control file.  `koordina` replaces the grid file when given.
void CopySurfaceChannel(const std::string& dir, const std::string& extra, const std::string& koordina = "");

// `koordina` of the channel with bed and surface levels of the caller's
// (x, y of each point as in the channel).
std::string ChannelKoordina(const std::function<double(double x, double y)>& bed,
                            const std::function<double(double x, double y)>& surface);

struct GridPoint {
  int i, j;
  double x, y, bed, surface;
};
// The points of a `koordina`-layout file ("i j x y bed surface").
std::vector<GridPoint> ReadGridPoints(const std::string& path);

// Least-squares slope of the surface over the points with x in [x0, x1].
double SurfaceSlope(const std::vector<GridPoint>& points, double x0, double x1);

// In a child in the run's folder: its control read and its rewritten
// `unstruc` loaded with the geometry; false when that failed.
bool LoadRunGrid();
// In a child, after LoadRunGrid: every section x = 2, 4, ..., 98 m of the
// run's `result` carries 5000 +- 5.01 kg/s.
void ExpectSectionDischarges();

// The Strickler slope of the channel's uniform flow: (U / (M R^(2/3)))^2
// with M = 50, U = 0.5 m/s and the hydraulic radius R = 10/12 m.
inline const double StricklerSlope = 1.27519e-4;

// The slope of the top-cell pressures from x = 20 to 80 m of the main job's
// rigid-lid flow (Pa/m, negative: it falls).
double RigidLidTopPressureSlope();

}  // namespace telvo::test
