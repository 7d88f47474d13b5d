// The result file: numbered names, the text and binary layouts written by
// the flow runs and read back by letter R, and the damaged files a reader
// must refuse.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "files/damaged_text.h"
#include "files/numbered_names.h"
#include "files/result_file.h"
#include "model/boogie.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::string Name(const NameSeries& s, int n) {
  char name[64];
  SeriesName(s, n, name, sizeof name);
  return name;
}

std::string FirstFree(const NameSeries& s) {
  char name[64];
  FirstFreeName(s, name, sizeof name);
  return name;
}

}  // namespace

TEST(NumberedNames, FormatsOfBothFamilies) {
  constexpr NameSeries tec2{"tec2_", 5, ".dat"};
  const struct {
    NameSeries s;
    int n;
    const char* name;
  } cases[] = {{ResultSeries, 0, "result.000"},     {ResultSeries, 9, "result.009"},
               {ResultSeries, 10, "result.010"},    {ResultSeries, 100, "result.100"},
               {ResultSeries, 1000, "result.1000"}, {CompresSeries, 42, "compres.042"},
               {tec2, 0, "tec2_00000.dat"},         {tec2, 9999, "tec2_09999.dat"},
               {tec2, 10000, "tec2_10000.dat"}};
  for (const auto& c : cases) EXPECT_EQ(Name(c.s, c.n), c.name);
}

// The search starts from 0 at every write and fills gaps.
TEST(NumberedNames, TheFirstFreeNumber) {
  ExpectCleanChild([] {
    CHILD_EXPECT(FirstFree(ResultSeries) == "result.000");
    for (int n = 0; n < 100; ++n) WriteFile(Name(ResultSeries, n), "");
    CHILD_EXPECT(FirstFree(ResultSeries) == "result.100");
    std::filesystem::remove("result.037");
    CHILD_EXPECT(FirstFree(ResultSeries) == "result.037");
    // A FIFO of the name is taken, and looked at, never opened: an open
    // would wait for a writer (the alarm ends a child that hangs).
    ChildAlarm(120);
    CHILD_EXPECT(mkfifo("result.037", 0644) == 0);
    CHILD_EXPECT(FirstFree(ResultSeries) == "result.100");
    CHILD_EXPECT(FirstFree(BedresSeries) == "bedres.000");
  });
}

// "P 10" 5 numbers every result: those of iterations 4, 9, 14, 19 and 24 and
// letter M's fill the free numbers around the files already there.
TEST(ResultFile, NumberedSeriesOfAFlowRun) {
  TempDir d;
  WriteFile(d.file("result.000"), "kept\n");
  WriteFile(d.file("result.002"), "kept\n");
  const EngineRun run = RunChannel(d.path, "UYHWM", "P 10 5\nK 1 25 50000\nF 53 7 100 1 1\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string log = ReadFile(d.file("boogie"));
  std::vector<int> reported;
  for (const std::string& l : LinesStartingWith(log, "Iter: ")) reported.push_back(std::stoi(l.substr(6)));
  EXPECT_EQ(reported, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 14, 20, 21, 25}));
  EXPECT_EQ(ReadFile(d.file("result.000")), "kept\n");
  EXPECT_EQ(ReadFile(d.file("result.002")), "kept\n");
  const struct {
    const char* name;
    int iter;
  } written[] = {{"result.001", 4},  {"result.003", 9},  {"result.004", 14},
                 {"result.005", 19}, {"result.006", 24}, {"result.007", 25}};
  for (const auto& w : written) {
    const ResultFile r = ReadResultFile(d.file(w.name));
    EXPECT_TRUE(r.ok) << w.name;
    EXPECT_EQ(r.iter, w.iter) << w.name;
  }
  EXPECT_FALSE(FileExists(d.file("result.008")));
  EXPECT_FALSE(FileExists(d.file("result")));
}

