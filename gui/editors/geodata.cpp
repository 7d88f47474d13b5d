#include "gui/editors/geodata.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/geodata.h"
#include "files/geodata_list.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/clevel.h"
#include "gui/dialogs/cwarning.h"
#include "gui/draw/plot_text.h"
#include "gui/editors/mouse_editing.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/shell/written_files.h"
#include "gui/view/mode_captions.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/text_input.h"

namespace telvo {

namespace {

// Room for points added by hand after a reading.
constexpr int kRoomAdded = 5000;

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

// "geodata point 5 taken, the nearest to the press, 3.50 m from it" for a
// point that lies beyond the pick's reach of the press (5 pixels); "" for
// one under it.
std::string TakenAway(int p) {
  const WorldPoint w = ClickToWorld();
  const double metres = std::hypot(w.x - GeoX[p], w.y - GeoY[p]);
  if (!(metres * ViewState.pixelScale >= 5)) return "";
  return FormatTextBuffer("geodata point %d taken, the nearest to the press, %.2f m from it", p, metres);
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

// A coordinate to six decimals, of its file value.
std::string Written(double fileValue) {
  char text[400];
  std::snprintf(text, sizeof text, "%lf", fileValue);
  return text;
}

// Two places are one when their file values have the same x and the same y
// to six decimals, the digits the status line and earlier `geodata` files
// show: a second point there could not be told from the first.
bool SamePlace(double x1, double y1, double x2, double y2) {
  const double a = GeodataFileValue(x1), b = GeodataFileValue(x2), c = GeodataFileValue(y1), d = GeodataFileValue(y2);
  // Six decimals alike lie closer than 1e-6: only such pairs are written out.
  if (!(std::fabs(a - b) < 1e-5 && std::fabs(c - d) < 1e-5)) return false;
  return Written(a) == Written(b) && Written(c) == Written(d);
}

// The first point held at the place (x, y); -1 for none.
int PointAt(double x, double y) {
  const long long held = std::min<long long>(NoGeodata, Capacity());
  for (long long p = 0; p < held; ++p)
    if (SamePlace(x, y, GeoX[p], GeoY[p])) return (int)p;
  return -1;
}

// "(x, y)" of point p in six decimals, as the file has them unscaled.
std::string Place(int p) {
  char text[850];
  std::snprintf(text, sizeof text, "(%lf, %lf)", GeoX[p], GeoY[p]);
  return text;
}

void DeleteAt(int p) {
  const std::string place = Place(p);
  const double z = GeoZ[p];
  for (int k = p; k + 1 < NoGeodata; ++k) {
    GeoX[k] = GeoX[k + 1];
    GeoY[k] = GeoY[k + 1];
    GeoZ[k] = GeoZ[k + 1];
  }
  --NoGeodata;
  SetMessageText("Geodata point %d removed, at %s, level %g m; %d left", p, place.c_str(), z, NoGeodata);
}

// Mode 21: a point at the press, unless one is there.
void AddAtThePress() {
  const WorldPoint w = ClickToWorld();
  if (const int there = PointAt(w.x, w.y); there >= 0) {
    SetMessageText("Geodata point %d is at %s already: nothing added", there, Place(there).c_str());
    return;
  }
  if (!RoomFor(1)) return;
  Append(w.x, w.y, ViewState.newPointLevel);
  SetMessageText("Geodata point %d added at %s, level %g m", NoGeodata - 1, Place(NoGeodata - 1).c_str(),
                 ViewState.newPointLevel);
}

// Mode 23: five points from B toward A, but for those whose place a point
// holds already (the five of the same two ends added before, an end
// itself).  Between an end and itself the five would be five copies of it.
void InsertFive() {
  const int a = ViewModes.geoFirstPoint, b = ViewModes.geoSecondPoint;
  if (a < 0 || a >= NoGeodata || b < 0 || b >= NoGeodata) {
    SetMessageText("Nothing added: the first end is no longer held; press the first end again");
    EditMode = 22;
    return;
  }
  if (a == b) {
    SetMessageText("Nothing added: the second end is the first, geodata point %d; press another point", a);
    return;
  }
  const double ax = GeoX[a], ay = GeoY[a], az = GeoZ[a], bx = GeoX[b], by = GeoY[b], bz = GeoZ[b];
  struct Geo {
    double x, y, z;
  };
  std::vector<Geo> missing;
  int there = 0;
  for (double t : {0.83, 0.67, 0.5, 0.33, 0.17}) {
    const Geo g{(1 - t) * ax + t * bx, (1 - t) * ay + t * by, (1 - t) * az + t * bz};
    const bool held = PointAt(g.x, g.y) >= 0 || std::any_of(missing.begin(), missing.end(), [&g](const Geo& m) {
                        return SamePlace(g.x, g.y, m.x, m.y);
                      });
    if (held)
      ++there;
    else
      missing.push_back(g);
  }
  EditMode = 22;
  if (missing.empty()) {
    SetMessageText("Nothing added: the 5 points between geodata points %d and %d are there already", a, b);
    return;
  }
  if (!RoomFor((int)missing.size())) return;
  const int first = NoGeodata;
  for (const Geo& g : missing) Append(g.x, g.y, g.z);
  const int n = (int)missing.size();
  std::string text = FormatTextBuffer("%d geodata point%s added between points %d and %d (point%s %d", n,
                                      n == 1 ? "" : "s", a, b, n == 1 ? "" : "s", first);
  if (n > 1) text += FormatTextBuffer(" to %d", NoGeodata - 1);
  text += ")";
  if (there > 0) text += FormatTextBuffer("; %d %s there already", there, there == 1 ? "was" : "were");
  SetMessageText("%s", text.c_str());
}

}  // namespace

void ReadGeodataIntoView() {
  errno = 0;
  switch (ReadGeodataList(kRoomAdded, ViewModes.geoBytesAllocated, ViewState.geoLevelRange)) {
    case GeodataListRead::NoFile:
      // A file that is there but cannot be read is refused as the reader
      // commands refuse: the reader's line, in the status text and as the
      // last line of `boogie`, and in the box.
      if (!InputAbsent()) {
        const std::string refused = UnopenedInputText("geodata");
        ShowReaderRefusal({refused, ReaderRefusalText(refused, "", "geodata")});
        return;
      }
      // Nothing to show: said, with the file the command reads.
      SetMessageText("No geodata points: cannot open file 'geodata' (%s)",
                     std::strerror(errno != 0 ? errno : ENOENT));
      return;
    case GeodataListRead::OutOfMemory: {
      // The list held stays; the program goes on.
      char text[120];
      std::snprintf(text, sizeof text, "Allocated %ld byte when out of memory", (long)ViewModes.geoBytesAllocated);
      std::fprintf(stderr, "%s\n", text);
      ShowWarning(text);
      return;
    }
    case GeodataListRead::Read:
      ViewModes.geoInterval = IntervalFor(NoGeodata, ViewModes.geoInterval);
      // The list held is the file's.
      MarkWritten(Unsaved::Geodata);
      SetMessageText("Geodata points shown: %d read from 'geodata'", NoGeodata);
      return;
  }
}

// A press that has no point to act on says why (the caption says it too).
constexpr char kNoList[] = "No geodata read: View > Geodata points reads 'geodata'; the press changed nothing";
constexpr char kNoPoints[] = "No geodata points held: the press changed nothing";

void GeodataPress(int mode) {
  if (!GeodataListHeld()) {
    SetMessageText("%s", kNoList);
    return;
  }
  if (mode != 21 && NoGeodata <= 0) {
    SetMessageText("%s", kNoPoints);
    return;
  }
  if (mode == 21) {
    AddAtThePress();
    Redraw();
    return;
  }
  // The other modes act on the point nearest to the press, however far.
  const int p = NearestPoint();
  if (p < 0) {
    SetMessageText("No geodata point near the press: the press changed nothing");
    return;
  }
  const std::string taken = TakenAway(p);
  switch (mode) {
    case 20:
      DeleteAt(p);
      break;
    case 22:
      ViewModes.geoFirstPoint = p;
      EditMode = 23;
      SetMessageText("First end: geodata point %d at %s; press the second end", p, Place(p).c_str());
      break;
    case 23:
      ViewModes.geoSecondPoint = p;
      InsertFive();
      break;
    case 24:
      ViewModes.geoInfoIndex = p;
      ViewState.newPointLevel = GeoZ[p];
      SetMessageText("Geodata point %d: level %g m; points added now take this level", p, GeoZ[p]);
      break;
    default:
      return;
  }
  // A point beside the press is named with its distance: the press was not
  // on it.
  if (!taken.empty()) SetMessageText("%s; %s", GetMessageText().c_str(), taken.c_str());
  Redraw();
}

// Each way says in the status text what it did.
void OnGeodataPoints() {
  if (GeodataShown == 0 && NoGeodata > 1) {
    GeodataShown = 1;
    SetMessageText("Geodata points shown: the %d held", NoGeodata);
  } else if (GeodataShown == 1) {
    GeodataShown = 0;
    SetMessageText("Geodata points hidden: View > Geodata points shows them again");
  } else {
    RunReader("geodata", ReadGeodataIntoView);
  }
  Redraw();
}

// After the warnings, the status line says what a press does now.
void OnSetDeleteGeodataMode() {
  if (GeodataShown == 0) ShowWarning("Have not read 'geodata' file");
  if (ViewModes.geoInterval == 1) {
    EditMode = 20;
    if (!GeodataPointsHeld())
      SetMessageText("Remove geodata points mode: no geodata points held, a press removes nothing (View > Geodata "
                     "points reads them)");
    else
      SetMessageText("Remove geodata points mode: a press in the GridEditor removes the nearest of the %d geodata "
                     "points",
                     NoGeodata);
  } else {
    ShowWarning("Warning: Point inteval is not 1");
  }
  Redraw();
}

void OnSetAddGeodataMode() {
  CLevel dialog;
  if (dialog.exec() == 1) {
    ViewState.newPointLevel = dialog.level;
    EditMode = 21;
    if (!GeodataListHeld())
      SetMessageText("Add geodata points mode, level %g m: no 'geodata' read, a press adds nothing (View > Geodata "
                     "points reads it)",
                     dialog.level);
    else
      SetMessageText("Add geodata points mode: a press in the GridEditor adds a geodata point at level %g m",
                     dialog.level);
  }
  Redraw();
}

void OnWriteGeodataFile() {
  if (WriteAndTell([] { return WriteGeodataFile() == 0; })) MarkWritten(Unsaved::Geodata);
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
