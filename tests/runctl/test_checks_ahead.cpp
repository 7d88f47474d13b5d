// What a letter refuses for a reason that `control`, the grid and the files
// present decide is refused before the first letter that writes a file,
// whatever letters stand between that letter and the one that refuses: a
// letter that only writes other files, a computation or a reading that
// leaves the cells as they are, a reading of other files.  Only a letter
// that writes the refusing letter's own file under the settings in force
// (M `result`, not `bedres`; E `compres` with constituents; F `con2res`; a
// steady W the result at convergence; through a link or a numbered name only
// where the write lands on the input) leaves that file to the reader, and a
// letter that builds the cells anew (Y) leaves the judgement until it has
// run.  The engine runs as a shell starts it, one row a run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/channel_case.h"
#include "support/child.h"

using namespace telvo::test;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

const std::string kSedimentRun = "F 37 1\nF 64 30\nF 255 2\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n";
const std::string kSediment = kSedimentRun + "K 1 0\n";

// The channel's block line in its `unstruc`.
constexpr int kBlockLine = 2 + 3366 + 2500 + 8300;

// The channel's grid file with its block given three times: more bed columns
// than the grid of G 1 holds.
std::string ThreeBlocks() {
  const std::string unstruc = ReadFile(ChannelCaseDir() + "unstruc");
  const std::string block = LineOf(unstruc, kBlockLine);
  return ReplaceLine(ReplaceLine(unstruc, kBlockLine, block + "\n" + block + "\n" + block), 1,
                     "1 2500 8300 3 0 0 0 3366");
}

// The channel's grid file whose empty group 3 brings 1000 l/s.
std::string GroupThreeWithoutFaces() {
  const std::string unstruc = ReadFile(ChannelCaseDir() + "unstruc");
  return ReplaceLine(unstruc, kBlockLine + 15, "1 0 0 1 11 0 0 1000.000000 0.000000");
}

// A result file of the channel's cell list (its counts, every cell and face
// at rest), which R takes.
const std::string& SoundResult() {
  static const std::string made = [] {
    std::string f =
        "a result\nResults, iter = 0\nResiduals: 0 0 0 0 0 0\nRoughness : 0.0\nU 3366 2500 8300 1 0 0\n"
        " i     u     v     w     k    e     p\n";
    for (int c = 1; c <= 2500; ++c) f += "C " + std::to_string(c) + " 0 0 0 1e-4 1e-6 0\n";
    for (int s = 1; s <= 8300; ++s) f += "F " + std::to_string(s) + " 0\n";
    return f;
  }();
  return made;
}

// One refusal made ahead of its letter: the settings it needs, the files
// that make it, the letters that read the file or make the refusal (the
// last of them the refusing letter), its exit code and the end of `boogie`.
struct Refusal {
  const char* name;
  std::string control;
  Files files;
  std::string reader;
  int status;
  std::string tail;
  bool sediment = false;
  // The letters that write the file the refusing letter reads.
  std::string writers = "";
  // What the refusal looks at is decided at the start, whatever grid the
  // letter finds: it is made ahead also past a letter that builds the cells
  // anew, moves the bed or moves the surface.
  bool startDecided = false;
};

