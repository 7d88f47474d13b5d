// The concentration and restart files: what the writers put in and the
// readers take back on the channel's cell list, and the run letters E, F
// and O with the failures that end them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "files/damaged_text.h"
#include "files/restart_files.h"
#include "grid/interpolate_variables.h"
#include "model/boogie.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "files/small_grid.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The channel with two sediment sizes and bed columns; with a time step.
const std::string RestartFilesTwoSizes = "G 1 52 7 11 2\nF 37 1\nF 64 30\nN 0 1 0.6\nN 0 2 0.4\n";
const std::string SedimentChannel = RestartFilesTwoSizes + "F 17 1.0\n";

std::string LastLines(const std::string& log, int n) {
  const std::vector<std::string> lines = Lines(log);
  std::string out;
  for (size_t k = lines.size() >= (size_t)n ? lines.size() - n : 0; k < lines.size(); ++k) out += lines[k] + "\n";
  return out;
}

}  // namespace

// con2res: row 0 becomes the sum before it is written; read back, every row
// returns into Cconc and Cconc_old.
TEST(RestartFiles, Con2resRoundTrip) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(SedimentChannel));
    CHILD_EXPECT(NoSizes == 2 && !Cconc_old.empty());
    for (int c = 1; c <= NoCells; ++c) {
      Cconc[0][c] = 99.0;
      Cconc[1][c] = 1e-3 * c;
      Cconc[2][c] = 0.25;
    }
    CHILD_EXPECT(WriteCon2res() == 0);
    CHILD_EXPECT(GetMessageText() == "have written 'con2res' file ");
    CHILD_EXPECT(Cconc[0][7] == 1e-3 * 7 + 0.25);
    const std::string text = ReadFile("con2res");
    CHILD_EXPECT(LineOf(text, 1) == "2500 2");
    CHILD_EXPECT(LineOf(text, 8) == "2.570000e-01 7.000000e-03 2.500000e-01 ");
    CHILD_EXPECT(LineCount(text) == 2501);
    for (int s = 0; s <= 2; ++s)
      for (int c = 1; c <= NoCells; ++c) Cconc[s][c] = Cconc_old[s][c] = -1.0;
    WriteFile("fracres", "");
    CHILD_EXPECT(ReadCompresCon2res() == 0);
    CHILD_EXPECT(GetMessageText() == "have read 'con2res' file ");
    CHILD_EXPECT(Cconc[0][2500] == 2.75 && Cconc[1][2500] == 2.5 && Cconc[2][2500] == 0.25);
    CHILD_EXPECT(Cconc_old[0][7] == 2.57e-1 && Cconc_old[1][7] == 7e-3);
  });
}

// A steady run has no Cconc_old: reading con2res fills Cconc alone.
TEST(RestartFiles, Con2resWithoutPreviousStep) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(RestartFilesTwoSizes));
    CHILD_EXPECT(Cconc_old.empty());
    std::string text = "2500 2\n";
    for (int c = 1; c <= 2500; ++c) text += "3.0 1.0 2.0\n";
    WriteFile("con2res", text);
    CHILD_EXPECT(ReadCompresCon2res() == 2);
    CHILD_EXPECT(Cconc[2][1234] == 2.0 && Cconc[0][1] == 3.0);
  });
}

// compres: one line per cell, a value per constituent; a missing file
// changes nothing.
TEST(RestartFiles, CompresWriteAndRead) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("F 50 2\n"));
    for (int c = 1; c <= NoCells; ++c) Cwq[0][c] = c, Cwq[1][c] = 0.5;
    CHILD_EXPECT(WriteCompres() == 0);
    CHILD_EXPECT(GetMessageText() == "have written 'compres' file ");
    const std::string text = ReadFile("compres");
    CHILD_EXPECT(LineCount(text) == 2500 && LineOf(text, 3) == "3.000000e+00 5.000000e-01 ");
    WriteFile("compres", ReplaceLine(text, 1, "7\t8"));
    CHILD_EXPECT(ReadCompresCon2res() == 2);
    CHILD_EXPECT(Cwq[0][1] == 7 && Cwq[1][1] == 8 && Cwq[0][2500] == 2500 && Cwq[1][2500] == 0.5);
    CHILD_EXPECT(GetMessageText() == "cannot open file 'fracres' ");
    std::remove("compres");
    Cwq[0][1] = 9;
    CHILD_EXPECT(ReadCompresCon2res() == 2);
    CHILD_EXPECT(Cwq[0][1] == 9);
  });
}

