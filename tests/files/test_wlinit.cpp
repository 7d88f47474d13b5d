#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "control/kread.h"
#include "files/wlinit.h"
#include "model/alloc.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/child.h"
#include "support/control_checks.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

struct FillSetup {
  double coupling = 0.01;
  double timeStep = 1e-20;
  int cells = 50;  // MaxCeller
  bool secondOrder = false;  // second-neighbour coefficients allocated
  int multiConnection = 0;   // F 137
};

// Block 1 has 3 x 1 columns of 1 m2.  Column 1 holds two cells from 0 to
// 1.0 m; columns 2 and 3 are dry.
void StartWlinit(const FillSetup& s) {
  ReadControlUpToChecks("\n");
  NoGridLinesI = 10;
  NoGridLinesJ = 5;
  NoGridLinesK = 3;
  MaxCeller = s.cells;
  WlinitReload = 1;
  WlinitCoupling = s.coupling;
  TimeStep = s.timeStep;
  if (s.secondOrder) SOUFlag[1] = 1;
  VerticalGridVariant = s.multiConnection;
  KreadAfterPass();
  AllocateUnstructuredArrays();
  BlockRecord& b = Blocks[1];
  b.IFirst = 2, b.ILast = 4, b.JFirst = 2, b.JLast = 2;
  NoBlocks = 1;
  for (int i = 2; i <= 4; ++i) m_armap[i][2] = 1.0;
  NoCells = 2;
  GridZ[2][2][0] = 1.0;
  Ccellt[1] = 2, Ccellb[2] = 1;
  Ckdist[1] = Ckdist[2] = 0.25;
  Czcenter[1] = 0.25, Czcenter[2] = 0.75;
}

TEST(Wlinit, SteadyStepKeepsTheFileLevels) {
  TempDir dir;
  WriteFile(dir.file("wlinit"), "2 2 1.0\n");
  ExpectCleanChild(dir.path, [] {
    StartWlinit({});
    CHILD_EXPECT(ReadWlinit() == 0);
    CHILD_EXPECT(WlinitFileState == 1);
    CHILD_EXPECT(NoColumns == 3 && pointbed[3][2] == 2);
    CHILD_EXPECT(WlinitColumn[1] == 1.0);
    CHILD_EXPECT_NEAR(WlinitColumn[2], 0.0, 1e-12);
    CHILD_EXPECT_NEAR(WlinitColumn[3], 0.0, 1e-12);
    // Nothing of the temporary cells survives the call.
    for (int c = 3; c <= 5; ++c)
      CHILD_EXPECT(Cap[c] == 0.0 && Cae[c] == 0.0 && Csource[c] == 0.0 && Ccelle[c] == 0 && Ccellw[c] == 0);
  });
  EXPECT_TRUE(EndsWith(ReadFile(dir.file("boogie")), "Have read 1 water level points from wlinit file\n"));
}

// Coupled along i with k = 1.0 and a time step of 1e6 s; 10 sweeps of the default scheme.
TEST(Wlinit, FillFromTheFixedColumn) {
  TempDir dir;
  WriteFile(dir.file("wlinit"), "2 2 1.0\n");
  ExpectCleanChild(dir.path, [] {
    FillSetup s;
    s.coupling = 1.0;
    s.timeStep = 1000000.0;
    StartWlinit(s);
    CHILD_EXPECT(ReadWlinit() == 0);
    CHILD_EXPECT(WlinitColumn[1] == 1.0);
    CHILD_EXPECT_NEAR(WlinitColumn[2], 0.99951, 1e-5);
    CHILD_EXPECT_NEAR(WlinitColumn[3], 0.99902, 1e-5);
  });
}

// A column of no area without coupling keeps its own level.
TEST(Wlinit, ColumnWithoutAreaOrCoupling) {
  TempDir dir;
  WriteFile(dir.file("wlinit"), "3 2 0.5\n4 2 0.25\n");
  ExpectCleanChild(dir.path, [] {
    FillSetup s;
    s.coupling = 0.0;
    s.timeStep = 1.0;
    StartWlinit(s);
    m_armap[3][2] = 0.0;
    CHILD_EXPECT(ReadWlinit() == 0);
    CHILD_EXPECT(WlinitColumn[2] == 0.5 && WlinitColumn[3] == 0.25);
  });
}

