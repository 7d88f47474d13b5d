// control.new reads back into the same settings.  A control file is read in
// a child process and the whole state of the engine's variables is kept
// (every variable of the engine, found by name in its symbol table, not a
// list of the settings control.new writes); control.new written there is read
// as `control` in another child, in a folder with the same companion files,
// and the two states are compared variable by variable, byte by byte.  The
// rows hold every data set the registry knows and every pair of data sets
// that give one setting, in both orders; the pairs are also found from the
// rows themselves: two data sets whose rows change the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/control_new.h"
#include "control/dataset_registry.h"
#include "control/kread.h"
#include "control/value_scan.h"
#include "support/child.h"
#include "support/engine_globals.h"
#include "support/engine_stage.h"
#include "support/reader_host.h"
#include "support/table_parts.h"

using namespace telvo::test;

namespace {

// A small grid for every row: the reading is the same, the arrays it makes
// cost less.  A row's own G 1 replaces it.
const std::string kBase = "G 1 10 6 11 1\n";

// What a reading leaves that is no setting: the readers' own records of the
// file (the lines of the data sets, the values given, for the warnings), kept
// in variables of unnamed namespaces, the scanner's record of the data set
// being read, and the structured arrays made after the reading, whose data
// lie on the heap.
bool NoSetting(const std::string& name) {
  if (name.find("(anonymous namespace)") != std::string::npos) return true;
  if (name.rfind("telvo::reading::", 0) == 0) return true;
  if (MadeAfterReading(name)) return true;
  static const std::set<std::string> names = {
      "telvo::DataSetStart", "telvo::CurrentControlFile", "telvo::RegSumP", "telvo::RegSumTP",
      "telvo::RegSumT",      "telvo::RegSumT2",           "telvo::RegN",
  };
  return names.count(name) > 0;
}

std::vector<GlobalDifference> SettingDifferences(const GlobalsImage& a, const GlobalsImage& b) {
  std::vector<GlobalDifference> d = GlobalDifferences(a, b);
  d.erase(std::remove_if(d.begin(), d.end(), [](const GlobalDifference& g) { return NoSetting(g.name); }), d.end());
  return d;
}

std::string Listed(const std::vector<GlobalDifference>& d) {
  std::string s;
  for (const GlobalDifference& g : d) s += "  " + g.text + "\n";
  return s;
}

// A warning as it reads whatever the line numbers: "on line 12" and "of
// line 3" become "on line #", "of line #".
std::string WithoutLineNumbers(const std::string& text) {
  std::string out;
  for (size_t p = 0; p < text.size();) {
    const size_t at = text.find("line ", p);
    if (at == std::string::npos) {
      out += text.substr(p);
      break;
    }
    size_t end = at + 5;
    while (end < text.size() && std::isdigit((unsigned char)text[end])) ++end;
    out += text.substr(p, at + 5 - p) + (end > at + 5 ? "#" : "");
    p = end;
  }
  return out;
}

std::vector<std::string> WarningLines(const std::string& boogie) {
  std::vector<std::string> lines;
  std::istringstream in(boogie);
  for (std::string line; std::getline(in, line);)
    if (line.find("Warning") != std::string::npos) lines.push_back(line);
  return lines;
}

// The warnings that a reading of control.new may say: those of settings
// that every file giving them says, whatever its lines, each for the row of
// the table that gives such a setting.  control.new keeps these values
// (leaving the line out would change a setting), and the reading of
// `control` said the same.  Every other warning of the reading of
// control.new names a line control.new wrote that the reader did not take
// as it stands.
struct AllowedNote {
  const char* row;      // a line of the table's row
  const char* warning;  // the start of the warning, its line numbers as "#"
  const char* why;
};

const std::vector<AllowedNote>& NotesOfSettings() {
  static const char* kI = "Warning, the values on the I data set in the control file are not used in TELVO 2";
  static const char* kIWhy = "every I line is said unused; its value is kept for the sediment dialog";
  static const char* kG40 =
      "Warning: G 40 on line # is not used: it gives the start profile of the water temperature, which only F 67 1 "
      "computes";
  static const char* kG40Why = "the profile is kept, and acts once F 67 1 is given";
  static const std::vector<AllowedNote> notes = {
      {"F 14 0.001", "Warning: using artificial viscosity of ", "said after every reading of an F 14 above 1e-20"},
      {"I 1 0.25", kI, kIWhy},
      {"I 0 0.3", kI, kIWhy},
      {"G 40 2 0 10 1 12", kG40, kG40Why},
      {"G 40 1 0 9", kG40, kG40Why},
      {"G 41 0 2 0 11 1 13", "Warning: G 41 0 on line # is not used: the case has no constituent (F 50)",
       "the profile is kept, and acts once F 50 gives the constituent"},
  };
  return notes;
}

bool HasLine(const std::string& text, const std::string& line) {
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l == line) return true;
  return false;
}

// The warnings of `boogie`, the reading of the control.new written from
// `control`, that no row of `control` allows (or that the reading of
// `control`, `controlBoogie`, did not say), one a line.
std::string WarningsNotAllowed(const std::string& control, const std::string& boogie,
                               const std::string& controlBoogie) {
  std::vector<std::string> said;
  for (const std::string& w : WarningLines(controlBoogie)) said.push_back(WithoutLineNumbers(w));
  std::string out;
  for (const std::string& w : WarningLines(boogie)) {
    const std::string bare = WithoutLineNumbers(w);
    bool allowed = false;
    for (const AllowedNote& n : NotesOfSettings())
      allowed = allowed || (HasLine(control, n.row) && bare.rfind(n.warning, 0) == 0 &&
                            std::find(said.begin(), said.end(), bare) != said.end());
    if (!allowed) out += w + "\n";
  }
  return out;
}

