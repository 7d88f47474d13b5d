#include "gui/editors/geodata.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "files/geodata.h"
#include "files/geodata_list.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/clevel.h"
#include "gui/dialogs/cwarning.h"
#include "gui/editors/mouse_editing.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/shell/written_files.h"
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
  if (GeoX.empty() || GeoY.empty() || GeoZ.empty()) {
    SetMessageText("%s", kNoList);
    return;
  }
  if (mode != 21 && NoGeodata <= 0) {
    SetMessageText("%s", kNoPoints);
    return;
  }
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
