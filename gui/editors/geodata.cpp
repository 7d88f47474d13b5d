#include "gui/editors/geodata.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "control/control_scan.h"
#include "files/geodata.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/clevel.h"
#include "gui/dialogs/cwarning.h"
#include "gui/editors/mouse_editing.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

constexpr long long kCountSteps = 10000000;
// Room for points added by hand after a reading.
constexpr int kRoomAdded = 5000;

// First pass: the E lines up to Z or the end of the file.  An E line with
// fewer than three numbers counts and ends the pass.
int CountPoints(FILE* f) {
  int n = 0;
  for (long long step = 0; step < kCountSteps; ++step) {
    const int c = std::getc(f);
    if (c == EOF || c == 'Z') break;
    if (c != 'E') continue;
    double x, y, z;
    const int got = std::fscanf(f, "%lf %lf %lf\n", &x, &y, &z);
    ++n;
    if (got < 3) break;
  }
  return n;
}

// Second pass into the new list's arrays: points 0..n-1 scaled, the level
// range, the S window.
void ReadPoints(FILE* f, int n) {
  ViewState.geoLevelRange[0] = 10000;
  ViewState.geoLevelRange[1] = -1000;
  int p = 0;
  for (long long step = 0; step < 20LL * n && p < n; ++step) {
    const int c = std::getc(f);
    if (c == EOF || c == 'Z') break;
    if (c == 'E') {
      double v[3] = {0, 0, 0};
      std::fscanf(f, " %lf %lf %lf", &v[0], &v[1], &v[2]);
      for (double& value : v) value = value * GeodataScale + GeodataShift;
      GeoX[p] = v[0];
      GeoY[p] = v[1];
      GeoZ[p] = v[2];
      double& low = ViewState.geoLevelRange[0];
      double& high = ViewState.geoLevelRange[1];
      if (v[2] > high) high = v[2];
      // Missing levels (-9999999 and the like) stay out of the range.
      if (v[2] < low && v[2] > -1e6) low = v[2];
      ++p;
    } else if (c == 'S') {
      double w[4];
      if (std::fscanf(f, "%lf %lf %lf %lf\n", &w[0], &w[1], &w[2], &w[3]) == 4) {
        std::copy(w, w + 4, GeoWindow);
        GeoWindowFlag = 1;
      }
      if (GeoWindow[0] > GeoWindow[2] || GeoWindow[1] > GeoWindow[3]) GeoWindowFlag = 0;
    }
  }
}

int IntervalFor(int n, int before) {
  if (n > 1000000000) return 1000000;
  if (n > 100000000) return 100000;
  if (n > 10000000) return 10000;
  if (n > 1000000) return 1000;
  if (n > 100000) return 100;
  if (n > 10000) return 10;
  return before;
}

long long Capacity() { return std::min({GeoX.size(), GeoY.size(), GeoZ.size()}); }

// The point nearest to the last press; the lower index on a tie; -1 for an
// empty list.
int NearestPoint() {
  const WorldPoint w = ClickToWorld();
  const long long held = std::min<long long>(NoGeodata, Capacity());
  double best = 1e15;
  int nearest = -1;
  for (long long p = 0; p < held; ++p) {
    const double d = (w.x - GeoX[p]) * (w.x - GeoX[p]) + (w.y - GeoY[p]) * (w.y - GeoY[p]);
    if (d < best) {
      best = d;
      nearest = (int)p;
    }
  }
  return nearest;
}

bool RoomFor(int count) {
  if (NoGeodata + (long long)count <= Capacity()) return true;
  char text[120];
  std::snprintf(text, sizeof text, "Error: Too many geodata points, at most %lld", Capacity());
  ShowWarning(text);
  return false;
}

void Append(double x, double y, double z) {
  GeoX[NoGeodata] = x;
  GeoY[NoGeodata] = y;
  GeoZ[NoGeodata] = z;
  ++NoGeodata;
}

void DeleteNearest() {
  const int p = NearestPoint();
  if (p < 0) return;
  for (int k = p; k + 1 < NoGeodata; ++k) {
    GeoX[k] = GeoX[k + 1];
    GeoY[k] = GeoY[k + 1];
    GeoZ[k] = GeoZ[k + 1];
  }
  --NoGeodata;
}