struct Files {
  std::map<std::string, std::string> text;  // name -> content, beside `control`
};

struct Reading {
  int status = -1;
  std::shared_ptr<TempDir> dir;  // holding `settings.snap`, the state kept
  std::string controlNew;
  std::string boogie;
  std::string failures;
};

// Reads `control` with the whole kread in a fresh process in a fresh folder
// holding `files`, keeps the state, and writes control.new when asked.
Reading Read(const std::string& control, const Files& files, bool writeBack) {
  Reading out;
  out.dir = std::make_shared<TempDir>();
  const TempDir& d = *out.dir;
  for (const auto& [name, text] : files.text) WriteFile(d.file(name), text);
  WriteFile(d.file("control"), control);
  const ChildResult r = Readings().Read(d.path, {true, true, false, writeBack});
  out.status = r.status;
  out.failures = r.failures;
  out.boogie = ReadFile(d.file("boogie"));
  if (r.status == 0 && r.ok() && writeBack) out.controlNew = ReadFile(d.file("control.new"));
  return out;
}

// The settings two readings left, each read from its saved snapshot into
// room that the next comparison reuses.
std::vector<GlobalDifference> SettingDifferences(const Reading& a, const Reading& b) {
  static GlobalsImage first, second;
  first.Load(a.dir->file("settings.snap"));
  second.Load(b.dir->file("settings.snap"));
  return SettingDifferences(first, second);
}

// Reads `control`, writes control.new, reads that back: the settings of
// both readings, or a failure that says where it went wrong.
struct RoundTrip {
  Reading first, second;
};

RoundTrip ReadWriteRead(const std::string& control, const Files& files = {}) {
  RoundTrip t;
  t.first = Read(control, files, true);
  EXPECT_EQ(t.first.status, 0) << control << "\n" << t.first.boogie << t.first.failures;
  EXPECT_TRUE(t.first.failures.empty()) << control << "\n" << t.first.failures;
  if (t.first.status != 0 || !t.first.failures.empty()) return t;
  t.second = Read(t.first.controlNew, files, false);
  EXPECT_EQ(t.second.status, 0) << control << "--- control.new:\n"
                                << t.first.controlNew << "--- its reading:\n"
                                << t.second.boogie;
  EXPECT_TRUE(t.second.failures.empty()) << t.second.failures;
  return t;
}

void ExpectReadsBack(const std::string& control, const Files& files = {}) {
  const RoundTrip t = ReadWriteRead(control, files);
  if (t.first.status != 0 || t.second.status != 0 || !t.first.failures.empty() || !t.second.failures.empty()) return;
  EXPECT_EQ(WarningsNotAllowed(control, t.second.boogie, t.first.boogie), "")
      << "--- control:\n" << control << "--- control.new:\n" << t.first.controlNew;
  const auto d = SettingDifferences(t.first, t.second);
  EXPECT_TRUE(d.empty()) << "--- control:\n"
                         << control << "--- control.new:\n"
                         << t.first.controlNew << "--- settings that differ (control / control.new):\n"
                         << Listed(d);
}

// One data set of the registry: its name as a row names it ("F 3", "T"),
// what stands before it in the file where it needs it, and its text.
struct Row {
  std::string dataSet;
  std::string context;
  std::string text;
};