// The temporary cells reuse numbers that other users (the coarse cells of the
// multigrid levels) leave coefficients at; those the solver may read are set,
// so a second fill from the same levels gives the same result.
TEST(Wlinit, StaleCoefficientsOfTheTemporaryCellsDoNotEnter) {
  struct Case {
    const char* name;
    int multiConnection;  // F 137
  };
  for (const Case& k : {Case{"second neighbours", 0}, Case{"listed neighbours", 1}}) {
    TempDir dir;
    WriteFile(dir.file("wlinit"), "2 2 1.0\n");
    SCOPED_TRACE(k.name);
    ExpectCleanChild(dir.path, [&] {
      FillSetup s;
      s.coupling = 1.0;
      s.timeStep = 1000000.0;
      s.secondOrder = true;
      s.multiConnection = k.multiConnection;
      StartWlinit(s);
      Equation = 1;
      CHILD_EXPECT(ReadWlinit() == 0);
      const double clean[2] = {WlinitColumn[2], WlinitColumn[3]};
      CHILD_EXPECT(clean[0] > 0.1 && clean[1] > 0.1);  // the neighbours take part
      WlinitColumn[2] = WlinitColumn[3] = 0.0;
      for (int c = 3; c <= 5; ++c) {
        Caee[c] = Caww[c] = Cann[c] = Cass[c] = 100.0;
        if (k.multiConnection) Cnomulte[c] = Cnomultw[c] = 1, Cmulte[c][0] = Cmultw[c][0] = 1;
      }
      CHILD_EXPECT(ReadWlinit() == 0);
      CHILD_EXPECT(WlinitColumn[2] == clean[0] && WlinitColumn[3] == clean[1]);
      for (int c = 3; c <= 5; ++c) {
        CHILD_EXPECT(Caee[c] == 0.0 && Caww[c] == 0.0 && Cann[c] == 0.0 && Cass[c] == 0.0);
        if (k.multiConnection) CHILD_EXPECT(Cnomulte[c] == 0 && Cnomultw[c] == 0);
      }
    });
  }
}

TEST(Wlinit, MissingFile) {
  const std::string log = ExpectCleanChild([] {
    StartWlinit({});
    CHILD_EXPECT(ReadWlinit() == 0);
    CHILD_EXPECT(WlinitFileState == -1);
    CHILD_EXPECT(GetMessageText() == "have not used 'wlinit' file ");
    CHILD_EXPECT(WlinitColumn[1] == 1.0);
    CHILD_EXPECT_NEAR(WlinitColumn[2], 0.1, 1e-12);
    CHILD_EXPECT_NEAR(WlinitColumn[3], 0.1, 1e-12);
  });
  EXPECT_EQ(log.find("wlinit file"), std::string::npos);
}

// Lines outside the grid lines are skipped but counted towards 5 x NoCells = 10 lines.
TEST(Wlinit, LinesTakenAndTheLineLimit) {
  TempDir dir;
  std::string text = "0 2 5.0\n10 2 5.0\n3 2 0.5\n";
  for (int n = 0; n < 7; ++n) text += "1 1 9.0\n";  // taken, but no column lies there
  text += "4 2 0.75\n";
  WriteFile(dir.file("wlinit"), text);
  ExpectCleanChild(dir.path, [] {
    StartWlinit({});
    ReadWlinit();
    CHILD_EXPECT_NEAR(WlinitColumn[2], 0.5, 1e-12);
    CHILD_EXPECT_NEAR(WlinitColumn[3], 0.0, 1e-12);
  });
  EXPECT_TRUE(EndsWith(ReadFile(dir.file("boogie")), "Have read 8 water level points from wlinit file\n"));
}