// "F 48" 15: every array whole, element 0 included, with the live counts;
// a file one byte short is refused with exit 1.
TEST(ResultFile, BinaryLayoutReadsBackUnchanged) {
  TempDir d;
  EngineRun run = RunChannel(d.path, "UYHWM", "K 1 3 50000\nF 48 15\n");
  EXPECT_EQ(run.status, 0) << run.out;
  const std::string written = ReadFile(d.file("resultb"));
  EXPECT_EQ(written.size(), 186456u);
  WriteFile(d.file("control"), ChannelControl("URM") + "F 48 15\n");
  run = RunEngine(d.path);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_NE(ReadFile(d.file("boogie")).find("Have read 0 cell values from result file\n"), std::string::npos);
  EXPECT_TRUE(ReadFile(d.file("resultb")) == written);

  WriteFile(d.file("resultb"), written.substr(0, written.size() - 1));
  WriteFile(d.file("control"), ChannelControl("URM") + "F 48 15\n");
  run = RunEngine(d.path);
  EXPECT_EQ(run.status, 1);
  const std::string reason =
      "Error reading 'resultb' file: 186455 bytes, expected 186456 (7 arrays of 2501 cell and 8301 face values)";
  EXPECT_EQ(run.out, reason + "\n");
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")), reason + "\n"));
}

// A result file of another cell list: the size error names the count that
// differs, and the run letters end.
TEST(ResultFile, CountsOfAnotherGrid) {
  TempDir d;
  EngineRun run = RunChannel(d.path, "UYHWM", "K 1 0 50000\n");
  ASSERT_EQ(run.status, 0) << run.out;
  std::string result = ReadFile(d.file("result"));
  const std::string counts = "U 3366 2500 8300 1 0 0\n";
  ASSERT_NE(result.find(counts), std::string::npos);
  result.replace(result.find(counts), counts.size(), "U 3366 2501 8300 1 0 0\n");
  WriteFile(d.file("result"), result);
  WriteFile(d.file("control"), ChannelControl("URM"));
  run = RunEngine(d.path);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, " Error reading result file        \n");
  const std::string log = ReadFile(d.file("boogie"));
  EXPECT_TRUE(InOrder(log, {"Error reading result file, array size is not correct\n",
                            "read if the F 37 data set is larger than zero\n",
                            "No. cells in grid: 2500, no. cells in result file: 2501\n", "MaxDepth = ",
                            "an H at the end of the F 2 data set. Then read this file before reading the result file\n"}))
      << log;
  for (const char* other : {"No. points", "No. surfaces", "No. blocks", "No. connections", "No. connecting"})
    EXPECT_EQ(log.find(other), std::string::npos) << other;
}

// The title may hold any letter: the records begin after the header lines.
// Every cell's eddy viscosity follows from its k and epsilon.
TEST(ResultFile, ATitleWithRecordLettersReads) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    std::string text = "Upper reach: C 5 F 7 U\nResults, iter = 7\nResiduals: 0 0 0 0 0 0\nRoughness : 0.1\n";
    text += "U 3366 2500 8300 1 0 0\n i     u     v     w     k    e     p\n";
    for (int c = 1; c <= 2500; ++c) text += "C " + std::to_string(c) + " 0.5 0 0 0.001 0.0001 3\n";
    for (int s = 1; s <= 8300; ++s) text += "F " + std::to_string(s) + "\t100\r\n";
    WriteFile("result", text);
    CHILD_EXPECT(readres() == 0);
    CHILD_EXPECT(EndsWith(ReadFile("boogie"), "Have read 2500 cell values from result file\n"));
    CHILD_EXPECT(Cvelx[5] == 0.5 && Pres[2500] == 3.0 && Fflux[8300] == 100.0);
    CHILD_EXPECT(ArraysReady == 1 && ResultRead == 1);
    CHILD_EXPECT(std::fabs(Cgamma[7] - std::min(MaxGamma, 90 * 1e-6 / (1e-4 + 1e-20) + MinGamma + ArtEddyVisc)) <
                 1e-12);
  });
}

