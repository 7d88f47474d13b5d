// The koosurf block imports.  A file is read twice: the first pass finds the
// block's extent and the header, so that every limit is tested before
// anything changes; the second pass stores the points in the layout the
// first pass ended with.
#include "gui/commands/koosurf_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gui/commands/block_limits.h"
#include "gui/commands/command_guard.h"
#include "gui/commands/document_commands.h"
#include "gui/commands/redraw.h"
#include "gui/dialogs/cwarning.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/runstate.h"
#include "model/text_input.h"

namespace telvo {

namespace {

constexpr long MaxRecords = 10000000;

struct ImportFiles {
  const char* points;  // read
  const char* side;    // gets the "G 13" line; null for the plain import
  int nestLevel;
};

ImportFiles FilesOf(KoosurfFile which) {
  switch (which) {
    case KoosurfFile::Nested:
      return {"koosurf.nes", "control.nes", 1};
    case KoosurfFile::NestedLevel2:
      return {"koosurf.ne2", "control.ne2", 2};
    case KoosurfFile::Plain:
      break;
  }
  return {"koosurf", nullptr, 0};
}

// A header record: the outblocked area, the reference point and where it
// goes, scale, angle and surface level; `layout` is its first number less
// 999990 (7, 8 or 9).  A file without header has layout 0.
struct Header {
  int layout = 0;
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0, iref = 0, jref = 0;
  double X0 = 0, Y0 = 0, S = 0, A = 0, ZS = 0;
};

struct PointRecord {
  int i = 0, j = 0;
  double x = 0, y = 0, zb = 0;
  double v = 0;  // zs in layouts 0 and 8; u (not used) in 7 and 9
  double w = 0;  // layout 7
};

enum class Record { Point, Header, BadHeader, End };

// The next record.  Only the nested files have headers; a header's values
// go into `h` (BadHeader when fewer than eleven parse).  End at the end of
// the file and at a point record that does not parse.
Record NextRecord(FILE* f, bool nested, int layout, PointRecord& p, Header& h) {
  int t;
  if (std::fscanf(f, "%d", &t) != 1) return Record::End;
  if (nested && t >= 999997 && t <= 999999) {
    h.layout = t - 999990;
    const int n = std::fscanf(f, " %d %d %d %d %d %d %lf %lf %lf %lf %lf", &h.i1, &h.i2, &h.j1, &h.j2, &h.iref,
                              &h.jref, &h.X0, &h.Y0, &h.S, &h.A, &h.ZS);
    return n == 11 ? Record::Header : Record::BadHeader;
  }
  p.i = t;
  if (layout == 7)
    return std::fscanf(f, " %d %lf %lf %lf %lf %lf", &p.j, &p.x, &p.y, &p.zb, &p.v, &p.w) == 6 ? Record::Point
                                                                                               : Record::End;
  return std::fscanf(f, " %d %lf %lf %lf %lf", &p.j, &p.x, &p.y, &p.zb, &p.v) == 5 ? Record::Point : Record::End;
}

bool HeaderSound(const Header& h) { return h.i2 >= h.i1 && h.j2 >= h.j1 && h.S >= 0; }

struct Extent {
  int iMax = 0, jMax = 0;
  bool header = false, badHeader = false;
  Header h;  // the last header
};

Extent FirstPass(FILE* f, bool nested) {
  Extent e;
  PointRecord p;
  Header h;
  for (long n = 0; n < MaxRecords; ++n) {
    const Record r = NextRecord(f, nested, e.h.layout, p, h);
    if (r == Record::End) break;
    if (r == Record::BadHeader || (r == Record::Header && !HeaderSound(h))) {
      e.badHeader = true;
      break;
    }
    if (r == Record::Header) {
      e.header = true;
      e.h = h;
      continue;
    }
    e.iMax = std::max(e.iMax, p.i);
    e.jMax = std::max(e.jMax, p.j);
  }
  return e;
}

// The point at (i, j + jOffset); records outside the arrays (negative
// indices pass the extent test) are skipped.
void StorePoint(const PointRecord& p, const Header& h, int jOffset) {
  const int i = p.i, j = p.j + jOffset;
  if (!GridPointInArrays(i, j)) return;
  GridX[i][j] = p.x;
  GridY[i][j] = p.y;
  GridZ[i][j][1] = p.zb;
  // Layouts 7 and 9 give every point the header's surface level.
  GridZ[i][j][NoGridLinesK] = h.layout == 7 || h.layout == 9 ? h.ZS : p.v;
  if (h.layout == 7) GridPointValues[3][i][j] = p.w;
}

// False when the file could not be opened again.
bool SecondPass(const char* name, bool nested, const Header& h, int jOffset) {
  FILE* f = OpenTextForReading(name);
  if (!f) return false;
  PointRecord p;
  // The header's values were tested in the first pass and are kept: a
  // header met again is only passed over.
  Header again;
  for (long n = 0; n < MaxRecords; ++n) {
    const Record r = NextRecord(f, nested, h.layout, p, again);
    if (r == Record::End || r == Record::BadHeader) break;
    if (r == Record::Point) StorePoint(p, h, jOffset);
  }
  std::fclose(f);
  return true;
}

// Moves the reference point onto (X0, Y0), scales about it by S and turns
// the block by A degrees, clockwise for a positive angle.  The points with
// i from 1 to iMax and j from 1 to jMax of the file; a record with i or j
// of 0 keeps the position it was read with.
void PlaceBlock(const Header& h, int iMax, int jMax, int jOffset) {
  const double dX = h.X0 - GridX[h.iref][h.jref + jOffset];
  const double dY = h.Y0 - GridY[h.iref][h.jref + jOffset];
  for (int i = 1; i <= iMax; ++i)
    for (int jf = 1; jf <= jMax; ++jf) {
      const int j = jf + jOffset;
      const double a = h.S * (GridX[i][j] + dX - h.X0);
      const double b = h.S * (GridY[i][j] + dY - h.Y0);
      const double R = std::sqrt(a * a + b * b);
      // The bearing from +y toward +x.
      double t = std::acos(b / (R + 1e-30));
      if (a < 0) t = 6.2831853071794 - t;
      t += h.A * 0.01745329251994278;
      GridX[i][j] = h.X0 + R * std::sin(t);
      GridY[i][j] = h.Y0 + R * std::cos(t);
    }
}

// The line the user must copy into `control`: one that is not written is
// said in a box, and its text stays in the status line (false).
bool AppendSideLine(const char* side, const Header& h, int jOffset) {
  OutputFile out;
  FILE* f = OpenAppended(out, side);
  if (!f) {
    SetMessageText("cannot open file '%s' (%s)", side, OutputOpenFailure());
    ShowStatusWarning();
    return false;
  }
  std::fprintf(f, "Add new data set for outblocking to control file: G 13 1 %d %d %d %d 2 %d\n", h.i1, h.i2,
               h.j1 + jOffset, h.j2 + jOffset, NoGridLinesK);
  ReturnOnWriteFailure keepRunning;
  if (CloseOutput(out)) return true;
  ShowStatusWarning();
  return false;
}

// The refusals, each before anything changes; true when refused.
bool Refused(const ImportFiles& files, const Extent& e, int jOffset) {
  char lines[120];
  if (e.badHeader) {
    std::snprintf(lines, sizeof lines, "Error, invalid header record in %s\n", files.points);
    RefuseWithLines(lines);
    return true;
  }
  if (RefuseTooManyBlocks()) return true;
  if (RefuseBlockBeyondGrid(e.iMax, e.jMax + jOffset)) return true;
  if (!e.header) return false;
  // The placement reads the reference point.
  if (e.iMax >= 1 && !GridPointInArrays(e.h.iref, e.h.jref + jOffset)) {
    std::snprintf(lines, sizeof lines, "Error, invalid header record in %s\n", files.points);
    RefuseWithLines(lines);
    return true;
  }
  if (e.h.i1 > 0 && NoOutblocks >= MaxOutblocks) {
    RefuseWithLines("Input error for outblocked areas (G 13 in control)\nData sets must not exceed 499\n");
    return true;
  }
  return false;
}

void AppendBlock(const ImportFiles& files, const Extent& e, int jOffset) {
  const bool plain = files.side == nullptr;
  ++NoBlocks;
  BlockRecord& r = Blocks[NoBlocks];
  r.IFirst = 2;
  r.ILast = e.iMax;
  r.JFirst = jOffset + 2;
  r.JLast = e.jMax + jOffset;
  r.NestLevel = files.nestLevel;
  r.FixedLevels = 1;
  r.NoLevels = NoGridLinesK;
  r.Mark1 = plain ? 1 : 0;
  r.Mark2 = 0;
  r.Mark3 = plain ? 1 : 0;
  r.Visible = 1;
  r.BlockDepth = 0;
  r.BlockLevel = 0;
  CurrentBlock = NoBlocks;
}

// A FIFO in the file's place would hang the program, one larger than the
// memory left end it: the reader refuses both, and the command tells it.
void OnImport(KoosurfFile which) {
  CommandGuard guard;
  if (guard.Held()) RunReader(FilesOf(which).points, [which] { ImportKoosurf(which); });
}

const bool kKoosurfCommands =
    RegisterCommands(CommandMap::Document,
                     {
                         {33020, {[] { OnImport(KoosurfFile::Plain); }, UpdateWhenEngineReady}},
                         {33021, {[] { OnImport(KoosurfFile::Nested); }, UpdateWhenEngineReady}},
                         {33061, {[] { OnImport(KoosurfFile::NestedLevel2); }, UpdateWhenEngineReady}},
                     });

}  // namespace

void ImportKoosurf(KoosurfFile which) {
  const ImportFiles files = FilesOf(which);
  const bool nested = files.side != nullptr;
  FILE* f = OpenTextForReading(files.points);
  if (!f) return;
  const Extent e = FirstPass(f, nested);
  std::fclose(f);

  // Blocks follow one another along j, two lines apart.
  const int jOffset = NoBlocks >= 1 && NoBlocks <= MaxBlocks ? Blocks[NoBlocks].JLast : 0;
  if (Refused(files, e, jOffset)) return;
  AppendBlock(files, e, jOffset);
  // A file gone meanwhile: the block stays, without its points.
  if (!SecondPass(files.points, nested, e.h, jOffset)) return;

  bool sideWritten = true;
  if (nested) {
    // A nested file without header is a plain copy.
    if (e.header) {
      if (e.iMax >= 1) PlaceBlock(e.h, e.iMax, e.jMax, jOffset);
      sideWritten = AppendSideLine(files.side, e.h, jOffset);
      if (e.h.i1 > 0) {
        Outblock& o = Outblocks[++NoOutblocks];
        o = {1, e.h.i1, e.h.i2, e.h.j1 + jOffset, e.h.j2 + jOffset, 2, NoGridLinesK};
      }
    }
    CurrentBlock = 0;
  }
  if (sideWritten)
    SetMessageText("%s %d added from '%s': %s", files.nestLevel == 0 ? "Block" : "Nested block", NoBlocks, files.points,
                   BlockGridLines(Blocks[NoBlocks]).c_str());
  Redraw();
}

}  // namespace telvo
