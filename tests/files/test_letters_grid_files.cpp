// Run letters U and H of "F 2", through the headless engine and directly.
#include <gtest/gtest.h>

#include <string>

#include "files/small_grid.h"
#include "files/unstruc.h"
#include "grid/metric.h"
#include "model/boogie.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The small grid's file with its group, as a later run reads it.
std::string SmallGridFile() {
  TempDir d;
  ExpectCleanChild(d.path, [] {
    SmallGrid g;
    StartEngineForGrid(g);
    BuildSmallCellList(g);
    AddCompanions();
    metric();
    WriteUnstrucFile();
  });
  return ReadFile(d.file("unstruc"));
}

}  // namespace

TEST(GridFileLetters, MissingUnstrucEndsTheInitialRun) {
  TempDir d;
  WriteFile(d.file("control"), "F 2 UX\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  const std::string reason = "Error reading unstruc file: cannot open file 'unstruc' (No such file or directory)";
  EXPECT_EQ(r.out, reason + "\n");
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error: can not open unstruc file\n" + reason + "\n"));
}

TEST(GridFileLetters, UReadsInTheFirstPassOnlyAndHWrites) {
  TempDir d;
  WriteFile(d.file("unstruc"), SmallGridFile());
  WriteFile(d.file("control"), "G 1 8 6 3 1\nF 2 U\nF 20 3\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " Initial run finished       \n");
  EXPECT_EQ(Count(ReadFile(d.file("boogie")), "Group 1, surfaces 3, discharge 1234.500000 l/s"), 1);

  // H with no grid would write an empty grid over the case's file.
  TempDir e;
  WriteFile(e.file("control"), "F 2 H\n");
  WriteFile(e.file("unstruc"), "a grid file of the user's\n");
  r = RunEngine(e.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "No grid: give letter U or Y before H\n");
  EXPECT_EQ(ReadFile(e.file("unstruc")), "a grid file of the user's\n");
  EXPECT_FALSE(FileExists(e.file("kookant")));
}

TEST(GridFileLetters, FailureTextsAndBusyFlags) {
  const std::string a = SmallGridFile();
  struct Case {
    std::string file, koomin, text;
    int regrid = 0;
  };
  // The block line of the small grid's file is line 362.
  const std::string block = "2 5 2 4 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000";
  const Case cases[] = {
      {ReplaceLine(a, 362, "2 5 2 6 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000"), "",
       "Error on 2nd integer, G 1 data set: unstruc line 362, block 1 reaches j = 6, G 1 needs at least 7, not 6"},
      {ReplaceLine(a, 362, "2 8 2 4 0 1 3 1 0 1 1 24 1 144 1 192 0 1.250000 -0.750000"), "",
       "Error on 1st integer, G 1 data set: unstruc line 362, block 1 reaches i = 8, G 1 needs at least 9, not 8"},
      {ReplaceLine(a, 1, "1 50000 144 1 1 2 2 192"), "",
       "Error reading unstruc file, line 1: 50000 cells, room for 1999: Unstructured arrays are too small. Increase "
       "with the F 65 data set."},
      {a, "3 3 0.0 0.0 -5.0\n",
       "Error in x or y values in koomin file, line 1: point (3,3) is not where the grid has it"},
      // "F 112" 1 with a cell rule whose lists were not allocated: the
      // rebuild is refused, and the read fails with it.
      {a, "", "Error in grid generation: cell rule F 137 needs F 137 in the control file", 1},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(LineOf(a, 362), block);
    TempDir d;
    WriteFile(d.file("unstruc"), c.file);
    if (!c.koomin.empty()) WriteFile(d.file("koomin"), c.koomin);
    const std::string text = c.text;
    const int regrid = c.regrid;
    SCOPED_TRACE(text);
    ExpectCleanChild(d.path, [text, regrid] {
      SmallGrid g;
      StartEngineForGrid(g, "T grid file test\n", [regrid] { RegridOnRead = regrid; });
      if (regrid) VerticalGridVariant = 1;
      CHILD_EXPECT(LetterTable[(int)'U'].action() != 0);
      CHILD_EXPECT_TEXT(GetMessageText(), text);
      CHILD_EXPECT_TEXT(LastLogLine(), text);
      // The view switches are free again after a failed read.
      CHILD_EXPECT(ReadBusyFlag == 0);
    });
  }

  ExpectCleanChild([] {
    SmallGrid g;
    StartEngineForGrid(g);
    CHILD_EXPECT(LetterTable[(int)'U'].firstPassOnly);
    CHILD_EXPECT(LetterTable[(int)'H'].action() == 0);
    CHILD_EXPECT(WriterBusyFlag == 0 && FileExists("unstruc"));
    CHILD_EXPECT(LetterTable[(int)'U'].action() == 0);
    CHILD_EXPECT(ReadBusyFlag == 0);
  });
}