std::vector<Refusal> Refusals() {
  const std::string sizeLines = "Error in reading bedres file: array size is not correct\n"
                                "Number of bedres grid lines in i direction is 10, and in control file 52.\n";
  return {
      {"ResultCutShort", "", {{"result", "title\nResults, iter = 1\n"}}, "R", 1,
       "Error reading result file, line 2: the file ends, expected the line of the residuals\n", false, "M", true},
      {"NoResultb", "F 48 15\n", {}, "R", 253, " cannot open file 'resultb' for reading (No such file or directory)\n",
       false, "M", true},
      {"BedresOfOtherGridLines", kSediment, {{"bedres", "Results from TELVO 2.0, iter = 1\nK 10 7 11 1 0 0.0 0\n"}},
       "R", 253, sizeLines, true, "", true},
      {"CompresCutShort", "F 50 1\n", {{"compres", "1.0\n2.0\n"}}, "O", 1,
       "Error reading compres file, line 2: the file ends, expected the 1 concentration of cell 3\n", false, "E"},
      {"Con2resOfAnotherGrid", kSediment, {{"con2res", "10 1\n"}}, "O", 255,
       "Error reading con2res file\ncon2res: No. cells = 10, no. sizes = 1\n"
       "Unstruc/control file: No. cells = 2500, no. sizes = 1\n",
       true, "F"},
      {"FracresFractions", kSediment, {{"fracres", "2 2 0.5 0.5 0.5 1.0\n"}}, "O", 253,
       "Error in fracres, i=2,j=2, sum of fractions = 0.500000\n", true, "", true},
      {"FracresCutShort", kSediment, {{"fracres", "2 2 0.5 1.0 0.5\n"}}, "O", 1,
       "Error in fracres, line 1: the line ends, expected i j and 4 fractions\n", true, "", true},
      {"FracresTopLayerAtS", kSediment, {{"fracres", "2 2 0.5 1.0 0.5 1.0\n"}}, "OS", 211,
       "Error in reading fracres file. Top layer larger then coarsest\ngrain size at i,j=2 2\n", true},
      {"GeodataNotANumber", "", {{"geodata", "E 1.0 2.0 0.0\nE 1.0 2.0 nan\nZ 0 0 0\n"}}, "V", 1,
       "Error reading geodata file, line 2: a number expected, found 'nan'\n", false, "", true},
      {"WlinitNotANumber", "F 262 1 0.01\n", {{"wlinit", "2 2 1.0\n3 3 1e999\n"}}, "G", 1,
       "Error reading wlinit file, line 2: a number expected, found '1e999'\n", false, "", true},
      {"TimeiOfW", "F 33 1.0 5\nK 1 3\n", {{"timei", "D x\n"}}, "W", 1,
       "Error in 'timei' file: code 8, line 1: a time after the letter expected\n", false, "", true},
      {"VegdataOfW", "F 115 1\nK 1 3\n", {{"vegdata", "U 9 9 9\n"}}, "W", 251,
       "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n"},
      {"ReferenceCellOfW", "G 6 9999 0 0 1.0 0.01\nF 36 1\n", {}, "W", 255,
       "Error in G 6 data set, first cell index is wrong\n"},
      {"UnbalancedGroupsOfW", "F 237 1 6.0\n", {}, "W", 1,
       "Error in continuity: inflow 6000 kg/s and outflow 5000 kg/s differ: give every group's discharge\n"},
      {"F188OfS", kSediment + "F 188 9\n", {}, "S", 249, "Error in control file: the F 188 data set selects no block\n",
       true},
      {"WlinitFillRoom", "F 262 1 0.01\nF 65 2600 8400 3400 10000 1000\n", {}, "G", 1,
       "Error: Unstructured arrays are too small for the wlinit fill. Increase with the F 65 data set.\n"
       "Error in wlinit fill\n"},
      {"TimeiOfS", kSedimentRun + "K 1 1\n", {{"timei", "D x\n"}}, "S", 1,
       "Error in 'timei' file: code 8, line 1: a time after the letter expected\n", true, "", true},
      {"TimeiOfC", "F 50 1\nF 33 1.0 5\nK 1 1\n", {{"timei", "D x\n"}}, "C", 1,
       "Error in 'timei' file: code 8, line 1: a time after the letter expected\n", false, "", true},
      {"SedimentInflowTwiceOfS", kSedimentRun + "M 1 1 0.0001\nK 1 1\n", {{"timei", "D 0 1 2 3 4 5 6 7 8 9\n"}},
       "S", 250,
       "Error: Sediment inflow can not be specified in both the timei file and on the M data sets in the control "
       "file: remove it from timei or the M data sets (the first on line 27 of control)\n",
       true, "", true},
      {"GroupWithoutFacesOfW", "K 1 1\n", {{"unstruc", GroupThreeWithoutFaces()}}, "W", 1,
       "Error: discharge group 3 has a discharge of 1000 l/s but no face to take it (it has no points): give it "
       "faces, or discharge 0\n"},
      {"GroupWithoutFacesOfS", kSedimentRun + "K 1 1\n", {{"unstruc", GroupThreeWithoutFaces()}}, "S", 1,
       "Error: discharge group 3 has a discharge of 1000 l/s but no face to take it (it has no points): give it "
       "faces, or discharge 0\n",
       true},
      {"TooManyBedColumnsOfS", kSediment, {{"unstruc", ThreeBlocks()}}, "S", 254,
       "Error - too many bed columns for G 1, check the block ranges\n", true},
      // A grid file that holds a depth-averaged block without cells (U
      // appends one to a grid without it), and a result of its cells.
      {"NoDepthAveragedBlockOfW", "F 68 1\nK 1 1\n",
       {{"unstruc", ChannelGridWithEmptyDepthAveragedBlock()},
        {"result", ReplaceLine(SoundResult(), 5, "U 3366 2500 8300 2 0 0")}},
       "W", 1,
       "Error: no depth-averaged cell for column (2,2), rebuild the grid with F 68 1 or 3 (run letter Y)\n"},
      {"ReferenceCellOfC", "F 50 1\nG 6 9999 0 0 1.0 0.01\nF 36 1\nK 1 1\n", {}, "C", 255,
       "Error in G 6 data set, first cell index is wrong\n"},
      {"VegdataOfS", kSedimentRun + "F 115 1\nK 1 1\n", {{"vegdata", "U 9 9 9\n"}}, "S", 251,
       "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n", true},
  };
}