// Every data set the reader knows, each with values other than its defaults.
const std::vector<Row>& EveryDataSet() {
  static const std::vector<Row> rows = {
      {"F 1", "", "F 1 E"}, {"F 2", "", "F 2 UYHWM"}, {"F 3", "", "F 3 0.5"}, {"F 4", "", "F 4 0.6 60 0.02"},
      {"F 5", "", "F 5 30"}, {"F 6", "", "F 6 0.02 1.6 0.4"}, {"F 7", "", "F 7 BP"}, {"F 8", "", "F 8 0.5"},
      {"F 9", "", "F 9 2"}, {"F 10", "", "F 10 M"}, {"F 11", "", "F 11 2.5 0.05"}, {"F 12", "", "F 12 2"},
      {"F 13", "", "F 13 0.5"}, {"F 14", "", "F 14 0.001"}, {"F 15", "", "F 15 2"}, {"F 16", "", "F 16 0.05"},
      {"F 17", "", "F 17 0.5"}, {"F 18", "", "F 18 1.5"}, {"F 19", "", "F 19 0.5"}, {"F 20", "", "F 20 2"},
      {"F 21", "", "F 21 0.7"}, {"F 22", "", "F 22 0.4 3.0"}, {"F 23", "", "F 23 0.2 0.1"}, {"F 24", "", "F 24 2"},
      {"F 25", "", "F 25 0.4 3 0.6 0.7 3"}, {"F 26", "", "F 26 0.6"}, {"F 27", "", "F 27 2"},
      {"F 28", "", "F 28 0 3 1 2.5"}, {"F 30", "", "F 30 1 2 3 4 5 6"}, {"F 31", "", "F 31 0.5 0.6"},
      {"F 32", "", "F 32 10"}, {"F 33", "", "F 33 0.5 3"}, {"F 34", "", "F 34 0.01"}, {"F 35", "", "F 35 0.3"},
      {"F 36", "", "F 36 11"}, {"F 37", "F 64 11", "F 37 1"}, {"F 38", "", "F 38 1e6"}, {"F 39", "", "F 39 2"},
      {"F 40", "", "F 40 1"}, {"F 41", "", "F 41 2.5"}, {"F 42", "", "F 42 3.5"}, {"F 47", "", "F 47 0.1 5"},
      {"F 48", "", "F 48 13"}, {"F 50", "", "F 50 2"}, {"F 51", "", "F 51 0.0001"}, {"F 52", "", "F 52 5 0.5 0.5"},
      {"F 53", "", "F 53 50 60 2 3"}, {"F 56", "", "F 56 1 30"},
      {"F 58", "", "F 58 0 1 1 0 0.03 1.5 1.5 0.1 0.5 1"}, {"F 60", "", "F 60 1 2"}, {"F 61", "", "F 61 0.5"},
      {"F 62", "", "F 62 1"}, {"F 63", "", "F 63 1"}, {"F 64", "", "F 64 11"},
      {"F 65", "", "F 65 60000 90000 60000 20000 2000"}, {"F 66", "", "F 66 0.5"}, {"F 67", "", "F 67 1"},
      {"F 68", "", "F 68 1"}, {"F 69", "", "F 69 1 2 0 1 0 1 0"}, {"F 70", "", "F 70 3"}, {"F 71", "", "F 71 1"},
      {"F 72", "", "F 72 0.01"}, {"F 73", "", "F 73 1"}, {"F 74", "", "F 74 1"}, {"F 75", "", "F 75 10"},
      {"F 76", "", "F 76 2 3 0.5"}, {"F 77", "", "F 77 2 3"}, {"F 78", "", "F 78 1 0.5"}, {"F 79", "", "F 79 2 3"},
      {"F 80", "", "F 80 0.0001 0.5"}, {"F 81", "", "F 81 500"}, {"F 82", "", "F 82 -0.4 5 -1 2"},
      {"F 83", "", "F 83 0.06 2 0.4 1.2"}, {"F 84", "", "F 84 1"}, {"F 85", "", "F 85 1"}, {"F 86", "", "F 86 0.05"},
      {"F 87", "", "F 87 0.7"}, {"F 88", "", "F 88 500"}, {"F 89", "", "F 89 0.6"}, {"F 90", "", "F 90 1"},
      {"F 91", "", "F 91 3 4"}, {"F 92", "", "F 92 1"}, {"F 93", "", "F 93 2"}, {"F 94", "", "F 94 0.002 0.02"},
      {"F 95", "", "F 95 0.6 0.3"}, {"F 96", "", "F 96 1"}, {"F 98", "", "F 98 1"}, {"F 99", "", "F 99 2"},
      {"F 101", "", "F 101 5 10 0 20"}, {"F 102", "", "F 102 1"}, {"F 103", "", "F 103 1"}, {"F 104", "", "F 104 1"},
      {"F 105", "", "F 105 5"}, {"F 106", "", "F 106 0.5"}, {"F 109", "", "F 109 1 1 0.3"},
      {"F 110", "F 60 1 0", "F 110 3 0.02"}, {"F 111", "", "F 111 1"}, {"F 112", "", "F 112 1"},
      {"F 113", "", "F 113 2"}, {"F 114", "", "F 114 1"}, {"F 115", "", "F 115 1"}, {"F 116", "", "F 116 1"},
      {"F 120", "", "F 120 1"}, {"F 121", "", "F 121 1"}, {"F 125", "", "F 125 3"}, {"F 126", "", "F 126 1"},
      {"F 128", "", "F 128 1"}, {"F 129", "", "F 129 1"}, {"F 130", "", "F 130 2 5 2 4"},
      {"F 131", "", "F 131 1 0.5"}, {"F 132", "", "F 132 0.5"}, {"F 134", "", "F 134 3"}, {"F 135", "", "F 135 1"},
      {"F 136", "", "F 136 0.5"}, {"F 137", "", "F 137 1"}, {"F 138", "", "F 138 1e-10"}, {"F 139", "", "F 139 2 3"},
      {"F 140", "", "F 140 1"}, {"F 141", "", "F 141 50"}, {"F 143", "", "F 143 1"}, {"F 144", "", "F 144 1 0.5"},
      {"F 147", "", "F 147 10 1 2 0.3 2 3"}, {"F 148", "", "F 148 0.5"}, {"F 149", "", "F 149 2 3"},
      {"F 150", "", "F 150 1 2"}, {"F 152", "", "F 152 2"}, {"F 153", "", "F 153 2"}, {"F 154", "", "F 154 1 0.5"},
      {"F 156", "", "F 156 12"}, {"F 157", "", "F 157 2"}, {"F 159", "", "F 159 1 1 1 1 1"},
      {"F 160", "", "F 160 1"}, {"F 162", "", "F 162 0.5"}, {"F 163", "", "F 163 1"}, {"F 164", "", "F 164 1"},
      {"F 165", "", "F 165 1"}, {"F 166", "", "F 166 1"}, {"F 168", "", "F 168 1"}, {"F 169", "", "F 169 1 0.5"},
      {"F 170", "", "F 170 1"}, {"F 171", "", "F 171 1"}, {"F 172", "", "F 172 1 3 2"}, {"F 174", "", "F 174 1"},
      {"F 175", "", "F 175 0.2"}, {"F 176", "", "F 176 1 0.5"}, {"F 177", "", "F 177 1"}, {"F 178", "", "F 178 1"},
      {"F 179", "", "F 179 2 1"}, {"F 180", "", "F 180 1"}, {"F 181", "", "F 181 1"}, {"F 182", "", "F 182 1"},
      {"F 183", "", "F 183 1"}, {"F 184", "", "F 184 1"}, {"F 185", "", "F 185 1 0.5"}, {"F 186", "", "F 186 1"},
      {"F 187", "", "F 187 1"}, {"F 188", "", "F 188 1"}, {"F 191", "", "F 191 1e-4"}, {"F 192", "", "F 192 2"},
      {"F 193", "", "F 193 1e-6"}, {"F 198", "", "F 198 1"}, {"F 200", "", "F 200 2 0.01 0.02 0.003 0.004"},
      {"F 201", "", "F 201 2 5 2"}, {"F 202", "", "F 202 1 0.05"}, {"F 203", "", "F 203 1"},
      {"F 204", "", "F 204 0.5"}, {"F 205", "", "F 205 1"}, {"F 206", "", "F 206 2"}, {"F 208", "", "F 208 1"},
      {"F 209", "", "F 209 5"}, {"F 210", "", "F 210 1"}, {"F 212", "", "F 212 1"}, {"F 213", "", "F 213 1 0.5"},
      {"F 214", "", "F 214 1 30 0.1 0.2 0.3"}, {"F 215", "", "F 215 1 0.5"}, {"F 216", "", "F 216 1 20"},
      {"F 217", "", "F 217 1 0.5 20"}, {"F 218", "", "F 218 3 4"}, {"F 219", "", "F 219 5"},
      {"F 221", "", "F 221 1"}, {"F 222", "", "F 222 0"}, {"F 223", "", "F 223 1"}, {"F 224", "", "F 224 50"},
      {"F 225", "", "F 225 2 10"}, {"F 226", "", "F 226 1"}, {"F 227", "", "F 227 0"}, {"F 229", "", "F 229 1"},
      {"F 230", "", "F 230 1"}, {"F 231", "", "F 231 1"}, {"F 232", "", "F 232 2 1 0.5"}, {"F 233", "", "F 233 1"},
      {"F 234", "", "F 234 1"}, {"F 235", "", "F 235 1"}, {"F 236", "", "F 236 1 0.5 0.6 0.7"},
      {"F 237", "", "F 237 1 5.0"}, {"F 238", "", "F 238 1 10"}, {"F 239", "", "F 239 10 20"},
      {"F 241", "", "F 241 1"}, {"F 242", "", "F 242 50"}, {"F 244", "", "F 244 0.6 0.7"},
      {"F 245", "", "F 245 1 2 3"}, {"F 246", "", "F 246 0 0 1 0.2"}, {"F 247", "", "F 247 1e8 0.3"},
      {"F 248", "", "F 248 1"}, {"F 249", "", "F 249 1"}, {"F 250", "", "F 250 2"}, {"F 251", "", "F 251 1"},
      {"F 252", "", "F 252 0.5"}, {"F 253", "", "F 253 1"}, {"F 254", "", "F 254 0.6"}, {"F 255", "", "F 255 1"},
      {"F 256", "", "F 256 0.2"}, {"F 257", "", "F 257 1"}, {"F 258", "", "F 258 1"}, {"F 259", "", "F 259 1"},
      {"F 260", "", "F 260 1"}, {"F 261", "", "F 261 1 0.3"}, {"F 262", "", "F 262 1 0.02"},
      {"F 263", "", "F 263 1 2"}, {"F 264", "", "F 264 1"}, {"F 265", "", "F 265 0.3"},
      {"F 266", "", "F 266 1 0.7 0.1"}, {"F 267", "", "F 267 1"}, {"F 268", "", "F 268 1"}, {"F 269", "", "F 269 0"},
      {"F 270", "", "F 270 1 20 25"}, {"F 271", "", "F 271 1"}, {"F 272", "", "F 272 1"}, {"F 273", "", "F 273 1"},
      {"G 1", "", "G 1 12 8 9 2"}, {"G 2", "", "G 2 2 5 2 4"},
      {"G 3", "", "G 3 0 0.15 0.3 0.45 0.6 0.75 0.9 1.05 1.2 1.35 1.5"}, {"G 4", "", "G 4 2 3 4 0.5"},
      {"G 5", "", "G 5 2 4 2 3 2 5 0.5"}, {"G 6", "", "G 6 100 20 2 0.5 0.02"},
      {"G 7", "", "G 7 1 2 3 4 5 6 7 8 0.5 1.5 2.5 3.5"}, {"G 9", "", "G 9 3"},
      {"G 10", "", "G 10 2 4 2 3 2 5 0.5"}, {"G 11", "", "G 11 2 4 2 3 2 5 0.5 3.0"}, {"G 12", "", "G 12 2 0.5"},
      {"G 13", "", "G 13 1 2 5 3 6 2 4"}, {"G 14", "", "G 14 2 3 4 5"},
      {"G 18", "", "G 18 0.1 0.2 0.3 0.4 0.001 0.0001"}, {"G 24", "", "G 24 2 u 5 0 k 3 0"},
      {"G 25", "", "G 25 2 1 0"}, {"G 26", "", "G 26 2 0 1"},
      {"G 30", "", "G 30 0 0.2 0.3 0.45 0.6 0.75 0.9 1.05 1.2 1.35 1.7"}, {"G 40", "", "G 40 2 0 10 1 12"},
      {"G 41", "", "G 41 0 2 0 11 1 13"}, {"G 42", "", "G 42 1 2"}, {"G 50", "", "G 50 1 0 2 0 1 0 0 0 0 0"},
      {"G 62", "", "G 62 100 20 2 3 0.5 0.02"}, {"K 1", "", "K 1 300 100"}, {"K 2", "", "K 2 1 0"},
      {"K 3", "", "K 3 0.7 0.7 0.7 0.3 0.4 0.4"}, {"K 4", "", "K 4 2 2 2 10 3 3"}, {"K 5", "", "K 5 1 1 1 2 0 0"},
      {"K 6", "", "K 6 1 1 0 0 0 0"}, {"P 2", "", "P 2 2 3 4 5 6"}, {"P 3", "", "P 3 3 3 3 1"}, {"P 4", "", "P 4 u"},
      {"P 5", "", "P 5 2"}, {"P 6", "", "P 6 1 2"}, {"P 7", "", "P 7 k"}, {"P 8", "", "P 8 1"}, {"P 9", "", "P 9 1"},
      {"P 10", "", "P 10 1"}, {"P 11", "", "P 11 1"}, {"P 12", "", "P 12 2 3 1 2 3"}, {"P 13", "", "P 13 2 2 4 5"},
      {"P 14", "", "P 14 0.5"}, {"P 15", "", "P 15 3"}, {"P 16", "", "P 16 1 5 1 4"},
      {"W 1", "", "W 1 30 2 1.5"}, {"W 2", "", "W 2 2 3 5"}, {"W 4", "", "W 4 1 0 3 2 5 1 4"},
      {"W 6", "", "W 6 5 6"}, {"W 7", "", "W 7 1 2 3 0.5 0.0001"}, {"T", "", "T My river, 100 m"},
      {"L", "", "L 3 1.0 2.0 3.0"}, {"M", "", "M 1 1 0.5"}, {"N", "G 1 10 6 11 2", "N 0 1 0.6\nN 0 2 0.4"},
      {"S", "", "S 1 0.002 0.1"}, {"I", "", "I 1 0.25"}, {"H", "", "H 3 2 0.5 1 2 1.5 3 4"},
      {"Q", "F 50 2", "Q 0 0 Oxygen\nQ 1 1 0.5"}, {"B", "", "B 1 2 5 2 4"},
  };
  return rows;
}