namespace {

// What letter O stores, as the fields keep it.
std::vector<double> RestartFields() {
  std::vector<double> v = {(double)FracresRead};
  for (const Array2<double>* a : {&Cwq, &Cconc, &Cconc_old}) v.insert(v.end(), a->data(), a->data() + a->size());
  v.insert(v.end(), BSedDistrib.data(), BSedDistrib.data() + BSedDistrib.size());
  return v;
}

std::string Repeated(const std::string& line, int n) {
  std::string text;
  for (int k = 0; k < n; ++k) text += line;
  return text;
}

}  // namespace

// A file of the three that letter O reads, cut, edited or broken, is refused
// with its line (88), and none of the three is stored: the others are whole
// in each case.  Before, a cut file was read in part without a word, and a
// value that is not a number ended the process.
TEST(RestartFiles, DamagedFilesAreRefusedWithTheLine) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel(SedimentChannel + "F 50 2\n"));
    CHILD_EXPECT(NoWq == 2 && NoSizes == 2 && !Cconc_old.empty());
    const std::string compres = Repeated("1 2\n", 2500), con2res = "2500 2\n" + Repeated("3 1 2\n", 2500);
    // The last line as the writer makes it: a cut of 3 bytes leaves
    // "2.000000e-0", a number 10^4 times larger.
    const std::string con2resWritten =
        "2500 2\n" + Repeated("3 1 2\n", 2499) + "3.000000e-04 1.000000e-04 2.000000e-04 \n";
    const std::string fracLine = "5 3 0.1 0.4 0.6 9 0.5 0.5\n", fracres = fracLine + "6 3 0.1 0.4 0.6 9 0.5 0.5\n";
    const std::string ec = "Error reading compres file, line ", e2 = "Error reading con2res file, line ",
                      ef = "Error in fracres, line ";
    const std::string of2 = "the 2 concentrations of cell ", of3 = "the 3 concentrations of cell ";
    const std::string fractions = ", expected i j and 6 fractions";
    const struct {
      const char* file;
      std::string text, message;
    } cases[] = {
        {"compres", ReplaceWord(compres, 2, 2, "nan"), ec + "2: 'nan' is not a finite number, expected " + of2 + "2"},
        {"compres", ReplaceWord(compres, 9, 1, "5o.0"), ec + "9: '5o.0' is not a number, expected " + of2 + "9"},
        {"compres", "7 8\n9 10\n11\n", ec + "3: the line ends, expected " + of2 + "3"},
        {"compres", "7 8\n9 10 11\n", ec + "2: '11' after the last value, expected " + of2 + "2"},
        {"compres", WithoutLastLine(compres), ec + "2499: the file ends, expected " + of2 + "2500"},
        {"compres", compres + "1 2\n", ec + "2501: more lines, expected the end of the file after cell 2500"},
        {"compres", "", ec + "1: the file ends, expected " + of2 + "1"},
        {"con2res", ReplaceWord(con2res, 3, 2, "-nan"), e2 + "3: '-nan' is not a finite number, expected " + of3 + "2"},
        {"con2res", ReplaceLine(con2res, 1, "2500x 2"), e2 + "1: '2500x' is not a number, expected the counts of cells and sizes"},
        {"con2res", "", e2 + "1: the file ends, expected the counts of cells and sizes"},
        {"con2res", "2500 2\n", e2 + "1: the file ends, expected " + of3 + "1"},
        {"con2res", ReplaceWord(con2res, 2501, 3, ""), e2 + "2501: the line ends, expected " + of3 + "2500"},
        {"con2res", CutAt(con2res, 0.999), e2 + std::to_string(LastLineOfCut(con2res, 0.999)) + ": "},
        {"con2res", con2resWritten.substr(0, con2resWritten.size() - 3),
         e2 + "2501: the file ends inside the last line"},
        {"compres", compres.substr(0, compres.size() - 1), ec + "2500: the file ends inside the last line"},
        {"fracres", fracLine + "5 4 0.1 nan 0.6 9 0.5 0.5\n", ef + "2: 'nan' is not a finite number" + fractions},
        {"fracres", "5 3x 0.1 0.4 0.6 9 0.5 0.5\n", ef + "1: '3x' is not a number" + fractions},
        {"fracres", "5 3 0.1 0.4 0.6 9 0.5\n", ef + "1: the line ends" + fractions},
        {"fracres", "5 3 0.1 0.4 0.6 9 0.5 0.5 0\n", ef + "1: '0' after the last value" + fractions},
        {"fracres", fracLine + "5 3 0.1 0.4", ef + "2: the line ends" + fractions},
        {"fracres", Repeated(fracLine, 20 * 52 * 7 + 2), ef + "7282: more than 7281 lines"},
    };
    const std::vector<double> before = RestartFields();
    for (const auto& c : cases) {
      for (const char* name : {"compres", "con2res", "fracres"}) {
        const std::string file = name;
        WriteFile(name, file == c.file ? c.text : file == "compres" ? compres : file == "con2res" ? con2res : fracres);
      }
      const int r = ReadCompresCon2res();
      const std::string reason = GetMessageText();
      const bool start = EndsWith(c.message, ": ");
      if (r != 88 || reason.rfind(c.message, 0) != 0 || (reason != c.message && !start) ||
          LastLogLine() != reason || RestartFields() != before)
        ChildFail(__FILE__, __LINE__,
                  std::string(c.file) + " " + c.message + ": " + std::to_string(r) + ", \"" + reason + "\"" +
                      (RestartFields() != before ? ", fields changed" : ""));
    }
    // Whole, all three are stored.
    WriteFile("compres", compres);
    WriteFile("con2res", con2res);
    WriteFile("fracres", fracres);
    CHILD_EXPECT(ReadCompresCon2res() == 0);
    CHILD_EXPECT(Cwq[1][2500] == 2 && Cconc[0][2500] == 3 && Cconc_old[2][1] == 2 && FracresRead == 1);
    CHILD_EXPECT(BSedDistrib[0][0][pointbed[6][3]] == 9);
  });
}