namespace {

// The fields a result file holds, and the eddy viscosity a read sets.
std::vector<double> FlowFields() {
  std::vector<double> v;
  for (const Array1<double>* a : {&Cvelx, &Cvely, &Cvelz, &Ckinen, &Cepsilon, &Pres, &Cgamma, &Fflux})
    v.insert(v.end(), a->data(), a->data() + a->size());
  return v;
}

void FillFlowFields(double base) {
  for (int c = 0; c <= NoCells; ++c) {
    Cvelx[c] = base + 1e-3 * c;
    Cvely[c] = -base;
    Cvelz[c] = 1e-4 * c;
    Ckinen[c] = 1e-3 * base;
    Cepsilon[c] = 1e-4 * base;
    Pres[c] = 100.0 * base + c;
  }
  for (int s = 0; s <= NoSurfaces; ++s) Fflux[s] = base * s;
}

struct Damaged {
  const char* what;
  std::string file;     // the damaged file
  std::string message;  // the status text, and the last line of `boogie`
  bool logged = true;   // (the size error ends `boogie` with its advice)
};

// The refusals of one layout: each returns -1, says why with the line, and
// changes no field; the file undamaged then reads.
void ExpectRefused(const std::vector<Damaged>& cases, const char* name, const std::string& undamaged) {
  FillFlowFields(2.0);
  const std::vector<double> before = FlowFields();
  const int read = ResultRead;
  for (const Damaged& c : cases) {
    WriteFile(name, c.file);
    SetMessageText("before");
    const int r = readres();
    if (r != -1 || GetMessageText() != c.message || (c.logged && LastLogLine() != c.message) ||
        FlowFields() != before || ResultRead != read)
      ChildFail(__FILE__, __LINE__,
                std::string(c.what) + ": " + std::to_string(r) + ", \"" + GetMessageText() + "\", log \"" +
                    LastLogLine() + "\"" + (FlowFields() != before ? ", fields changed" : ""));
  }
  WriteFile(name, undamaged);
  CHILD_EXPECT(readres() == 0);
  CHILD_EXPECT(Cvelx[2500] == 1.0 + 2.5 && Fflux[8300] == 8300.0);
}

}  // namespace

// A result file cut, edited or broken is refused with its line before any
// field changes, in both layouts; the U record of another grid keeps its
// size error.  Before, all but the last two of the text cases read with
// the rest of the field zero or not finite, and a cut `resultb` ended the
// process.
TEST(ResultFile, DamagedFilesAreRefusedWithTheLine) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannel());
    FillFlowFields(1.0);
    CHILD_EXPECT(WriteResultFile() == 0);
    const std::string t = ReadFile("result");
    // Cell c is on line 6 + c, face s on line 2506 + s.
    CHILD_EXPECT(LineCount(t) == 10806 && LineOf(t, 13).rfind("C 7 ", 0) == 0);
    const std::string e = "Error reading result file, line ";
    const std::string cell7 = ", expected C 7 and the 6 values u v w k e p of cell 7";
    const std::string face = ", expected F 8300 and the flux of face 8300";
    const std::string size = " Error reading result file        ";
    auto cut = [&](double f) { return e + std::to_string(LastLineOfCut(t, f)) + ": "; };
    std::vector<Damaged> text = {
        {"nan", ReplaceWord(t, 13, 3, "nan"), e + "13: 'nan' is not a finite number" + cell7},
        {"inf", ReplaceWord(t, 13, 8, "-inf"), e + "13: '-inf' is not a finite number" + cell7},
        {"1e999", ReplaceWord(t, 13, 5, "1e999"), e + "13: '1e999' is not a finite number" + cell7},
        {"5o.0", ReplaceWord(t, 13, 4, "5o.0"), e + "13: '5o.0' is not a number" + cell7},
        {"a NUL byte in a number", ReplaceWord(t, 13, 4, std::string("1\0x", 3)), e + "13: '1?x' is not a number" + cell7},
        {"empty", "", e + "1: the file ends, expected the title"},
        {"header only", FirstLines(t, 5), e + "5: the file ends, expected the column heading"},
        {"without the last line", WithoutLastLine(t), e + "10805: the file ends" + face},
        {"a line more", t + "F 8301 1.0\n", e + "10807: more lines, expected the end of the file after face 8300"},
        {"two cell lines swapped", SwapLines(t, 13, 14), e + "13: cell 8, expected cell 7"},
        {"a cell line of 5 values", ReplaceWord(t, 13, 8, ""), e + "13: the line ends" + cell7},
        {"a value too many", ReplaceLine(t, 13, LineOf(t, 13) + " 0.5"), e + "13: '0.5' after the last value" + cell7},
        {"cell 99999", ReplaceWord(t, 13, 2, "99999"), e + "13: cell 99999, expected cell 7"},
        {"a face for a cell", ReplaceWord(t, 13, 1, "F"), e + "13: 'F' found" + cell7},
        {"another grid", ReplaceLine(t, 5, "U 3367 2500 8300 1 0 0"), size, false},
        {"the cell count", ReplaceLine(t, 5, "U 3366 2501 8300 1 0 0"), size, false},
        {"a count cut", ReplaceLine(t, 5, "U 3366 2500 8300 1 0"), e + "5: the line ends, expected U and the 6 counts of the cell list"},
        // Every line the writer makes ends: a last one without its end was
        // cut, here inside the exponent of the last flux (10 times smaller).
        {"the last line end cut", t.substr(0, t.size() - 1), e + "10806: the file ends inside the last line"},
        {"the last number cut", t.substr(0, t.size() - 2), e + "10806: the file ends inside the last line"},
    };
    for (double f : {0.5, 0.999}) text.push_back({"cut", CutAt(t, f), ""});
    // A cut ends inside a line or at its end: the line is named either way.
    for (Damaged& d : text)
      if (d.message.empty()) {
        WriteFile("result", d.file);
        CHILD_EXPECT(readres() == -1);
        const double f = d.file.size() < t.size() * 0.9 ? 0.5 : 0.999;
        CHILD_EXPECT(GetMessageText().rfind(cut(f), 0) == 0);
        d.message = GetMessageText();
      }
    ExpectRefused(text, "result", t);

    ResultFormat = 15;
    FillFlowFields(1.0);
    CHILD_EXPECT(WriteResultFile() == 0);
    const std::string b = ReadFile("resultb");
    CHILD_EXPECT(b.size() == (6 * 2501 + 8301) * 8u);
    const std::string eb = "Error reading 'resultb' file";
    const std::string arrays = ", expected 186456 (7 arrays of 2501 cell and 8301 face values)";
    auto withValue = [&](std::size_t at, double v) {
      std::string d = b;
      std::memcpy(&d[at], &v, sizeof v);
      return d;
    };
    const std::vector<Damaged> binary = {
        {"cut at 50 %", CutAt(b, 0.5), eb + ": 93228 bytes" + arrays},
        {"a byte short", b.substr(1), eb + ": 186455 bytes" + arrays},
        {"a byte more", b + "x", eb + ": 186457 bytes" + arrays},
        {"empty", "", eb + ": 0 bytes" + arrays},
        {"nan", withValue((2501 + 7) * 8, std::nan("")), eb + ", byte 20064: the V velocity of cell 7 is not a finite number"},
        {"inf", withValue((6 * 2501 + 8300) * 8, HUGE_VAL), eb + ", byte 186448: the flux of face 8300 is not a finite number"},
    };
    ExpectRefused(binary, "resultb", b);
  });
}

