// The koosurf block imports, run by id through the router on the offscreen
// main window: the plain import through the cell list to the Map, the
// nested imports with their placement, side line and outblocking record,
// and the refusals, each of which changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gui/plots/map_plot.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/runstate.h"
#include "support/child.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

constexpr int kPlain = 33020, kNested = 33021, kNested2 = 33061, kGrid3D = 32792;

// The block's grid: 21 levels, the cells spread from the surface down by
// the depth (so the beds stay where the file puts them).
constexpr char kBlockGrid[] = "G 1 20 20 21 1\nF 64 2\n";

// Points (i, j) for i = 1..ni and j = 1..nj, 10 m apart, the bed falling
// 0.1 m per line in i.
std::string PointRecords(int ni, int nj) {
  std::string s;
  for (int i = 1; i <= ni; ++i)
    for (int j = 1; j <= nj; ++j) {
      char line[80];
      std::snprintf(line, sizeof line, "%d %d %d %d %.1f 1.0\n", i, j, 10 * (i - 1), 10 * (j - 1), -(i - 1) / 10.0);
      s += line;
    }
  return s;
}

// The texts of the modal dialogs that running `id` showed, each closed.
std::vector<std::string> ImportModalTexts(int id) {
  std::vector<std::string> texts;
  for (const ModalSeen& m : RunAnsweringModals([id] { Router().Run(id); })) texts.push_back(m.text.toStdString());
  return texts;
}

// The Map drawn into the recording back-end at w x h.
std::vector<DrawCall> DrawMapAt(int w, int h) {
  RecordingPainter painter({w, h});
  DrawMap(painter);
  return painter.Calls();
}

// The text drawn at a window point of a drawing h pixels high, or "".
std::string TextAtImportWindow(const std::vector<DrawCall>& calls, Point window, int h) {
  const std::vector<TextAt> texts = TextsOf(calls);
  const TextAt* t = TextAtPoint(texts, {window.x, h - window.y});
  return t ? t->text : "";
}

// The field's least and greatest bed level, at the plain mapping.
void ExpectBedLevelMap() {
  PlainMappings();
  for (auto [w, h] : {std::pair{800, 600}, std::pair{400, 300}}) {
    const std::vector<DrawCall> calls = DrawMapAt(w, h);
    const std::string caption = TextAtImportWindow(calls, {10, 20}, h);
    if (caption != "Bed levels, min=  -1.000 m, max=   0.000 m") ChildFail(__FILE__, __LINE__, "caption " + caption);
    CHILD_EXPECT(TextAtImportWindow(calls, {20, 50}, h) == "  30.0 m");
  }
}

}  // namespace

// A plain import becomes block 1; 3D Grid builds its cells, which the Map
// shows; a second import follows it in j.
TEST(KoosurfImport, PlainImportToTheMap) {
  TempDir d;
  WriteFile(d.file("control"), kBlockGrid);
  WriteFile(d.file("koosurf"), PointRecords(11, 4));
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(NoBlocks == 0 && NoGridLinesK == 21);
    CHILD_EXPECT(ImportModalTexts(kPlain).empty());
    const BlockRecord& b = Blocks[1];
    const NamedValue<int> block[] = {
        {"NoBlocks", NoBlocks, 1},     {"IFirst", b.IFirst, 2},   {"ILast", b.ILast, 11},
        {"JFirst", b.JFirst, 2},       {"JLast", b.JLast, 4},     {"Mark1", b.Mark1, 1},
        {"Mark3", b.Mark3, 1},         {"NoLevels", b.NoLevels, 21}, {"CurrentBlock", CurrentBlock, 1},
        {"NestLevel", b.NestLevel, 0}, {"Visible", b.Visible, 1},
    };
    ChildExpectNamed(block);
    CHILD_EXPECT(GridX[11][4] == 100 && GridY[11][4] == 30 && GridZ[11][4][1] == -1.0 && GridZ[11][4][21] == 1.0);

    CHILD_EXPECT(ImportModalTexts(kGrid3D).empty());
    CHILD_EXPECT(NoCells > 0);
    CHILD_EXPECT(Router().Run(32771) && Router().Run(32816));
    ExpectBedLevelMap();
    CHILD_EXPECT(Router().Run(33071));
    ExpectBedLevelMap();

    CHILD_EXPECT(ImportModalTexts(kPlain).empty());
    CHILD_EXPECT(NoBlocks == 2 && Blocks[2].JFirst == 6 && Blocks[2].JLast == 8 && CurrentBlock == 2);
    for (int i = 1; i <= 11; ++i)
      if (GridX[i][5] != 10 * (i - 1) || GridY[i][5] != 0) ChildFail(__FILE__, __LINE__, "point " + std::to_string(i));
  });
}