// Pairs of data sets that give one setting, each read in both orders, with
// what stands before them where they need it and the files beside.
struct Pair {
  std::string a, b;  // the data sets
  std::string context;
  std::string textA, textB;
  Files files = {};
};

const std::vector<Pair>& Pairs() {
  static const std::vector<Pair> pairs = {
      {"F 17", "F 33", "", "F 17 0.5", "F 33 1.0 5"},
      {"F 22", "F 25", "", "F 22 0.4 3.0", "F 25 0.5 4 0.6 0.7 3"},
      {"G 1", "F 79", "", "G 1 10 6 11 2", "F 79 1 3"},
      {"G 3", "G 30", "", "G 3 0 0.15 0.3 0.45 0.6 0.75 0.9 1.05 1.2 1.35 1.5",
       "G 30 0 0.2 0.3 0.45 0.6 0.75 0.9 1.05 1.2 1.35 1.7"},
      {"G 4", "G 5", "", "G 4 2 3 4 0.5", "G 5 2 4 2 3 2 5 0.6"},
      // A G 4 after G 5 may give first indexes beyond its second ones.
      {"G 4", "G 5", "", "G 4 5 5 5 0.5", "G 5 2 3 2 3 2 3 0.6"},
      {"G 6", "G 62", "", "G 6 100 20 2 0.5 0.02", "G 62 200 30 3 4 0.6 0.03"},
      {"G 62", "F 250", "", "G 62 200 30 3 4 0.6 0.03", "F 250 5"},
      {"F 235", "F 245", "", "F 235 2", "F 245 3 1 1"},
      {"F 56", "F 270", "", "F 56 1 30", "F 270 2 20 25"},
      {"F 58", "F 227", "", "F 58 0 1 1 0 0.03 1.5 1.5 0.1 0.5 1", "F 227 5"},
      {"F 51", "F 80", "", "F 51 0.0001", "F 80 0.0002 0.5"},
      {"F 41", "F 42", "", "F 41 2.5", "F 42 3.5"},
      {"F 86", "F 94", "", "F 86 0.05", "F 94 0.002 0.02"},
      {"F 36", "F 181", "", "F 36 11", "F 181 0"},
      {"F 36", "F 157", "", "F 36 11", "F 157 2"},
      {"F 7", "F 182", "", "F 7 B", "F 182 0"},
      {"F 16", "F 202", "", "F 16 -2", "F 202 1 0.05"},
      {"F 16", "F 202", "", "F 16 0.03", "F 202 1 0.05"},
      {"F 95", "F 92", "", "F 95 0.6 0.3", "F 92 1"},
      {"F 95", "F 92", "", "F 95 0.6 0.3", "F 92 0"},
      {"F 67", "F 50", "", "F 67 1", "F 50 0"},
      {"F 67", "F 50", "", "F 67 1", "F 50 3"},
      {"F 67", "Q", "F 50 1", "F 67 1", "Q 0 0 Heat"},
      // With the water temperature, the start profile of constituent 0.
      {"G 40", "G 41", "F 67 1", "G 40 2 0 10 1 12", "G 41 0 2 0 11 1 13"},
      // Rows of one table.
      {"G 10", "G 11", "", "G 10 2 4 2 3 2 5 0.5", "G 11 2 4 2 3 2 5 0.7 3.0"},
  };
  return pairs;
}