// Without constituents compres is not written; "P 9" numbers both files,
// which the readers never read.
TEST(RestartFiles, NoConstituentsAndNumbering) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel("P 9 1\nF 50 1\n"));
    CHILD_EXPECT(WriteCompres() == 0 && WriteCompres() == 0 && WriteCon2res() == 0);
    CHILD_EXPECT(FileExists("compres.000") && FileExists("compres.001") && FileExists("con2res.000"));
    CHILD_EXPECT(!FileExists("compres") && !FileExists("con2res"));
    NoWq = 0;
    CHILD_EXPECT(WriteCompres() == -1);
    CHILD_EXPECT(!FileExists("compres.002"));
  });
}

// fracres in both forms: the fractions land in the named point's column, a
// layer's sum must be 1 within 0.001, and a point outside the grid stops the
// read; nothing is stored then.
TEST(RestartFiles, FracresForms) {
  struct Case {
    const char* control;
    const char* line;
    int result;
    const char* log;  // the last line of boogie, or ""
  };
  const Case cases[] = {
      {"", "5 3 0.1 0.4 0.5996 9 0.5 0.5\n", 0, ""},
      {"", "5 3 0.1 0.4 0.598 9 0.5 0.5\n", -3, "Error in fracres, i=5,j=3, sum of fractions = 0.998000"},
      {"", "5 3 0.1 0.4 0.6 9 0.5 0.52\n", -3, "Error in fracres, i=5,j=3, sum of fractions = 1.020000"},
      {"", "5 3 0.1 0.4 0.6 9 0.5 0.5\n6 3 0.1 0.4 0.6 9 0.5 0.52\n", -3,
       "Error in fracres, i=6,j=3, sum of fractions = 1.020000"},
      {"F 37 3\nF 134 3\n", "5 3 0 0.5 0.5 0 0.25 0.75 0 1 0\n", 0, ""},
      {"F 37 3\nF 134 3\n", "5 3 0 0.5 0.5 0 0.25 0.7 0 1 0\n", -3,
       "Error in fracres, i=5,j=3, layer 1, sum of fractions = 0.950000"},
      {"", "54 3 0.1 0.4 0.6 9 0.5 0.5\n", 88, "Error in fracres, i=54,j=3, grid point outside the grid"},
      {"", "5 -1 0.1 0.4 0.6 9 0.5 0.5\n", 88, "Error in fracres, i=5,j=-1, grid point outside the grid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + c.line);
    const std::string log = ExpectCleanChild([&] {
      CHILD_EXPECT(LoadChannel(RestartFilesTwoSizes + c.control));
      if (NoColumns == 0) InterpolateVariables();
      const int col = pointbed[5][3];
      CHILD_EXPECT(col >= 1);
      BSedDistrib[1][2][col] = -7.0;
      WriteFile("fracres", c.line);
      CHILD_EXPECT(ReadCompresCon2res() == c.result);
      CHILD_EXPECT(FracresRead == (c.result == 0 ? 1 : 0));
      if (c.result != 0) CHILD_EXPECT(BSedDistrib[1][2][col] == -7.0);
      if (c.result == 0 && SedimentMode == 1)
        CHILD_EXPECT(BSedDistrib[1][2][col] == 0.5996 && BSedDistrib[0][0][col] == 9 &&
                     BSedDistrib[0][2][col] == 0.5);
      if (c.result == 0 && SedimentMode == 3)
        CHILD_EXPECT(BSedDistrib[2][1][col] == 0.5 && BSedDistrib[1][2][col] == 0.75 &&
                     BSedDistrib[0][1][col] == 1);
    });
    if (*c.log) {
      EXPECT_EQ(LastLines(log, 1), std::string(c.log) + "\n");
    } else {
      EXPECT_EQ(log.find("Error in fracres"), std::string::npos);
    }
  }
}

// No bed columns: fracres is not used, and says so.
TEST(RestartFiles, FracresWithoutBedColumns) {
  const std::string log = ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    WriteFile("fracres", "5 3 0 1 0 1\n");
    CHILD_EXPECT(ReadCompresCon2res() == 2);
    CHILD_EXPECT(FracresRead == 0);
  });
  EXPECT_EQ(LastLines(log, 1), "Have not used 'fracres' file: no bed columns\n");
}