struct Row {
  std::string name;
  std::string refusal;  // the name of its Refusal
  std::string letters, control;
  Files files;
  // Links made in the case: name, target.
  Files links;
  // Refused before the first letter that writes (H, right after U): every
  // file but `boogie` as it was.  Otherwise the letters before the reader
  // have run (H wrote `koordina.t`).
  bool ahead;
  int status;
  std::string tail;
  // A letter before the reader ends the stretch of letters judged together.
  bool pastTheStretch = false;
};

// The settings that let a letter before the reader act: C computes the
// constituent of F 50, G fills the levels of F 262, R reads a result of the
// grid (unless the refusal gives its own).
void LetThemAct(const std::string& before, Row& r) {
  if (before.find('C') != std::string::npos && r.control.find("F 50 1") == std::string::npos) r.control += "F 50 1\n";
  if (before.find('G') != std::string::npos && r.control.find("F 262 1") == std::string::npos)
    r.control += "F 262 1 0.01\n";
  const bool result = std::any_of(r.files.begin(), r.files.end(), [](const auto& f) { return f.first == "result"; });
  if (before.find('R') != std::string::npos && !result) r.files.push_back({"result", SoundResult()});
}

Row Ahead(const Refusal& f, const std::string& rowName, const std::string& before, const std::string& extra = "") {
  Row r{rowName, f.name, "UH" + before + f.reader, f.control + extra, f.files, {}, true, f.status, f.tail};
  // The layers S judges are those O read: the letters stand between them.
  if (f.reader == "OS") r.letters = "UHO" + before + "S";
  LetThemAct(before, r);
  return r;
}

Row AtLetter(const Refusal& f, const std::string& rowName, const std::string& before, int status,
             const std::string& tail, const std::string& extra = "", const Files& links = {}) {
  Row r{rowName, f.name, "UH" + before + f.reader, f.control + extra, f.files, links, false, status, tail};
  LetThemAct(before, r);
  return r;
}