// Without a W 1 the level range of geodata gives the levels of G 3 and G 30
// after the file is read.
const Files kGeodata = {{{"geodata", "E 0 0 100.0\nE 10 0 112.0\nE 5 5 106.0\n"}}};

// One data set given again, leaving what a single line of it cannot give:
// letters that add up, side effects that no value takes back, values past a
// shorter count, data sets numbered in reading order.
const std::vector<std::string>& GivenAgain() {
  static const std::vector<std::string> rows = {
      "F 7 B\nF 7 E",
      "F 7 E\nF 7 B",
      "F 7 P\nF 7 B",
      "F 7 G\nF 7 P",
      "F 7 P\nF 7 EG",
      "F 7 B\nF 182 0\nF 7 E",
      "F 7 EB\nF 182 0",
      "F 7 B\nF 182 1\nF 7 E",
      "F 36 11\nF 36 2",
      "F 63 1\nF 63 0",
      "F 64 3\nF 64 0",
      "F 67 1\nF 67 0",
      "F 60 1 0\nF 110 3 0.02\nF 60 0 1",
      "F 200 2 0.01 0.02 0.003 0.004\nF 200 1 0.05 0.06",
      "L 3 1 2 3\nL 1 5",
      "H 3 2 0.5 1 2 1.5 3 4\nH 3 1 0.7 2 2",
      "W 2 3 2 4 6\nW 2 1 5",
      "G 24 2 u 5 0 k 3 0\nG 24 1 d 2 0",
      "G 25 3 1 0 1\nG 25 1 0",
      "G 26 3 0 1 0\nG 26 1 1",
      "G 40 3 0 10 1 12 2 14\nG 40 1 0 9",
      "P 12 2 3 1 2 3\nP 12 2 1 4",
      "M 1 1 0.5\nM 1 1 0.6\nM 2 1 0.3",
      "N 0 1 1.0\nN 0 1 1.0",
      "S 1 0.002 0.1\nS 2 0 0.05\nI 0 0.3",
      // A coarser size given again below a finer one.
      "G 1 10 6 11 3\nS 1 0.002 0.1\nS 2 0.001 0.05\nS 3 0.0005 0.01\nS 1 0.0008 0.1",
  };
  return rows;
}

