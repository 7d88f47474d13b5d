/*
 * Copies the bed and water levels of the grid points out of GridZ when constructed, and in Moved()
 * compares them with GridZ as it is then, wording the difference as a tail for a status line. The
 * object must be built before the command that may move levels, and asked after it.
 */
#include "gui/commands/grid_levels_moved.h"

#include <cstdio>

#include "model/model.h"

namespace telvo {

namespace {

bool Held(int ni, int nj, int nk) {
  return !GridZ.empty() && ni == GridZ.dim(0) && nj == GridZ.dim(1) && nk >= 1 && nk < GridZ.dim(2);
}

}  // namespace

GridLevelsBefore::GridLevelsBefore() {
  if (GridZ.empty()) return;
  ni_ = (int)GridZ.dim(0);
  nj_ = (int)GridZ.dim(1);
  nk_ = NoGridLinesK;
  if (!Held(ni_, nj_, nk_)) return;
  for (int i = 0; i < ni_; ++i)
    for (int j = 0; j < nj_; ++j) {
      // Moved() reads both vectors back with one running k, so its loops must keep this order:
      // with 4 points along j, point (2,1) lies at 2 * 4 + 1 = 9.
      bed_.push_back(GridZ[i][j][1]);
      water_.push_back(GridZ[i][j][nk_]);
    }
}

std::string GridLevelsBefore::Moved() const {
  // A grid of other sizes since (a read) is another grid.
  if (bed_.empty() || nk_ != NoGridLinesK || !Held(ni_, nj_, nk_)) return "";
  int beds = 0, waters = 0, points = 0;
  std::string first;
  char text[200];
  for (int i = 0, k = 0; i < ni_; ++i)
    for (int j = 0; j < nj_; ++j, ++k) {
      const double bed = GridZ[i][j][1], water = GridZ[i][j][nk_];
      const bool b = bed != bed_[k], w = water != water_[k];
      beds += b;
      waters += w;
      // A point with both levels moved counts once here, though in beds and waters too: 2 beds and
      // 1 water level can be 2 points or 3.
      points += b || w;
      if (first.empty() && (b || w)) {
        int at = std::snprintf(text, sizeof text, "(%d,%d):", i, j);
        if (b) at += std::snprintf(text + at, sizeof text - at, " bed %g m to %g m%s", bed_[k], bed, w ? "," : "");
        if (w) std::snprintf(text + at, sizeof text - at, " water level %g m to %g m", water_[k], water);
        first = text;
      }
    }
  if (points == 0) return "";
  char rule[32];
  if (VerticalGridVariant >= 1)
    std::snprintf(rule, sizeof rule, "F 137 %d", VerticalGridVariant);
  else
    std::snprintf(rule, sizeof rule, "F 64 %d", GridAlgorithm);
  std::snprintf(text, sizeof text, "; its cell rule (%s) moved the levels of %d grid point%s (the bed of %d, the water "
                "level of %d), the first ", rule, points, points == 1 ? "" : "s", beds, waters);
  return text + first;
}

}  // namespace telvo