// Five points from B toward A.
void InsertFive() {
  const int a = ViewModes.geoFirstPoint, b = ViewModes.geoSecondPoint;
  if (a < 0 || a >= NoGeodata || b < 0 || b >= NoGeodata || !RoomFor(5)) return;
  const double ax = GeoX[a], ay = GeoY[a], az = GeoZ[a], bx = GeoX[b], by = GeoY[b], bz = GeoZ[b];
  for (double t : {0.83, 0.67, 0.5, 0.33, 0.17})
    Append((1 - t) * ax + t * bx, (1 - t) * ay + t * by, (1 - t) * az + t * bz);
}

}  // namespace

void ReadGeodataIntoView() {
  FILE* f = OpenTextForReading("geodata");
  if (!f) return;
  const int n = CountPoints(f);
  std::fclose(f);

  Array1<double> x, y, z;
  for (Array1<double>* a : {&x, &y, &z}) {
    const bool made = a->allocate((idx_t)n + kRoomAdded);
    const long long bytes = (long long)ViewModes.geoBytesAllocated + 8LL * ((long long)n + kRoomAdded);
    ViewModes.geoBytesAllocated = (int)std::min<long long>(bytes, INT_MAX);
    if (!made) {
      // The list held stays; the program goes on.
      std::fprintf(stderr, "Allocated %ld byte when out of memory\n", (long)ViewModes.geoBytesAllocated);
      char text[120];
      std::snprintf(text, sizeof text, "Allocated %ld byte when out of memory", (long)ViewModes.geoBytesAllocated);
      ShowWarning(text);
      return;
    }
  }
  GeoX.swap(x);
  GeoY.swap(y);
  GeoZ.swap(z);
  GeodataShown = 1;
  NoGeodata = n;

  f = OpenTextForReading("geodata");
  if (f) {
    ReadPoints(f, n);
    std::fclose(f);
  }
  ViewModes.geoInterval = IntervalFor(n, ViewModes.geoInterval);
}

void GeodataPress(int mode) {
  if (GeoX.empty() || GeoY.empty() || GeoZ.empty()) return;
  switch (mode) {
    case 20:
      DeleteNearest();
      break;
    case 21:
      if (RoomFor(1)) {
        const WorldPoint w = ClickToWorld();
        Append(w.x, w.y, ViewState.newPointLevel);
      }
      break;
    case 22:
      if (NoGeodata > 0) {
        ViewModes.geoFirstPoint = NearestPoint();
        EditMode = 23;
      }
      break;
    case 23:
      if (NoGeodata > 0) {
        ViewModes.geoSecondPoint = NearestPoint();
        InsertFive();
        EditMode = 22;
      }
      break;
    case 24:
      if (NoGeodata > 0) {
        ViewModes.geoInfoIndex = NearestPoint();
        ViewState.newPointLevel = GeoZ[ViewModes.geoInfoIndex];
      }
      break;
    default:
      return;
  }
  Redraw();
}

void OnGeodataPoints() {
  if (GeodataShown == 0 && NoGeodata > 1)
    GeodataShown = 1;
  else if (GeodataShown == 1)
    GeodataShown = 0;
  else
    ReadGeodataIntoView();
  Redraw();
}

void OnSetDeleteGeodataMode() {
  if (GeodataShown == 0) ShowWarning("Have not read 'geodata' file");
  if (ViewModes.geoInterval == 1)
    EditMode = 20;
  else
    ShowWarning("Warning: Point inteval is not 1");
  Redraw();
}

void OnSetAddGeodataMode() {
  CLevel dialog;
  if (dialog.exec() == 1) {
    ViewState.newPointLevel = dialog.level;
    EditMode = 21;
  }
  Redraw();
}

void OnWriteGeodataFile() {
  if (WriteGeodataFile() != 0) ShowStatusWarning();
}

namespace {
const bool kRegistered = RegisterCommands(CommandMap::View, {
                                                                {32856, {OnGeodataPoints, nullptr}},
                                                                {32906, {OnSetDeleteGeodataMode, nullptr}},
                                                                {32907, {OnSetAddGeodataMode, nullptr}},
                                                                {32832, {OnWriteGeodataFile, nullptr}},
                                                            });
}  // namespace

}  // namespace telvo