// A level that is not a number refuses the fill, with the line; letter G
// then ends the run.
TEST(Wlinit, BadNumbersAreRefused) {
  const struct {
    std::string text;
    std::string reason;
  } cases[] = {
      {"3 2 0.5\n4 2 nan\n", "Error reading wlinit file, line 2: a number expected, found 'nan'"},
      {"3 2 0.5\n\n4 2 5o.0\n", "Error reading wlinit file, line 3: a number expected, found '5o.0'"},
      {"3x 2 0.5\n", "Error reading wlinit file, line 1: an integer expected, found '3x'"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteFile(dir.file("wlinit"), c.text);
    ExpectCleanChild(dir.path, [&] {
      StartWlinit({});
      CHILD_EXPECT(LetterTable[(int)'G'].action() != 0);
      CHILD_EXPECT(GetMessageText() == c.reason);
      CHILD_EXPECT(WlinitFileState == 0);
      for (int col = 1; col <= NoColumns; ++col) CHILD_EXPECT(std::isfinite(WlinitColumn[col]));
    });
    EXPECT_TRUE(EndsWith(ReadFile(dir.file("boogie")), c.reason + "\n")) << c.text;
  }
}

TEST(Wlinit, FileReadOncePerProcess) {
  TempDir dir;
  WriteFile(dir.file("wlinit"), "3 2 0.5\n");
  ExpectCleanChild(dir.path, [&] {
    StartWlinit({});
    ReadWlinit();
    WriteFile("wlinit", "3 2 0.25\n4 2 0.25\n");
    ReadWlinit();
    CHILD_EXPECT_NEAR(WlinitColumn[2], 0.5, 1e-12);
    CHILD_EXPECT_NEAR(WlinitColumn[3], 0.0, 1e-12);
  });
  const std::string log = ReadFile(dir.file("boogie"));
  EXPECT_EQ(log.find("wlinit file"), log.rfind("wlinit file"));
}

// The temporary cells NoCells + 1 .. NoCells + 3 must stay below MaxCeller.
TEST(Wlinit, RoomForTheTemporaryCells) {
  for (int cells : {5, 6}) {
    TempDir dir;
    WriteFile(dir.file("wlinit"), "3 2 0.5\n");
    ExpectCleanChild(dir.path, [&] {
      FillSetup s;
      s.cells = cells;
      StartWlinit(s);
      const int result = ReadWlinit();
      if (cells == 5) {
        CHILD_EXPECT(result == -1 && WlinitFileState == 0 && WlinitColumn[2] == 0.0);
        CHILD_EXPECT(GetMessageText() == " Error in wlinit fill       ");
      } else {
        CHILD_EXPECT(result == 0);
        CHILD_EXPECT_NEAR(WlinitColumn[2], 0.5, 1e-12);
      }
    });
    const bool refused = EndsWith(ReadFile(dir.file("boogie")),
                                  "Error: Unstructured arrays are too small for the wlinit fill. Increase with the "
                                  "F 65 data set.\n");
    EXPECT_EQ(refused, cells == 5) << cells;
  }
}

// A grid without bed columns is refused for what it is, not as a lack of room.
TEST(Wlinit, RefusedWithoutColumns) {
  const std::string log = ExpectCleanChild([] {
    StartWlinit({});
    NoBlocks = 0;
    CHILD_EXPECT(ReadWlinit() == -1 && NoColumns == 0);
    CHILD_EXPECT(GetMessageText() == " Error in wlinit fill       ");
  });
  EXPECT_TRUE(EndsWith(log, "Error: the wlinit fill needs a grid with bed columns. Build or read the grid first.\n"))
      << log;
}

TEST(Wlinit, LetterGOnlyWithReloadOne) {
  for (int reload : {1, 2}) {
    TempDir dir;
    WriteFile(dir.file("wlinit"), "3 2 0.5\n");
    ExpectCleanChild(dir.path, [&] {
      StartWlinit({});
      WlinitReload = reload;
      CHILD_EXPECT(LetterTable[(int)'G'].action() == 0);
      CHILD_EXPECT(WlinitFileState == (reload == 1 ? 1 : 0));
    });
  }
}

TEST(Wlinit, LetterGEndsTheRunWhenRefused) {
  TempDir dir;
  ExpectCleanChild(dir.path, [] {
    FillSetup s;
    s.cells = 5;
    StartWlinit(s);
    CHILD_EXPECT(LetterTable[(int)'G'].action() != 0);
  });
}

}  // namespace