// The run letters on the channel: what a file that does not fit, or is
// refused, does to the run (no later letter runs), and a write that fails.
TEST(RestartFiles, LettersOnTheChannel) {
  struct Case {
    const char* letters;
    const char* extra;
    const char* file;
    const char* text;
    int status;
    const char* tail;  // the last lines of boogie
  };
  const char* const sed = "F 37 1\nF 64 30\n";
  // Letter F would write con2res anew after O: it does not run.
  const std::string con2res = "2500 1\n" + Repeated("0.5 0.5\n", 2499) + "0.5 nan\n";
  const Case cases[] = {
      {"UO", sed, "con2res", "2500 2\n", 255,
       "Error reading con2res file\ncon2res: No. cells = 2500, no. sizes = 2\n"
       "Unstruc/control file: No. cells = 2500, no. sizes = 1\n"},
      {"UO", sed, "fracres", "2 2 0.5 0.998 0.5 1.0\n", 253,
       "Error in fracres, i=2,j=2, sum of fractions = 0.998000\n"},
      {"UO", sed, "fracres", "2 2 0.5 0.9995 0.5 1.0\n", 0, nullptr},
      {"UO", sed, "fracres", "60 2 0.5 0.9995 0.5 1.0\n", 1,
       "Error in fracres, i=60,j=2, grid point outside the grid\n"},
      {"UR", sed, "bedres", "Results from TELVO 2.0, iter = 1\nK 52 7 12 1 250 1.0 2500\n", 253,
       "Error in reading bedres file: array size is not correct\n"
       "Number of bedres grid lines in k direction is 12, and in control file 11.\n"},
      {"UOF", sed, "con2res", con2res.c_str(), 1,
       "Error reading con2res file, line 2501: 'nan' is not a finite number, expected the 2 concentrations of cell "
       "2500\n"},
      {"UO", sed, "fracres", "2 2 0.5 0.9995\n", 1,
       "Error in fracres, line 1: the line ends, expected i j and 4 fractions\n"},
      {"URM", sed, "bedres", "Results from TELVO 2.0, iter = 1\nK 52 7 11 1 250 1.0 2500\n", 1,
       "Error in reading bedres file, line 2: the file ends, expected 1 1 and the bottom cell, bed, water level and "
       "two values of grid point (1, 1)\n"},
      {"UE", "F 50 1\n", "compres/", "", 1, "cannot open file 'compres' (Is a directory)\n"},
      {"UF", "", "con2res/", "", 1, "cannot open file 'con2res' (Is a directory)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " " + c.file);
    TempDir d;
    CopyChannel(d.path, c.letters, c.extra);
    std::string file = c.file;
    if (file.back() == '/')
      ASSERT_EQ(mkdir(d.file(file.substr(0, file.size() - 1)).c_str(), 0755), 0);
    else
      WriteFile(d.file(file), c.text);
    const EngineRun run = RunEngine(d.path);
    EXPECT_EQ(run.status, c.status) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    if (c.tail) {
      EXPECT_EQ(LastLines(log, LineCount(c.tail)), c.tail);
    } else {
      EXPECT_EQ(run.out, " Initial run finished       \n");
    }
    if (c.status == 1) {
      EXPECT_EQ(run.out.substr(0, 17), std::string(c.tail).substr(0, 17)) << run.out;
    }
    if (file.back() != '/') {
      EXPECT_EQ(ReadFile(d.file(file)), c.text);
    }
  }
}

// E without constituents writes nothing and goes on; F writes con2res and O
// reads it back with the letters after them.
TEST(RestartFiles, LettersWriteAndRead) {
  TempDir d;
  CopyChannel(d.path, "UEFO", "F 37 1\nF 64 30\n");
  const EngineRun run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out, " Initial run finished       \n");
  EXPECT_FALSE(FileExists(d.file("compres")));
  EXPECT_EQ(LineOf(ReadFile(d.file("con2res")), 1), "2500 1");
}
