// The bed file: written, renamed and read back it gives the same file in
// both layer forms; the letter H leaves layer 0 out; places outside the grid
// and the cell list are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "files/bedres.h"
#include "files/small_grid.h"
#include "model/boogie.h"
#include "grid/interpolate_variables.h"
#include "model/model.h"
#include "support/flow_runs.h"
#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

const std::string TwoSizes = "G 1 52 7 11 2\nF 37 1\nF 64 30\nN 0 1 0.6\nN 0 2 0.4\n";

void LoadBedChannel(const std::string& extra) {
  CHILD_EXPECT(LoadChannel(TwoSizes + extra));
  if (NoColumns == 0) InterpolateVariables();
  CHILD_EXPECT(NoColumns == 250);
  // Values that the file's formats keep exactly.
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
      GridPointValues[3][i][j] = 0.001 * i - 0.25;
      GridPointValues[1][i][j] = 0.002 * j;
    }
  for (int c = 1; c <= NoColumns; ++c) {
    Broughness[c] = 0.01 + 1e-6 * c;
    Bformheight[c] = 0.125;
    Croughness[Bcell[c]] = 0.05;
    for (int l = 0; l < BSedDistrib.dim(0); ++l)
      for (int s = 0; s <= NoSizes; ++s) BSedDistrib[l][s][c] = 0.1 * l + 0.01 * s + 1e-6 * c;
  }
}

// Clears what the file holds, so that the read must bring it back.
void ClearBedState() {
  for (int i = 0; i <= NoGridLinesI + 1; ++i)
    for (int j = 0; j <= NoGridLinesJ + 1; ++j) {
      GridPointValues[3][i][j] = GridPointValues[1][i][j] = 0.0;
      GridZ[i][j][0] = GridZ[i][j][1] = GridZ[i][j][NoGridLinesK] = 0.0;
    }
  for (int c = 1; c <= NoColumns; ++c) {
    Croughness[Bcell[c]] = 0.0;
    Broughness[c] = Bformheight[c] = 0.0;
    Bcell[c] = 0;
    for (int l = 0; l < BSedDistrib.dim(0); ++l)
      for (int s = 0; s <= NoSizes; ++s) BSedDistrib[l][s][c] = 0.0;
  }
  MaxDepth = 0.0;
}

}  // namespace