// The names the registry gives its data sets, as the rows name them.
std::set<std::string> RegisteredNames() {
  std::set<std::string> names;
  for (const auto& [letter, number] : telvo::RegisteredDataSets())
    names.insert(number < 0 ? std::string(1, letter) : std::string(1, letter) + " " + std::to_string(number));
  return names;
}

std::string Lines(const std::string& context, const std::string& text) {
  return kBase + (context.empty() ? "" : context + "\n") + text + "\n";
}

// Data sets in a pair are read alone, and so are those that the reader
// refuses beside another (F 255 beside F 144, F 205 or F 266; F 152 beside
// F 170); the others, which give settings no other data set gives, a few in
// one file (each still one line of it).
bool ReadAlone(const std::string& dataSet) {
  for (const Pair& p : Pairs())
    if (p.a == dataSet || p.b == dataSet) return true;
  static const std::set<std::string> alone = {"F 7", "F 16", "F 36", "G 3", "G 30", "F 255", "F 152", "F 206"};
  return alone.count(dataSet) > 0;
}

// The files of the rows of data sets of `letters`: one per row read alone,
// one per twelve of the others.
std::vector<std::string> RowFiles(const std::string& letters) {
  std::vector<std::string> files;
  std::string batch;
  int inBatch = 0;
  for (const Row& r : EveryDataSet()) {
    if (letters.find(r.dataSet[0]) == std::string::npos) continue;
    if (ReadAlone(r.dataSet) || !r.context.empty()) {
      files.push_back(Lines(r.context, r.text));
      continue;
    }
    batch += r.text + "\n";
    if (++inBatch == 12) {
      files.push_back(kBase + batch);
      batch.clear();
      inBatch = 0;
    }
  }
  if (!batch.empty()) files.push_back(kBase + batch);
  return files;
}

void ExpectRowsReadBack(const std::string& letters, int part = 0, int parts = 1) {
  const std::vector<std::string> files = RowFiles(letters);
  for (size_t k = 0; k < files.size(); ++k)
    if (InPart(k, part, parts)) ExpectReadsBack(files[k]);
}

// What each row changes beside the reading of what stands before it: by
// the variables that differ and their byte ranges.  One child reads them
// all in turn, both passes of each file (the arrays made after them are
// made once a process); every reading starts from the defaults, and a
// variable that has none holds the same before and after a row.
using Touched = std::map<std::string, std::vector<std::pair<size_t, size_t>>>;

void ReadBothPasses(const std::string& control) {
  WriteFile("control", control);
  telvo::KreadOpen();
  telvo::KreadDefaults();
  telvo::KreadFirstPass();
  std::fclose(telvo::ControlFile());
  telvo::KreadSecondPass();
}

