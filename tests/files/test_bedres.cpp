// The bed file: written, renamed and read back it gives the same file in
// both layer forms; the letter H leaves layer 0 out; a damaged file, or one
// whose places and counts do not fit the grid, is refused with its line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "files/bedres.h"
#include "files/damaged_text.h"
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

namespace {

// What a bed file holds, as the fields keep it.
std::vector<double> BedFields() {
  std::vector<double> v = {MaxDepth};
  for (const Array3<double>* a : {&GridZ, &GridPointValues, &BSedDistrib})
    v.insert(v.end(), a->data(), a->data() + a->size());
  for (const Array1<double>* a : {&Broughness, &Bformheight, &Croughness})
    v.insert(v.end(), a->data(), a->data() + a->size());
  for (int c = 0; c < Bcell.size(); ++c) v.push_back(Bcell[c]);
  return v;
}

}  // namespace

// A bed file cut, edited or broken, or whose places and counts do not fit
// the grid, is refused with its line (-1) before anything is stored; without
// "F 37" the file is not read.  Before, a cut file or lines out of place were
// read in part without a word, and a place outside the grid ended the
// process.
TEST(Bedres, DamagedFilesAreRefusedWithTheLine) {
  ExpectCleanChild([] {
    LoadBedChannel("");
    MaxDepth = 1.0;
    CHILD_EXPECT(WriteBedres() == 0);
    const std::string t = ReadFile("bedres.t");
    // Grid points (1, 1) .. (51, 6) on lines 3 .. 308, columns on 309 .. 558.
    constexpr int col1 = 3 + 51 * 6, last = col1 + 249;
    CHILD_EXPECT(LineCount(t) == last && LineOf(t, col1).rfind("1 1 ", 0) == 0);
    const std::string e = "Error in reading bedres file, line ";
    const std::string point11 = ", expected 1 1 and the bottom cell, bed, water level and two values of grid point (1, 1)";
    const std::string column = ", the bottom cell, roughness, cell roughness, bed-form height and 6 fractions of column ";
    const std::string header = ", expected K ni nj nk sizes columns depth cells";
    const struct {
      const char* what;
      std::string file, message;
    } cases[] = {
        {"a point outside the grid", ReplaceLine(t, 3, "54 1    1.0 0.0 1.0 0 0"), e + "3: grid point (54, 1), expected (1, 1)"},
        {"a negative j", ReplaceLine(t, 3, "1 -1    1.0 0.0 1.0 0 0"), e + "3: grid point (1, -1), expected (1, 1)"},
        {"two point lines swapped", SwapLines(t, 3, 4), e + "3: grid point (1, 2), expected (1, 1)"},
        {"nan", ReplaceWord(t, 3, 4, "nan"), e + "3: 'nan' is not a finite number" + point11},
        {"a point line of 6 values", ReplaceWord(t, 3, 7, ""), e + "3: the line ends" + point11},
        {"a bottom cell beyond the cells", ReplaceWord(t, 3, 3, "2600.0"),
         e + "3: bottom cell 2600 of grid point (1, 1), expected a whole number from 0 to 2500"},
        {"a bottom cell not whole", ReplaceWord(t, 3, 3, "1.5"),
         e + "3: bottom cell 1.5 of grid point (1, 1), expected a whole number from 0 to 2500"},
        {"1e999", ReplaceWord(t, col1, 7, "1e999"), e + "309: '1e999' is not a finite number, expected 1" + column + "1"},
        {"a column's bottom cell beyond the cells", ReplaceWord(t, col1, 2, "2501"),
         e + "309: bottom cell 2501 of column 1, expected 0 to 2500"},
        {"a negative bottom cell", ReplaceWord(t, col1, 2, "-2"), e + "309: bottom cell -2 of column 1, expected 0 to 2500"},
        {"a fraction too few", ReplaceWord(t, col1, 11, ""), e + "309: the line ends, expected 1" + column + "1"},
        {"a value too many", ReplaceLine(t, col1, LineOf(t, col1) + " 0.5"),
         e + "309: '0.5' after the last value, expected 1" + column + "1"},
        {"two column lines swapped", SwapLines(t, col1, col1 + 1), e + "309: column 2, expected column 1"},
        {"5o.0", ReplaceWord(t, col1 + 9, 4, "5o.0"), e + "318: '5o.0' is not a number, expected 10" + column + "10"},
        {"52x", ReplaceWord(t, 2, 2, "52x"), e + "2: '52x' is not a number" + header},
        {"a header value too few", ReplaceWord(t, 2, 9, ""), e + "2: the line ends" + header},
        {"empty", "", e + "1: the file ends" + header},
        {"without the last line", WithoutLastLine(t), e + "557: the file ends, expected 250" + column + "250"},
        {"a line more", t + "251 0 0 0 0 0 0 0 0 0 0\n", e + "559: more lines, expected the end of the file after column 250"},
        {"a column more in the header", ReplaceWord(t, 2, 6, "251"), e + "558: the file ends, expected 251" + column + "251"},
        {"another cell list", ReplaceWord(t, 2, 8, "2501"),
         e + "2: 2501 cells, expected the 2500 of the cell list (F 112 1 rebuilds the grid from the file's levels)"},
        {"a column less in both", ReplaceWord(WithoutLastLine(t), 2, 6, "249"),
         e + "2: 249 columns, expected the 250 bed columns of the grid"},
        {"cut at 50 %", CutAt(t, 0.5), e + std::to_string(LastLineOfCut(t, 0.5)) + ": "},
        // Every line the writer makes ends: a last one without its end was
        // cut, here inside its last number.
        {"the last line end cut", t.substr(0, t.size() - 1), e + "558: the file ends inside the last line"},
        {"the last number cut", t.substr(0, t.size() - 3), e + "558: the file ends inside the last line"},
    };
    const std::vector<double> before = BedFields();
    for (const auto& c : cases) {
      WriteFile("bedres", c.file);
      const int r = ReadBedres();
      const std::string reason = GetMessageText();
      // A cut ends anywhere in a line: its case gives the start of the text.
      const bool start = EndsWith(c.message, ": ");
      if (r != -1 || reason.rfind(c.message, 0) != 0 || (reason != c.message && !start) ||
          LastLogLine() != reason || BedFields() != before)
        ChildFail(__FILE__, __LINE__,
                  std::string(c.what) + ": " + std::to_string(r) + ", \"" + reason + "\"" +
                      (BedFields() != before ? ", fields changed" : ""));
    }
    // A column without cells has bottom cell 0.
    WriteFile("bedres", ReplaceWord(t, col1, 2, "0"));
    CHILD_EXPECT(ReadBedres() == 0);
    CHILD_EXPECT(Bcell[1] == 0 && Bcell[2] != 0 && BedFields() != before);
  });
  const std::string log = ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    WriteFile("bedres", "junk\nK 1 1 1 1\n");
    CHILD_EXPECT(ReadBedres() == 0);
  });
  EXPECT_NE(log.find("Have not used 'bedres' file\n"), std::string::npos);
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