// Through the engine: a refused result file ends the run letters with exit 1
// and its reason on the terminal; no letter after R runs, so no file of the
// case folder changes.  Before, these ran to the end with exit 0, or ended
// with 252.
TEST(ResultFile, ARefusedFileEndsTheRun) {
  TempDir d;
  EngineRun run = RunChannel(d.path, "UYHWM", "K 1 0 50000\n");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::string t = ReadFile(d.file("result"));
  const struct {
    const char* file;
    std::string text;
    const char* extra;
    std::string message;
  } cases[] = {
      {"result", ReplaceWord(t, 13, 3, "nan"), "",
       "Error reading result file, line 13: 'nan' is not a finite number, expected C 7 and the 6 values u v w k e p "
       "of cell 7"},
      {"result", CutAt(t, 0.5), "",
       "Error reading result file, line " + std::to_string(LastLineOfCut(t, 0.5)) + ": "},
      {"resultb", std::string(1000, '\0'), "F 48 15\n",
       "Error reading 'resultb' file: 1000 bytes, expected 186456 (7 arrays of 2501 cell and 8301 face values)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    WriteFile(d.file(c.file), c.text);
    WriteFile(d.file("control"), ChannelControl("URM") + c.extra);
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(d.path))
      if (e.path().filename() != "boogie") files[e.path().filename()] = ReadFile(e.path());
    run = RunEngine(d.path);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.rfind(c.message, 0), 0u) << run.out;
    EXPECT_EQ(run.out, LastLine(ReadFile(d.file("boogie"))) + "\n");
    std::map<std::string, std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(d.path))
      if (e.path().filename() != "boogie") after[e.path().filename()] = ReadFile(e.path());
    EXPECT_TRUE(after == files);
    std::filesystem::remove(d.file(c.file));
  }
}

TEST(ResultFile, AMissingFileEndsTheLetters) {
  TempDir d;
  const EngineRun run = RunChannel(d.path, "UR");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "cannot open file 'result' (No such file or directory)\n");
  // The status text, which the engine printed, is the log's last line too.
  EXPECT_TRUE(EndsWith(ReadFile(d.file("boogie")),
                       "Warning: have not been able to open the file 'result' for reading (No such file or directory)\n"
                       "cannot open file 'result' (No such file or directory)\n"));
}
