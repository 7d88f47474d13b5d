// The bundled straight-channel case: its generator, the engine's run on it
// (letters U, Y, H) and the refusals of damaged copies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "control/kread.h"
#include "files/bedrough.h"
#include "files/small_grid.h"
#include "files/unstruc.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/engine_stage.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const std::string kCase = std::string(TELVO2_SOURCE_DIR) + "/examples/channel/";
// Line numbers in the channel's unstruc: 3366 points, 2500 cells, 8300 faces.
constexpr int kFirstCellLine = 2 + 3366;
constexpr int kBlockLine = kFirstCellLine + 2500 + 8300;

std::string Bundled(const std::string& name) { return ReadFile(kCase + name); }

// A scratch copy of the case; `control` replaces the bundled one when given.
// Without a control of its own the copy runs to the grid files only.
void CopyCase(const TempDir& d, const std::string& control = "") {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(d.file(f), Bundled(f));
  WriteFile(d.file("control"), control.empty() ? ChannelControl("UYH") : control);
}

// Puts a CR before each LF and leaves the other characters alone. It expects text with bare LF
// ends; a CR LF already there would become CR CR LF.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Runs the engine in d and compares what it leaves there with the bundled files, byte for byte.
// For a CRLF copy the unstruc in d starts out different from the bundled one, so the comparison
// holds only once the engine has rewritten it with LF.
void ExpectGoodRun(const TempDir& d) {
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, " Initial run finished       \n");
  const std::string log = ReadFile(d.file("boogie"));
  // Each group's 50 surfaces are one end of the channel, 5 columns across times 10 cells up.
  // InOrder also ties the sequence: both groups are reported before the grid is generated.
  EXPECT_TRUE(InOrder(log, {"Group 1, surfaces 50, discharge 5000.000000 l/s Dirichlet boundary condition\n",
                            "Group 2, surfaces 50, discharge 5000.000000 l/s Dirichlet boundary condition\n",
                            "Generating grid with F 64 0 algorithm\n",
                            "End of Unstructure, Iter = 0, NoCells = 2500\n"}))
      << log;
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == Bundled("unstruc"));
  EXPECT_TRUE(ReadFile(d.file("koordina.t")) == Bundled("koordina"));
  // The counts follow from grid lines i = 1..51 and j = 1..6: 51 x 6 = 306 points in plan, and 2 x
  // 51 + 2 x 4 = 110 of them on the outer edge.
  EXPECT_EQ(LineCount(ReadFile(d.file("koomin.bed"))), 306);
  EXPECT_EQ(LineCount(ReadFile(d.file("koordina.si1"))), 306);
  EXPECT_EQ(LineCount(ReadFile(d.file("kookant"))), 110);
  EXPECT_FALSE(FileExists(d.file("koordina.si2")));
}

}  // namespace

TEST(ChannelCase, GeneratorRemakesTheBundledFiles) {
  TempDir d;
  const std::string generator =
      std::filesystem::path(TELVO2_ENGINE_PATH).parent_path().string() + "/tests/make-channel-case";
  // ASSERT rather than EXPECT: if the generator does not start or exits with an error, there is
  // nothing to compare and the test stops here.
  ASSERT_EQ(std::system((generator + " " + d.path + "/case >/dev/null").c_str()), 0);
  const std::string unstruc = ReadFile(d.file("case/unstruc"));
  const std::string koordina = ReadFile(d.file("case/koordina"));
  // Comparing inside EXPECT_TRUE keeps a mismatch from printing two files of more than 14000
  // lines. The single lines checked further down show in readable form where a difference lies.
  EXPECT_TRUE(unstruc == Bundled("unstruc"));
  EXPECT_TRUE(koordina == Bundled("koordina"));
  EXPECT_TRUE(ReadFile(d.file("case/control")) == Bundled("control"));
  EXPECT_EQ(LineOf(unstruc, 1), "1 2500 8300 1 0 0 0 3366");
  EXPECT_EQ(LineCount(koordina), 306);
  EXPECT_EQ(LineOf(koordina, 1), "1 1 0.000000 0.000000 0.000000 1.000000");
  EXPECT_EQ(LineOf(koordina, 306), "51 6 100.000000 10.000000 0.000000 1.000000");
  EXPECT_EQ(LineOf(unstruc, kBlockLine), "2 51 2 6 0 1 11 1 0 1 1 2500 1 8300 1 3366 0 0.000000 0.000000");
}