std::map<std::string, Touched> TouchedByEachRow() {
  TempDir d;
  const ChildResult r = RunInChild(d.path, [] {
    std::string out;
    GlobalsImage before, after;
    for (const Row& row : EveryDataSet()) {
      ReadBothPasses(Lines(row.context, ""));
      before.Take();
      ReadBothPasses(Lines(row.context, row.text));
      after.Take();
      for (const GlobalDifference& g : SettingDifferences(before, after))
        for (const auto& [from, to] : g.ranges)
          out += row.dataSet + "\t" + g.name + "\t" + std::to_string(from) + "\t" + std::to_string(to) + "\n";
    }
    WriteFile("touched", out);
  });
  EXPECT_EQ(r.status, 0) << ReadFile(d.file("boogie"));
  EXPECT_TRUE(r.ok()) << r.failures;
  std::map<std::string, Touched> touched;
  std::istringstream in(ReadFile(d.file("touched")));
  for (std::string line; std::getline(in, line);) {
    std::istringstream f(line);
    std::string dataSet, name, from, to;
    std::getline(f, dataSet, '\t');
    std::getline(f, name, '\t');
    std::getline(f, from, '\t');
    std::getline(f, to, '\t');
    touched[dataSet][name].push_back({std::stoul(from), std::stoul(to)});
  }
  return touched;
}

bool Overlap(const std::vector<std::pair<size_t, size_t>>& a, const std::vector<std::pair<size_t, size_t>>& b) {
  for (const auto& x : a)
    for (const auto& y : b)
      if (x.first < y.second && y.first < x.second) return true;
  return false;
}

}  // namespace

TEST(ControlNewReadsBack, EveryDataSetHasARow) {
  std::set<std::string> rows;
  for (const Row& r : EveryDataSet()) rows.insert(r.dataSet);
  for (const std::string& name : RegisteredNames()) EXPECT_TRUE(rows.count(name)) << "no row for " << name;
  // B is read by the reader's second pass itself.
  EXPECT_TRUE(rows.count("B"));
}

// Every row changes a setting (else it would prove nothing), and two data
// sets whose rows change the same bytes are a pair of the table.
TEST(ControlNewReadsBack, DataSetsThatChangeTheSameSettingsArePairs) {
  const std::map<std::string, Touched> touched = TouchedByEachRow();
  for (const Row& r : EveryDataSet()) EXPECT_TRUE(touched.count(r.dataSet)) << r.dataSet << " changes nothing";
  std::set<std::pair<std::string, std::string>> listed;
  for (const Pair& p : Pairs()) listed.insert({std::min(p.a, p.b), std::max(p.a, p.b)});
  for (auto a = touched.begin(); a != touched.end(); ++a)
    for (auto b = std::next(a); b != touched.end(); ++b)
      for (const auto& [name, ranges] : a->second) {
        const auto other = b->second.find(name);
        if (other == b->second.end() || !Overlap(ranges, other->second)) continue;
        EXPECT_TRUE(listed.count({std::min(a->first, b->first), std::max(a->first, b->first)}))
            << a->first << " and " << b->first << " both change " << name;
        break;
      }
}

class EveryFDataSet : public testing::TestWithParam<int> {};
TEST_P(EveryFDataSet, Part) { ExpectRowsReadBack("F", GetParam(), 5); }
INSTANTIATE_TEST_SUITE_P(ControlNewReadsBack, EveryFDataSet, testing::Range(0, 5));

class EveryOtherDataSet : public testing::TestWithParam<int> {};
TEST_P(EveryOtherDataSet, Part) { ExpectRowsReadBack("GKPWTLMNSIHQB", GetParam(), 2); }
INSTANTIATE_TEST_SUITE_P(ControlNewReadsBack, EveryOtherDataSet, testing::Range(0, 2));

class PairsGivingOneSettingInBothOrders : public testing::TestWithParam<int> {};
TEST_P(PairsGivingOneSettingInBothOrders, Part) {
  size_t row = 0;
  for (const Pair& p : Pairs()) {
    if (!InPart(row++, GetParam(), 5)) continue;
    ExpectReadsBack(Lines(p.context, p.textA + "\n" + p.textB), p.files);
    ExpectReadsBack(Lines(p.context, p.textB + "\n" + p.textA), p.files);
  }
  // The levels of the file and those of geodata without a W 1.
  for (const char* levels : {"G 3 0 0.15 0.3 0.45 0.6 0.75 0.9 1.05 1.2 1.35 1.5",
                             "G 30 0 0.2 0.3 0.45 0.6 0.75 0.9 1.05 1.2 1.35 1.7"})
    if (InPart(row++, GetParam(), 5)) ExpectReadsBack(Lines("", levels), kGeodata);
}
INSTANTIATE_TEST_SUITE_P(ControlNewReadsBack, PairsGivingOneSettingInBothOrders, testing::Range(0, 5));

class DataSetsGivenAgain : public testing::TestWithParam<int> {};
TEST_P(DataSetsGivenAgain, Part) {
  const std::vector<std::string>& rows = GivenAgain();
  for (size_t k = 0; k < rows.size(); ++k)
    if (InPart(k, GetParam(), 3)) ExpectReadsBack(Lines("", rows[k]));
}
INSTANTIATE_TEST_SUITE_P(ControlNewReadsBack, DataSetsGivenAgain, testing::Range(0, 3));

// The bundled cases as they are, with their companion files.
TEST(ControlNewReadsBack, TheExamples) {
  const std::string dir = std::string(TELVO2_SOURCE_DIR) + "/examples/";
  const Files trench = {{{"cyclic", ReadFile(dir + "trench/cyclic")}}};
  ExpectReadsBack(ReadFile(dir + "channel/control"));
  ExpectReadsBack(ReadFile(dir + "trench/control.flow"), trench);
  ExpectReadsBack(ReadFile(dir + "trench/control.sediment"), trench);
}