// bedres.t, renamed bedres, read and written again: the same file, in the
// two-layer form (layer 1 first) and the multi-layer form (top layer first).
TEST(Bedres, RoundTripInBothForms) {
  struct Case {
    const char* extra;
    int fractions;  // per column line
    const char* firstColumn;
  };
  const Case cases[] = {
      {"", 6, "1 1 0.010001 0.050000 0.125000 0.100001 0.110001 0.120001 0.000001 0.010001 0.020001 "},
      {"F 37 3\nF 134 5\n", 15, "1 1 0.010001 0.050000 0.125000 0.400001 0.410001 0.420001 0.300001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extra);
    ExpectCleanChild([&] {
      LoadBedChannel(c.extra);
      Iter = 17;
      MaxDepth = 1.0;
      CHILD_EXPECT(WriteBedres() == 0);
      const std::string once = ReadFile("bedres.t");
      CHILD_EXPECT(LineOf(once, 1) == "Results from TELVO 2.0, iter = 17");
      CHILD_EXPECT(LineOf(once, 2) == "K 52 7 11 2 250    1.00000000000000000 2500");
      // Block 1's nodes: i 1..51, j 1..6.
      CHILD_EXPECT(LineCount(once) == 2 + 51 * 6 + 250);
      CHILD_EXPECT(LineOf(once, 3).rfind("1 1    0.0 ", 0) == 0 && LineOf(once, 3 + 7).rfind("2 2    1.0 ", 0) == 0);
      const std::string col = LineOf(once, 3 + 51 * 6);
      CHILD_EXPECT(col.rfind(c.firstColumn, 0) == 0);
      int values = 0;
      for (size_t k = 0; k < col.size(); ++k) values += col[k] == ' ';
      CHILD_EXPECT(values == 5 + c.fractions);
      std::rename("bedres.t", "bedres");
      ClearBedState();
      CHILD_EXPECT(ReadBedres() == 0);
      CHILD_EXPECT(MaxDepth == 1.0);
      CHILD_EXPECT(WriteBedres() == 0);
      CHILD_EXPECT(ReadFile("bedres.t") == once);
    });
  }
}

// A second line beginning with H: the columns hold layer 1 only, and layer 0
// keeps its values.
TEST(Bedres, LetterHReadsNoLayerZero) {
  ExpectCleanChild([] {
    LoadBedChannel("");
    CHILD_EXPECT(WriteBedres() == 0);
    std::string text = ReadFile("bedres.t");
    text = ReplaceLine(text, 2, 'H' + LineOf(text, 2).substr(1));
    const int first = 3 + 51 * 6;
    for (int c = 1; c <= 250; ++c) {
      const std::string line = LineOf(text, first + c - 1);
      // Column number, bottom cell, three values, then layer 1's three.
      size_t at = 0;
      for (int k = 0; k < 8; ++k) at = line.find(' ', at) + 1;
      text = ReplaceLine(text, first + c - 1, line.substr(0, at));
    }
    WriteFile("bedres", text);
    for (int c = 1; c <= NoColumns; ++c)
      for (int s = 0; s <= 2; ++s) BSedDistrib[0][s][c] = 7.0, BSedDistrib[1][s][c] = 0.0;
    CHILD_EXPECT(ReadBedres() == 0);
    CHILD_EXPECT(BSedDistrib[0][1][250] == 7.0);
    CHILD_EXPECT(BSedDistrib[1][2][250] == 0.120250);
  });
}

// A place outside the grid or a bottom cell outside the cell list: the size
// error and -3, as for a file of another grid; without "F 37" the file is
// not read.
TEST(Bedres, RefusedPlaces) {
  struct Case {
    const char* extra;
    int line;
    const char* with;
    int result;
  };
  const Case cases[] = {
      {"", 3, "54 1    1.0 0.0 1.0 0 0", -3},
      {"", 3, "1 -1    1.0 0.0 1.0 0 0", -3},
      {"", 3 + 51 * 6, "1 2501 0 0 0 0.5 0.5 0 0.5 0.5 0", -3},
      {"", 3 + 51 * 6, "1 -2 0 0 0 0.5 0.5 0 0.5 0.5 0", -3},
      {"", 3 + 51 * 6, "1 0 0 0 0 0.5 0.5 0 0.5 0.5 0", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.with);
    const std::string log = ExpectCleanChild([&] {
      LoadBedChannel(c.extra);
      CHILD_EXPECT(WriteBedres() == 0);
      WriteFile("bedres", ReplaceLine(ReadFile("bedres.t"), c.line, c.with));
      CHILD_EXPECT(ReadBedres() == c.result);
    });
    EXPECT_EQ(log.find("Error in reading bedres file: array size is not correct\n") != std::string::npos,
              c.result == -3);
  }
  const std::string log = ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    WriteFile("bedres", "junk\nK 1 1 1 1\n");
    CHILD_EXPECT(ReadBedres() == 0);
  });
  EXPECT_NE(log.find("Have not used 'bedres' file\n"), std::string::npos);
}

// A value that is not a number refuses the file with its line (-3); the
// grid-point lines and the column lines alike.
TEST(Bedres, BadNumbersAreRefused) {
  const struct {
    int line;
    const char* with;
  } cases[] = {
      {3, "1 1    1.0 nan 1.0 0 0"},
      {3 + 51 * 6, "1 0 0 0 0 0.5 1e999 0 0.5 0.5 0"},
      {2, "K 52x 7 11 2 250 1.0 2500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.with);
    const std::string log = ExpectCleanChild([&] {
      LoadBedChannel("");
      CHILD_EXPECT(WriteBedres() == 0);
      WriteFile("bedres", ReplaceLine(ReadFile("bedres.t"), c.line, c.with));
      CHILD_EXPECT(ReadBedres() == -3);
      const std::string reason = GetMessageText();
      CHILD_EXPECT(reason.rfind("Error in reading bedres file, line " + std::to_string(c.line) + ": ", 0) == 0);
      CHILD_EXPECT(EndsWith(ReadFile("boogie"), reason + "\n"));
    });
  }
}

// "F 112" 1: the grid is rebuilt before the header and again after the
// grid-point lines, each time with its build lines in the log.
TEST(Bedres, RegridOnReadRebuildsTwice) {
  const std::string log = ExpectCleanChild([] {
    LoadBedChannel("F 112 1\n");
    CHILD_EXPECT(WriteBedres() == 0);
    std::rename("bedres.t", "bedres");
    BoogiePrintf("-- reading bedres\n");
    CHILD_EXPECT(ReadBedres() == 0);
  });
  const std::string read = log.substr(log.find("-- reading bedres\n"));
  EXPECT_EQ(LinesStartingWith(read, "End of Unstructure, Iter = 0, NoCells = 2500").size(), 2u) << read;
}