TEST(ChannelCase, EngineRunReadsRebuildsAndWritesTheSameGrid) {
  TempDir d;
  CopyCase(d);
  ExpectGoodRun(d);
}

TEST(ChannelCase, CrlfCopyGivesTheSameLfFiles) {
  TempDir d;
  for (const char* f : {"control", "unstruc", "koordina"}) WriteFile(d.file(f), Crlf(Bundled(f)));
  ExpectGoodRun(d);
}

TEST(ChannelCase, G25WithMoreBlocksThanTheFileEndsTheProcess) {
  TempDir d;
  // The first integer asks for 2 blocks where the file has 1. The line is appended to the bundled
  // control, so everything before it is read as usual.
  CopyCase(d, Bundled("control") + "G 25 2 1 1\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Error on first integer on G 25 data set in control file\n");
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), "Error on first integer on G 25 data set in control file\n"));
}

// Every damaged grid file ends the run with exit 1 before anything is built
// or written; the reason names the file and its line, on the terminal and as
// the last line of `boogie`.
TEST(ChannelCase, DamagedGridFilesEndTheInitialRun) {
  const std::string unstruc = Bundled("unstruc"), koordina = Bundled("koordina");
  const std::string cell = LineOf(unstruc, kFirstCellLine);
  const std::string block = LineOf(unstruc, kBlockLine);
  // The damaged copies are cut from these lines by position. "2 51 2 6 " is 9 characters long,
  // which is why the block case below can put "2 51 2 7 " in front of block.substr(9) and keep the
  // rest of the line.
  ASSERT_EQ(block.substr(0, 9), "2 51 2 6 ");
  ASSERT_EQ(LineOf(koordina, 10), "2 4 2.000000 6.000000 0.000000 1.000000");
  const std::string cut = FirstLines(unstruc, kFirstCellLine + 99) + cell.substr(0, 20);
  struct Case {
    std::string unstruc, koordina, reason;
  };
  const std::string e = "Error reading unstruc file, line ";
  const Case cases[] = {
      {ReplaceLine(unstruc, 1, "1 50000 8300 1 0 0 0 3366"), koordina,
       e + "1: 50000 cells, room for 49999: Unstructured arrays are too small. Increase with the F 65 data set."},
      {ReplaceLine(unstruc, 1, "1 2500 8300 1 0 0 0 -3"), koordina, e + "1: -3 points, expected 0 or more"},
      {ReplaceLine(unstruc, kFirstCellLine, "4000" + cell.substr(cell.find(' '))), koordina,
       e + "3368: cell 1: corner point 1 4000, expected 1 to 3366"},
      {ReplaceLine(unstruc, 2, "0.000000 nan 0.000000"), koordina,
       e + "2: 'nan' is not a finite number, expected x, y and z of point 1"},
      {cut, koordina, e + "3468: the file ends, expected the 20 integers of cell 101"},
      {"\x89PNG\r\n\x1a\n" + unstruc, koordina,
       e + "1: '?PNG' is not a number, expected the 8 integers of the header"},
      {ReplaceLine(unstruc, kBlockLine, "2 51 2 7 " + block.substr(9)), koordina,
       "Error on 2nd integer, G 1 data set: unstruc line 14168, block 1 reaches j = 7, G 1 needs at least 8, not 7"},
      {unstruc, ReplaceLine(koordina, 10, "2 4 2.000000 6.000000 0.0. 1.000000"),
       "Error reading koordina file, line 10: '0.0.' is not a number, expected i j x y bed surface"},
      {unstruc, ReplaceLine(koordina, 10, "2 4 2.000000 6.000000 nan 1.000000"),
       "Error reading koordina file, line 10: 'nan' is not a finite number, expected i j x y bed surface"},
      {unstruc, ReplaceLine(koordina, 10, "2 4 2.000000 6.000000 0.000000"),
       "Error reading koordina file, line 10: 5 values, expected i j x y bed surface"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    TempDir d;
    CopyCase(d);
    // Has to come after CopyCase, which writes the bundled grid files under the same names.
    WriteFile(d.file("unstruc"), c.unstruc);
    WriteFile(d.file("koordina"), c.koordina);
    EngineRun r = RunEngine(d.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.reason + "\n");
    EXPECT_EQ(LastLogLine(d.file("boogie").c_str()), c.reason);
    EXPECT_FALSE(FileExists(d.file("koordina.t")));
    // A run that is refused must leave the user's grid file as it was, damage included.
    EXPECT_TRUE(ReadFile(d.file("unstruc")) == c.unstruc);
    // Where only koordina is damaged, unstruc is the bundled one and the check below, which wants
    // ReadUnstrucFile to fail, does not apply.
    if (c.koordina != koordina) continue;
    ExpectCleanChild(d.path, [] {
      StartUpToAllocation(ReadFile("control"));
      // The same refusal seen from inside the process: the reader returns a negative value and
      // leaves the counts at zero, so no caller finds a grid read halfway.
      CHILD_EXPECT(ReadUnstrucFile() < 0);
      CHILD_EXPECT(NoCells == 0 && NoSurfaces == 0 && NoPoints == 0 && NoBlocks == 0);
      CHILD_EXPECT(NoCellsSaved == 0 && NoSurfacesGrid == 0 && NoBlocksGrid == 0);
    });
  }
}

// Grid points that make a cell of no volume: the geometry's dump, then its
// reason, naming the cell and its column, as the last line of `boogie`.
TEST(ChannelCase, GeometryStopEndsWithItsReason) {
  TempDir d;
  CopyCase(d);
  // The points of i = 3 on those of i = 2: the columns between have no area.
  std::istringstream in(Bundled("koordina"));
  std::string points, line;
  while (std::getline(in, line)) {
    int i, j;
    double x, y, z, w;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &i, &j, &x, &y, &z, &w), 6);
    char b[160];
    // Grid line i = 3 moves from x = 4 to x = 2, onto i = 2. Column (3,2) lies between these two
    // lines and is the first to lose its volume. Cells count upwards first, then along i, so its
    // lowest cell is 10 + 1 = 11, the one named in the log.
    std::snprintf(b, sizeof b, "%d %d %f %f %f %f\n", i, j, i == 3 ? 2.0 : x, y, z, w);
    points += b;
  }
  ASSERT_EQ(LineOf(points, 13), "3 1 2.000000 0.000000 0.000000 1.000000");
  WriteFile(d.file("koordina"), points);
  EngineRun r = RunEngine(d.path);
  // This stop ends with status 255, unlike the refusals of a damaged file, which end with 1.
  EXPECT_EQ(r.status, 255);
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_NE(log.find("In metric, Error for cell 11, zero volume: 0.000000\n"), std::string::npos) << log;
  EXPECT_EQ(LastLogLine(d.file("boogie").c_str()),
            "In metric, Error for cell 11, zero volume, in column (3,2): check the grid points around it in koordina "
            "or unstruc");
}