namespace {

// A value that follows another data set where the file leaves it out (the
// roughness of a negative or absent F 16 follows W 1, the inflow profile's
// roughness not above 0 follows F 16, the levels follow geodata without a
// W 1, and the values F 36, F 7, F 95, F 67 and F 86 or F 94 set beside
// their own).  control.new is written after the settings were used as a
// flow's start uses them (the roughness in metres); that data set is then
// changed in `control` and in control.new alike, as a user changes a case
// after carrying control.new over: both give the same settings.
struct Follower {
  std::string control;
  std::string edit;  // a line put at the end of both
  Files files = {};
  Files editedFiles = {};  // companion files as changed, where the edit is there
};

// Reads `control` as the flow's start uses it and writes control.new.
Reading ReadStartWrite(const std::string& control, const Files& files) {
  Reading out;
  out.dir = std::make_shared<TempDir>();
  for (const auto& [name, text] : files.text) WriteFile(out.dir->file(name), text);
  WriteFile(out.dir->file("control"), control);
  const ChildResult r = Readings().Read(out.dir->path, {true, false, true, true});
  out.status = r.status;
  out.failures = r.failures;
  out.boogie = ReadFile(out.dir->file("boogie"));
  if (r.status == 0 && r.ok()) out.controlNew = ReadFile(out.dir->file("control.new"));
  return out;
}

const std::vector<Follower>& Followers() {
  static const Files geodata = {{{"geodata", "E 0 0 100.0\nE 10 0 112.0\nE 5 5 106.0\n"}}};
  static const Files moreGeodata = {{{"geodata", "E 0 0 90.0\nE 10 0 115.0\nE 5 5 106.0\n"}}};
  static const std::vector<Follower> rows = {
      // The channel's: no F 16, W 1's Strickler coefficient.
      {"W 1 50 1 1.0\n", "W 1 30 1 1.0"},
      {"F 16 -1\nW 1 50 1 1.0\n", "W 1 30 1 1.0"},
      {"F 202 1 0.05\nF 16 -2\nW 1 50 1 1.0\n", "W 1 30 1 1.0"},
      {"F 202 1 0\nW 1 50 1 1.0\n", "W 1 30 1 1.0"},
      {"F 16 0.03\nF 202 2 0\n", "F 16 0.05"},
      {"F 202 1 0.05\nF 16 0.03\n", "F 16 0.05"},
      // The levels and the initial level of geodata's range.
      {"G 1 10 6 11 1\n", "", geodata, moreGeodata},
      {"G 1 10 6 11 1\nG 3 0 0.15 0.3 0.45 0.6 0.75 0.9 1.05 1.2 1.35 1.5\n", "", geodata, moreGeodata},
      {"F 36 11\n", "F 36 2"},
      {"F 36 1\n", "F 36 0"},
      {"F 7 B\n", "F 7 E"},
      {"F 95 0.6 0.3\n", "F 95 0.5 0.2"},
      {"F 67 1\n", "F 67 0"},
      {"F 86 0.05\n", "F 94 0.002 0.02"},
      {"F 94 0.002 0.02\n", "F 86 0.05"},
  };
  return rows;
}

}  // namespace

class ValuesThatFollowAnotherDataSet : public testing::TestWithParam<int> {};
TEST_P(ValuesThatFollowAnotherDataSet, FollowItAfterTheRoundTrip) {
  size_t row = 0;
  for (const Follower& f : Followers()) {
    if (!InPart(row++, GetParam(), 3)) continue;
    const Reading first = ReadStartWrite(f.control, f.files);
    EXPECT_EQ(first.status, 0) << f.control << first.boogie << first.failures;
    EXPECT_TRUE(first.failures.empty()) << f.control << first.failures;
    if (first.status != 0 || !first.failures.empty()) continue;
    // Changed alike (a refusal of a line of control.new ends its reading).
    const Files& files = f.editedFiles.text.empty() ? f.files : f.editedFiles;
    const std::string edit = f.edit.empty() ? "" : f.edit + "\n";
    const Reading edited = Read(f.control + edit, files, false);
    const Reading editedNew = Read(first.controlNew + edit, files, false);
    EXPECT_EQ(edited.status, 0) << f.control << edit << edited.boogie;
    EXPECT_EQ(editedNew.status, 0) << first.controlNew << edit << editedNew.boogie;
    if (edited.status != 0 || editedNew.status != 0) continue;
    // Only the edit, which may give a data set again, is warned of.
    const std::string editLine = "on line " + std::to_string(std::count(first.controlNew.begin(),
                                                                        first.controlNew.end(), '\n') + 1) + " ";
    for (const std::string& w : WarningLines(editedNew.boogie))
      EXPECT_NE(w.find(editLine), std::string::npos) << w << "\n--- control.new:\n" << first.controlNew << edit;
    const auto d = SettingDifferences(edited, editedNew);
    EXPECT_TRUE(d.empty()) << "--- control:\n" << f.control << "--- control.new:\n" << first.controlNew
                           << "--- both changed by:\n" << edit << (f.editedFiles.text.empty() ? "" : "(and geodata)\n")
                           << "--- settings that differ (control / control.new):\n" << Listed(d);
  }
}
INSTANTIATE_TEST_SUITE_P(ControlNewReadsBack, ValuesThatFollowAnotherDataSet, testing::Range(0, 3));