std::vector<Row> Rows() {
  std::vector<Row> rows;
  for (const Refusal& f : Refusals()) {
    const std::string own = f.reader.substr(0, 1);
    // The letters that only write files: the writers of this very file are
    // rows of their own below.
    std::string writers;
    for (char c : std::string("MEF"))
      if (f.writers.find(c) == std::string::npos) writers += c;
    rows.push_back(Ahead(f, "AfterWriters" + writers, writers));
    // The computations that leave the cells (C, N, I) and the letters that
    // read other files (V, G, O, R: a flow only, or a bed read in a sediment
    // run).  "F 2" runs nine letters at most.
    for (const auto& [group, letters] : {std::pair{"Computations", "CNI"}, {"Readers", "VGOR"}}) {
      std::string keep;
      for (char c : std::string(letters))
        if (f.reader.find(c) == std::string::npos) keep += c;
      rows.push_back(Ahead(f, std::string("After") + group + keep, keep));
    }
    // W under a fixed surface: a transient flow writes no result.  A flow is
    // refused with F 37.
    if (!f.sediment && own != "W")
      rows.push_back(Ahead(f, "AfterTransientW", "W", own == "R" ? "F 33 1.0 5\nK 1 1\n" : "K 1 1\n"));
  }
  const std::vector<Refusal> all = Refusals();
  const auto of = [&](const std::string& name) {
    for (const Refusal& f : all)
      if (name == f.name) return f;
    return all[0];
  };
  const Refusal result = of("ResultCutShort"), bedres = of("BedresOfOtherGridLines"),
                compres = of("CompresCutShort"), con2res = of("Con2resOfAnotherGrid");
  // The writers of the reader's own file, and their settings.
  rows.push_back(AtLetter(result, "AfterM", "M", 0, ""));
  // A steady flow writes the result when it converges; one iteration does
  // not, and R then refuses the file it finds.
  rows.push_back(AtLetter(result, "AfterSteadyW", "W", 1, result.tail, "K 1 1\n"));
  rows.push_back(Ahead(result, "AfterMNumberedByP10", "M", "P 10 1\n"));
  rows.push_back(Ahead(result, "AfterMWritingResultCsh", "M", "F 257 2\n"));
  rows.push_back(AtLetter(result, "AfterMThroughALinkToResultCsh", "M", 0, "", "F 257 2\n",
                          {{"result", "result.csh"}}));
  rows.back().files.clear();
  rows.push_back(AtLetter(result, "AfterMThroughALinkToItsNumberedName", "M", 0, "", "P 10 1\n",
                          {{"result", "result.000"}}));
  rows.back().files.clear();
  rows.push_back(AtLetter(of("NoResultb"), "AfterMWritingResultb", "M", 0, ""));
  // M writes `bedres.t`, never `bedres`: the issue's run with Y, and W's
  // run with O after it.
  Row issue = Ahead(bedres, "IssueUYHMRS", "M");
  issue.letters = "UYHMRS";
  rows.push_back(issue);
  Row steady = Ahead(compres, "IssueUYHWOM", "W", "K 1 2\n");
  steady.letters = "UYHWOM";
  rows.push_back(steady);
  // M writes `bedres.t` only where the bed columns are numbered: on the grid
  // U read it writes none, and R reads the file the link leads to; after G
  // has numbered them, R reads what M wrote.
  rows.push_back(Ahead(bedres, "AfterMThroughALinkToBedresT", "M"));
  rows.back().links = {{"bedres", "bedres.t"}};
  rows.back().files = {{"bedres.t", bedres.files[0].second}};
  rows.push_back(AtLetter(bedres, "AfterGMThroughALinkToBedresT", "GM", 0, "", "", {{"bedres", "bedres.t"}}));
  rows.back().files = {{"bedres.t", bedres.files[0].second}};
  rows.push_back(AtLetter(compres, "AfterE", "E", 0, ""));
  rows.push_back(Ahead(compres, "AfterENumberedByP9", "E", "P 9 1\n"));
  rows.push_back(Ahead(compres, "AfterSteadyWNumberingCompresByP9", "W", "P 9 1\nK 1 1\n"));
  rows.push_back(AtLetter(compres, "AfterEThroughALinkToItsNumberedName", "E", 0, "", "P 9 1\n",
                          {{"compres", "compres.000"}}));
  rows.back().files.clear();
  rows.push_back(AtLetter(con2res, "AfterF", "F", 0, ""));
  rows.push_back(Ahead(con2res, "AfterFNumberedByP9", "F", "P 9 1\n"));
  // A letter that builds the cells anew: what the start decides is judged
  // ahead of it, the rest once it ran (the lines of `compres` follow the
  // cells).
  rows.push_back(AtLetter(compres, "AfterY", "Y", compres.status, compres.tail));
  for (const Refusal& f : all) {
    if (!f.startDecided) continue;
    const char own = f.reader[0];
    rows.push_back(Ahead(f, "AfterY", "Y"));
    // S writes `result` and `con2res`; its own files it judges itself.
    if (std::string("OVG").find(own) != std::string::npos || (own == 'R' && f.name == bedres.name))
      rows.push_back(Ahead(f, "AfterS", "S", f.sediment ? "" : kSediment));
    // A moving surface builds the cells anew at every update; a transient
    // flow writes no result.
    if (!f.sediment && own != 'W')
      rows.push_back(Ahead(f, "AfterMovingSurfaceW", "W", "F 36 2\nF 33 1.0 5\nK 1 1\n"));
  }
  for (Row& r : rows)
    if (r.name == "AfterY" || r.name == "AfterS" || r.name == "AfterMovingSurfaceW") r.pastTheStretch = true;
  // The runs of the issue: S before O, R, V and G; a steady W that does not
  // converge before H, which is refused once W has run; M, counted as the
  // writer of `bedres.t` only where it writes one (not on the grid Y built).
  const auto issueRow = [&](const Refusal& f, const std::string& letters, const std::string& extra) {
    Row r = Ahead(f, "Issue" + letters, "", extra);
    r.letters = letters;
    r.pastTheStretch = true;
    rows.push_back(r);
  };
  issueRow(of("FracresCutShort"), "UYHSOM", "");
  issueRow(bedres, "UYSHRM", "");
  issueRow(of("GeodataNotANumber"), "UYHSVM", kSediment);
  issueRow(of("WlinitNotANumber"), "UYHSGM", kSediment);
  issueRow(result, "UYWHRM", "K 1 2\n");
  Row link = Ahead(bedres, "IssueUYHMRSThroughALinkToBedresT", "", "");
  link.letters = "UYHMRS";
  link.files.clear();
  link.links = {{"bedres", "bedres.t"}};
  link.status = 1;
  link.tail = "Error reading bedres file: cannot open file 'bedres' (a link to 'bedres.t', which does not exist)\n";
  link.pastTheStretch = true;
  rows.push_back(link);
  return rows;
}