TEST(ChannelCase, KoominOffTheGridAndAboveTheBed) {
  TempDir d;
  CopyCase(d);
  // Only x is off, by 0.5 m. The level of -1.0 is below the bed at 0.0, so the complaint cannot
  // come from the height.
  WriteFile(d.file("koomin"), "1 1 0.5 0.0 -1.0\n");
  EngineRun r = RunEngine(d.path);
  EXPECT_EQ(r.status, 1);
  const std::string reason = "Error in x or y values in koomin file, line 1: point (1,1) is not where the grid has it";
  EXPECT_EQ(r.out, reason + "\n");
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Error in koomin file for point (1,1)\n"
                       "X-values: grid: 0.000000, koomin: 0.500000\n"
                       "Y-values: grid: 0.000000, koomin: 0.000000\n" +
                           reason + "\n"));

  const std::string warning = "Warning, koomin levels above koordina levels at grid line intersection (1,1).\n";
  const std::string lowering = "Lowering koomin level from 0.500000 m. to 0.000000 m. at this point.\n";
  TempDir e;
  CopyCase(e);
  // The position now fits the grid and the level is 0.5 m above the bed. That is no error: the run
  // warns, lowers the level to the bed and finishes.
  WriteFile(e.file("koomin"), "1 1 0.0 0.0 0.5\n");
  r = RunEngine(e.path);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(ReadFile(e.file("boogie")).find(warning + lowering), std::string::npos);

  TempDir f;
  // With F 249 1 the warning stays, but the level is not lowered.
  CopyCase(f, Bundled("control") + "F 249 1\n");
  WriteFile(f.file("koomin"), "1 1 0.0 0.0 0.5\n");
  r = RunEngine(f.path);
  EXPECT_EQ(r.status, 0);
  const std::string log = ReadFile(f.file("boogie"));
  EXPECT_NE(log.find(warning), std::string::npos);
  EXPECT_EQ(log.find("Lowering"), std::string::npos);
}