// A cell list larger than "F 65" allows: the builder's stop is reported and
// the program goes on with no cells.
TEST(KoosurfImport, Grid3DBeyondTheCapacities) {
  TempDir d;
  WriteFile(d.file("control"), std::string(kBlockGrid) + "F 65 200 80000 50000 10000 1000\n");
  WriteFile(d.file("koosurf"), PointRecords(11, 4));
  ExpectDesktopChild(d.path, [] {
    CHILD_EXPECT(Router().Run(kPlain));
    const std::vector<std::string> warnings = ImportModalTexts(kGrid3D);
    const std::string boogie = ReadFile("boogie");
    const size_t at = boogie.rfind("Error: too many elements ");
    CHILD_EXPECT(at != std::string::npos);
    if (at == std::string::npos) return;
    const std::string tail = boogie.substr(at);
    int n = 0;
    CHILD_EXPECT(std::sscanf(tail.c_str(), "Error: too many elements %d", &n) == 1 && n >= 200);
    CHILD_EXPECT(tail == "Error: too many elements " + std::to_string(n) + ", increase arrays on F 65 data set");
    CHILD_EXPECT(warnings == std::vector<std::string>{tail});
    CHILD_EXPECT(NoCells == 0 && TheDesktop.frame->isVisible() && ComputationRunning == 0);
    CHILD_EXPECT(Router().Run(32771));
    CHILD_EXPECT(CallsOf(DrawMapAt(800, 600), DrawOp::Polygon).empty());
  });
}

// The nested imports: the header moves and turns the block, the side file
// gets its "G 13" line, and an area from i1 > 0 becomes an outblocking
// record.  Each row starts from no blocks and no side file.
TEST(KoosurfImport, NestedImports) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 20 20 6 1\n");
  ExpectDesktopChild(d.path, [] {
    const std::string points =
        "1 1 0 0 -1.0 0.0\n"
        "1 2 0 10 -1.0 0.0\n"
        "2 1 10 0 -1.0 0.0\n"
        "2 2 10 10 -1.0 0.0\n";
    struct Case {
      const char* name;
      int id;
      const char* file;
      const char* side;
      std::string text;
      const char* sideLine;  // null: no side file
      int outblocks;
      double x12, y12;  // where point (1, 2) ends
      double zs;        // the surface level of point (2, 2)
    };
    const std::string header = "999998 0 0 0 0 1 1 100.0 200.0 1.0 90.0 0.0\n";
    const Case cases[] = {
        {"header", kNested, "koosurf.nes", "control.nes", header + points,
         "Add new data set for outblocking to control file: G 13 1 0 0 0 0 2 6\n", 0, 110, 200, 0.0},
        {"outblocked area", kNested, "koosurf.nes", "control.nes",
         "999998 3 4 0 0 1 1 100.0 200.0 1.0 90.0 0.0\n" + points,
         "Add new data set for outblocking to control file: G 13 1 3 4 0 0 2 6\n", 1, 110, 200, 0.0},
        {"level 2, layout 9", kNested2, "koosurf.ne2", "control.ne2",
         "999999 0 0 0 0 1 1 100.0 200.0 1.0 90.0 7.5\n" + points,
         "Add new data set for outblocking to control file: G 13 1 0 0 0 0 2 6\n", 0, 110, 200, 7.5},
        {"no header", kNested, "koosurf.nes", "control.nes", points, nullptr, 0, 0, 10, 0.0},
    };
    for (const Case& c : cases) {
      NoBlocks = 0;
      NoOutblocks = 0;
      std::remove(c.side);
      WriteFile(c.file, c.text);
      const std::vector<std::string> warnings = ImportModalTexts(c.id);
      if (!warnings.empty() || NoBlocks != 1 || CurrentBlock != 0) {
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": not one block added quietly");
        continue;
      }
      const BlockRecord& b = Blocks[1];
      const int level = c.id == kNested2 ? 2 : 1;
      if (b.NestLevel != level || b.ILast != 2 || b.JFirst != 2 || b.JLast != 2 || b.Mark1 != 0 || b.Mark3 != 0)
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": block record");
      // Without a header the points stay where the file puts them.
      const bool placed = c.x12 != 0;
      const double want[4][2] = {{placed ? 100.0 : 0.0, placed ? 200.0 : 0.0},
                                 {c.x12, c.y12},
                                 {placed ? 100.0 : 10.0, placed ? 190.0 : 0.0},
                                 {placed ? 110.0 : 10.0, placed ? 190.0 : 10.0}};
      const int at[4][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};
      for (int p = 0; p < 4; ++p)
        if (std::fabs(GridX[at[p][0]][at[p][1]] - want[p][0]) > 1e-6 ||
            std::fabs(GridY[at[p][0]][at[p][1]] - want[p][1]) > 1e-6)
          ChildFail(__FILE__, __LINE__, std::string(c.name) + ": point " + std::to_string(p));
      if (GridZ[2][2][6] != c.zs || GridZ[2][2][1] != -1.0) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": levels");
      if (c.sideLine ? ReadFile(c.side) != c.sideLine : FileExists(c.side))
        ChildFail(__FILE__, __LINE__, std::string(c.name) + ": side file");
      if (NoOutblocks != c.outblocks) ChildFail(__FILE__, __LINE__, std::string(c.name) + ": outblocks");
    }
    const Outblock& o = Outblocks[1];
    CHILD_EXPECT(o.kind == 1 && o.i1 == 3 && o.i2 == 4 && o.j1 == 0 && o.j2 == 0 && o.k1 == 2 && o.k2 == 6);

    // A side file that cannot be opened: the import completes, and the
    // status text names the file in a warning (the line to copy is not
    // there).
    NoBlocks = 0;
    std::remove("control.nes");
    mkdir("control.nes", 0755);
    WriteFile("koosurf.nes", header + points);
    CHILD_EXPECT(ImportModalTexts(kNested) == std::vector<std::string>{"cannot open file 'control.nes' (Is a directory)"});
    CHILD_EXPECT(NoBlocks == 1 && std::fabs(GridX[1][2] - 110) < 1e-6);
    CHILD_EXPECT(GetMessageText() == "cannot open file 'control.nes' (Is a directory)");
  });
}