// The case folder as it stands: every name with its contents, a link as
// where it leads.
std::map<std::string, std::string> Folder(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    files[name] = e.is_symlink() ? "-> " + std::filesystem::read_symlink(e.path()).string() : ReadFile(e.path());
  }
  return files;
}

// The rows of the refusals named, one engine run each: the status, the end
// of `boogie`, and every file but `boogie` as it was where the refusal
// comes ahead; where it comes at its letter, H has written `koordina.t`.
void RunRows(const std::vector<std::string>& refusals, bool ahead, bool pastTheStretch = false) {
  for (const Row& r : Rows()) {
    if (r.ahead != ahead || r.pastTheStretch != pastTheStretch ||
        std::find(refusals.begin(), refusals.end(), r.refusal) == refusals.end())
      continue;
    SCOPED_TRACE(r.refusal + " " + r.name + ": F 2 " + r.letters);
    TempDir d;
    CopyChannel(d.path, r.letters, r.control);
    for (const auto& [name, text] : r.files) WriteFile(d.file(name), text);
    for (const auto& [name, target] : r.links) ASSERT_EQ(symlink(target.c_str(), d.file(name).c_str()), 0);
    std::map<std::string, std::string> before = Folder(d.path);
    const EngineRun run = RunEngine(d.path);
    EXPECT_EQ(run.status, r.status) << run.out;
    const std::string log = ReadFile(d.file("boogie"));
    EXPECT_TRUE(EndsWith(log, r.tail)) << log.substr(log.size() - std::min<size_t>(log.size(), 1500));
    std::map<std::string, std::string> after = Folder(d.path);
    after.erase("boogie");
    before.erase("boogie");
    if (r.ahead)
      EXPECT_TRUE(after == before) << "files written before the refusal";
    else
      EXPECT_TRUE(after.count("koordina.t")) << "H did not run before the reader";
  }
}

}  // namespace

TEST(ChecksAhead, ResultIsRefusedPastTheLettersThatDoNotWriteIt) { RunRows({"ResultCutShort"}, true); }