TEST(ChannelCase, RoughnessMap) {
  TempDir d;
  CopyCase(d);
  WriteFile(d.file("bedrough"), "B 2 2 0.05\n");
  ExpectCleanChild(d.path, [] {
    StartUpToAllocation(ReadFile("control"));
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    // ks = (26/50)^6 for the default "F 16" and Strickler 50.
    CHILD_EXPECT_NEAR(Roughness, 0.0197706, 1e-7);
    // ReadBedrough is not called here, so the map has to arrive through the normal start and
    // reading. Point (3,3) has no line in the file and keeps the base value.
    CHILD_EXPECT(RoughnessGrid[2][2] == 0.05);
    CHILD_EXPECT(RoughnessGrid[3][3] == Roughness);
  });
  EXPECT_NE(ReadFile(d.file("boogie")).find("Have read 1 roughness points from bedrough file\n"), std::string::npos);
}

TEST(ChannelCase, SeriesReadsBackAndTheExportReportsAnOpenFailure) {
  TempDir d;
  CopyCase(d);
  // With numbers 0 and 1 taken, the series has to go on with unstruc.2 and not write over an
  // earlier file.
  WriteFile(d.file("unstruc.0"), "");
  WriteFile(d.file("unstruc.1"), "");
  // A directory of that name makes opening the export fail.
  std::filesystem::create_directory(d.file("bedrough.t"));
  ExpectCleanChild(d.path, [] {
    // A rebuild on reading asks for the bed-column arrays; the read itself
    // runs without it.
    ReadControlUpToChecks(ReadFile("control"));
    // Must be set before the arrays are allocated, and is set back to 0 before the read.
    RegridOnRead = 1;
    KreadAfterPass();
    InitDoneFlag = 1;
    AllocateUnstructuredArrays();
    RegridOnRead = 0;
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(OutputInterval[1] == 0);
    Iter = 5;
    WriteUnstrucSeries();
    CHILD_EXPECT(FileExists("unstruc.2"));
    std::filesystem::copy_file("unstruc.2", "unstruc", std::filesystem::copy_options::overwrite_existing);
    // Clears what the first read left, so the counts below come from the series file.
    ClearGridFileState();
    CHILD_EXPECT(ReadUnstrucFile() == 0);
    CHILD_EXPECT(NoCells == 2500 && NoSurfaces == 8300 && NoPoints == 3366 && NoBlocks == 1);
    CHILD_EXPECT(DischargeGroups[1].NoSurfaces == 50 && DischargeGroups[2].NoPoints == 5);
    // Index 0 holds the number of the column's bottom cell. For the last column, (51,6), that is 4
    // x 500 + 49 x 10 + 1 = 2491.
    CHILD_EXPECT(GridZ[51][6][0] == 2491.0);
    CHILD_EXPECT(WriteUnstrucFile() == 1);
    // Without these arrays WriteBedroughT would not get as far as opening its file, and the
    // message below would not be tested.
    CHILD_EXPECT(!Broughness.empty() && !Ccolumn.empty());
    WriteBedroughT();
    CHILD_EXPECT(GetMessageText() == "cannot open file 'bedrough.t' (Is a directory)");
  });
  // Bottom-cell row i = 2 after the block, the groups (7 + 7 + 7 x 2 lines),
  // the sources and row 1.
  EXPECT_EQ(LineOf(ReadFile(d.file("unstruc.2")), kBlockLine + 40), "0 1 501 1001 1501 2001 0 0 ");
  // The series file ends such a row with a blank, the bundled file begins it with one. As unstruc
  // was overwritten with the series file above, the last comparison shows that WriteUnstrucFile
  // wrote it anew.
  EXPECT_EQ(LineOf(Bundled("unstruc"), kBlockLine + 40),  " 0 1 501 1001 1501 2001 0 0");
  EXPECT_TRUE(ReadFile(d.file("unstruc")) == Bundled("unstruc"));
}