// Every refusal comes before anything changes: the lines go to `boogie` and
// into the warning, and the program goes on.
TEST(KoosurfImport, RefusalsChangeNothing) {
  TempDir d;
  WriteFile(d.file("control"), "G 1 20 20 6 1\n");
  ExpectDesktopChild(d.path, [] {
    const std::string tooLarge =
        "Error, increase G 1 values in control file and try again\n"
        "The first integer on G 1 data set (lines in I) should be at least 21 (it is 20; the second is enough)\n";
    const std::string outblocks = "Input error for outblocked areas (G 13 in control)\nData sets must not exceed 499\n";
    const std::string area = "999998 3 4 0 0 1 1 100.0 200.0 1.0 90.0 0.0\n";
    struct Case {
      const char* name;
      int id;
      const char* file;
      std::string text;
      int blocks, outblockRecords;
      std::string refusal;  // empty: accepted
    };
    const Case cases[] = {
        {"i2 < i1", kNested, "koosurf.nes", "999998 4 3 0 0 1 1 0 0 1 0 0\n" + PointRecords(2, 2), 0, 0,
         "Error, invalid header record in koosurf.nes\n"},
        {"short header", kNested2, "koosurf.ne2", "999997 1 2 3\n", 0, 0,
         "Error, invalid header record in koosurf.ne2\n"},
        {"reference beyond the grid", kNested, "koosurf.nes", "999998 0 0 0 0 40 1 0 0 1 0 0\n" + PointRecords(2, 2),
         0, 0, "Error, invalid header record in koosurf.nes\n"},
        {"plain, i 19", kPlain, "koosurf", PointRecords(19, 4), 0, 0, tooLarge},
        {"nested, i 19", kNested, "koosurf.nes", PointRecords(19, 4), 0, 0, tooLarge},
        {"plain, i 18", kPlain, "koosurf", PointRecords(18, 4), 0, 0, ""},
        {"499 outblocks", kNested, "koosurf.nes", area + PointRecords(2, 2), 0, 499, outblocks},
        {"99 blocks", kPlain, "koosurf", PointRecords(2, 2), 99, 0, "Error: Too many blocks, at most 99\n"},
    };
    for (const Case& c : cases) {
      NoBlocks = c.blocks;
      for (int b = 1; b <= c.blocks; ++b) {
        Blocks[b] = BlockRecord{};
        Blocks[b].JLast = 2;
      }
      NoOutblocks = c.outblockRecords;
      CurrentBlock = 0;
      GridX[2][2] = 555;
      std::remove("control.nes");
      WriteFile(c.file, c.text);
      const std::string before = ReadFile("boogie");
      const std::vector<std::string> warnings = ImportModalTexts(c.id);
      const bool refused = !c.refusal.empty();
      bool ok = refused ? warnings == std::vector<std::string>{c.refusal} && ReadFile("boogie") == before + c.refusal &&
                              NoBlocks == c.blocks && NoOutblocks == c.outblockRecords && CurrentBlock == 0 &&
                              GridX[2][2] == 555 && !FileExists("control.nes")
                        : warnings.empty() && NoBlocks == c.blocks + 1;
      if (!ok) ChildFail(__FILE__, __LINE__, c.name);
    }
    CHILD_EXPECT(TheDesktop.frame->isVisible());
  });
}