TEST(ChecksAhead, ResultbAndBedresAreRefusedPastTheLettersThatDoNotWriteThem) {
  RunRows({"NoResultb", "BedresOfOtherGridLines"}, true);
}

TEST(ChecksAhead, ResultFilesAreLeftToRWhereALetterBeforeWritesThem) {
  RunRows({"ResultCutShort", "NoResultb", "BedresOfOtherGridLines"}, false);
}

TEST(ChecksAhead, CompresIsRefusedPastTheLettersThatDoNotWriteIt) { RunRows({"CompresCutShort"}, true); }

TEST(ChecksAhead, Con2resAndFracresAreRefusedPastTheLettersThatDoNotWriteThem) {
  RunRows({"Con2resOfAnotherGrid", "FracresFractions"}, true);
}

TEST(ChecksAhead, RestartFilesAreLeftToOWhereALetterBeforeWritesThem) {
  RunRows({"CompresCutShort", "Con2resOfAnotherGrid"}, false);
}

TEST(ChecksAhead, LayersOfSAndGeodataAreRefusedPastEveryLetter) {
  RunRows({"FracresTopLayerAtS", "GeodataNotANumber"}, true);
}

TEST(ChecksAhead, TimeiAndVegdataOfAFlowAreRefusedPastEveryLetter) { RunRows({"TimeiOfW", "VegdataOfW"}, true); }

TEST(ChecksAhead, ReferenceCellsAndGroupsOfAFlowAreRefusedPastEveryLetter) {
  RunRows({"ReferenceCellOfW", "UnbalancedGroupsOfW"}, true);
}

TEST(ChecksAhead, WlinitIsRefusedPastEveryLetter) { RunRows({"WlinitNotANumber", "WlinitFillRoom"}, true); }

TEST(ChecksAhead, F188OfSIsRefusedPastEveryLetter) { RunRows({"F188OfS"}, true); }

TEST(ChecksAhead, TimeiOfSAndCIsRefusedPastEveryLetter) { RunRows({"TimeiOfS", "TimeiOfC"}, true); }

TEST(ChecksAhead, SedimentInflowGivenTwiceIsRefusedPastEveryLetter) { RunRows({"SedimentInflowTwiceOfS"}, true); }

TEST(ChecksAhead, GroupsWithoutFacesAreRefusedPastEveryLetter) {
  RunRows({"GroupWithoutFacesOfW", "GroupWithoutFacesOfS"}, true);
}

TEST(ChecksAhead, BlocksOfTheGridAreRefusedPastEveryLetter) {
  RunRows({"TooManyBedColumnsOfS", "NoDepthAveragedBlockOfW"}, true);
}

TEST(ChecksAhead, ReferenceCellsOfCAndVegdataOfSAreRefusedPastEveryLetter) {
  RunRows({"ReferenceCellOfC", "VegdataOfS"}, true);
}

// Past a letter that builds the cells anew (Y), moves the bed (S) or the
// surface (W with F 36 2), a reader's file is judged before the first letter
// that writes as far as the start decides it: its header, its values, its
// lines where they do not follow the cells, and `timei`.  The runs of the
// issue besides: a steady W that does not converge leaves `result` as it was
// and is followed by its judgement before H writes; M writes no `bedres.t`
// on the grid Y built, so the link `bedres` to it is refused before H.
TEST(ChecksAhead, ResultAndBedresAreRefusedPastTheLettersThatChangeTheGrid) {
  RunRows({"ResultCutShort", "NoResultb", "BedresOfOtherGridLines"}, true, true);
}

TEST(ChecksAhead, FracresGeodataAndWlinitAreRefusedPastTheLettersThatChangeTheGrid) {
  RunRows({"FracresFractions", "FracresCutShort", "GeodataNotANumber", "WlinitNotANumber"}, true, true);
}

TEST(ChecksAhead, TimeiIsRefusedPastTheLettersThatChangeTheGrid) {
  RunRows({"TimeiOfW", "TimeiOfS", "TimeiOfC", "SedimentInflowTwiceOfS"}, true, true);
}
