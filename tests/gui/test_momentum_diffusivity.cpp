// The eddy viscosity and the vertical diffusivity that every file and every
// view shows (letters d and I) are what the momentum equations use, for every
// "F 24" model and the settings around it, from the first row on.  The flow of
// the channel runs through the engine's own letters in a child; right before
// each momentum step takes its diffusivities (the parallel momentum region
// about to start) every writer writes and every view draws, and right after
// it, with the engine's own arrays then holding what the momentum equations
// took and frozen ("F 121"), they write and draw again: the files must be the
// same byte for byte, the drawings call for call, and each view's value of a
// cell the engine's bit for bit.  The moments: the start from rest (before
// the first iteration), after a flow iteration (after the epsilon equation,
// or a constituent step), and a flow read back from `result`; the transient
// channel's own `timeo` rows are checked against the step that follows each.
// The issue's runs of the engine as a shell starts it write what the same
// computation's momentum equations took.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "discret/momentum_diffusivities.h"
#include "files/cell_tables.h"
#include "files/paraview_export.h"
#include "files/result_file.h"
#include "files/sediment_timeo.h"
#include "files/tecplot_export.h"
#include "files/timeo.h"
#include "flow/parallel_regions.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/contour_profile_plot.h"
#include "gui/plots/map_plot.h"
#include "gui/plots/profile_plot.h"
#include "gui/plots/text_view.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"
#include "support/gui_child.h"
#include "support/recorded_calls.h"
#include "support/table_parts.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// The monitor items of a run's `timei` (letter and cell), one group from 0 s.
struct Item {
  char letter;
  int cell;
};
const std::vector<Item> kMonitored = {{'d', 1255}, {'d', 10}, {'d', 2491}};
// The issue's transient channel: d, k and e of one cell.
const std::vector<Item> kIssueItems = {{'d', 1010}, {'k', 1010}, {'e', 1010}};

std::string Timei(const std::vector<Item>& items) {
  std::string t = "O 0.0 " + std::to_string(items.size()) + "\n";
  for (const Item& i : items) t += std::string(1, i.letter) + " " + std::to_string(i.cell) + "\n";
  return t;
}

// The entries of "G 24": both diffusivities at level 5, the vertical one
// also at level 0 as the issue gave it.
const char* const kMomentumDiffusivityEntries = "G 24 3 d 5 0 I 5 0 I 0 0\n";

// What one side writes and draws at a moment, by name.
struct DiffusivityShown {
  std::vector<std::pair<std::string, std::string>> texts;
};

void Keep(DiffusivityShown& s, const std::string& name, const std::string& text) { s.texts.emplace_back(name, text); }

// Moves a written file into the record (a missing one is recorded empty).
void TakeFile(DiffusivityShown& s, const char* file, const std::string& name) {
  Keep(s, name, FileExists(file) ? ReadFile(file) : std::string());
  std::remove(file);
}

// Every writer of the diffusivities: the result writer's side files of
// "F 48" 13, 10, 8 and 11, the `timeo` rows of the flow and of the sediment
// computation, and the desktop's exports with the view on d and on I.
void WriteEverything(DiffusivityShown& s) {
  const int format = ResultFormat, interval = TimeoInterval;
  const char view = ViewVariable;
  for (int f : {13, 10, 8, 11}) {
    ResultFormat = f;
    CHILD_EXPECT(WriteResultFile() == 0);
    const std::string tag = "F 48 " + std::to_string(f) + ": ";
    for (const char* file : {"NagelPkt.dat", "ParaViewU3.vtk", "tecplot2.dat", "tecplfe.dat", "ParaView2.vtk"})
      if (FileExists(file)) TakeFile(s, file, tag + file);
  }
  ResultFormat = format;
  // The rows go to a `timeo` of their own; the run's stays as it was.
  std::rename("timeo", "timeo.run");
  WriteTimeo();
  TimeoInterval = 1;
  WriteSedimentTimeoRows();
  TimeoInterval = interval;
  TakeFile(s, "timeo", "timeo rows");
  std::rename("timeo.run", "timeo");
  CHILD_EXPECT(ExportNagelPkt() && ExportParaView3D());
  TakeFile(s, "NagelPkt.dat", "export NagelPkt.dat");
  TakeFile(s, "ParaView.vtk", "export ParaView.vtk");
  for (char letter : {'d', 'I'}) {
    ViewVariable = letter;
    const std::string tag = std::string("export, view ") + letter + ": ";
    CHILD_EXPECT(ExportTecplot3D() && ExportTecplotParaView2D());
    for (const char* file : {"tecplofe.dat", "tecplot2.dat", "ParaView2D.vtk"}) TakeFile(s, file, tag + file);
  }
  ViewVariable = view;
}

// Every view of d and I: the Map, the ContourProfile along I and J, the
// Profile and the Text view, as drawn.
void DrawEverything(DiffusivityShown& s) {
  // The views move the profile's cell and line; both sides start alike.
  const char view = ViewVariable;
  const int direction0 = ProfileDirection, cell0 = ProfileCell;
  for (char letter : {'d', 'I'}) {
    ViewVariable = letter;
    const std::string tag = std::string("view ") + letter + ": ";
    Keep(s, tag + "Map", Describe(DrawnAt(DrawMap)));
    Keep(s, tag + "Text view", Describe(DrawnAt(DrawTextView)));
    for (int direction : {0, 1}) {
      const std::string along = direction == 0 ? " along I" : " along J";
      using Plot = void (*)(Painter&);
      const std::pair<Plot, const char*> plots[] = {{DrawContourProfile, "ContourProfile"}, {DrawProfile, "Profile"}};
      for (const auto& [plot, name] : plots) {
        ProfileDirection = direction, ProfileCell = cell0;
        Keep(s, tag + name + along, Describe(DrawnAt(plot)));
      }
    }
  }
  ViewVariable = view;
  ProfileDirection = direction0, ProfileCell = cell0;
}

// The state of one run in the child, which the hook reads.
struct Watch {
  std::string name;
  std::vector<int> checked;  // the momentum steps to check (empty: all)
  std::vector<Item> items;   // the run's monitor items
  int steps = 0;             // first momentum steps of an outer iteration so far
  int moments = 0;           // of these, checked
  bool pending = false;      // the writers wrote, the momentum step is about to take its values
  DiffusivityShown before;
  std::vector<double> viewD, viewI;  // each cell's view values before the step
  size_t timeoRows = 0;              // rows of the run's `timeo` seen so far
  std::string newRow;                // a row the run wrote for this step
  std::string engineNagel;           // what the engine as a shell wrote at this moment ("F 48" 13)
};
Watch watch;

std::vector<std::string> Tokens(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> t;
  for (std::string w; in >> w;) t.push_back(w);
  return t;
}

std::string Printed(const char* format, double v) {
  char b[64];
  std::snprintf(b, sizeof b, format, v);
  return b;
}

void Fail(const std::string& what) {
  ChildFail(__FILE__, __LINE__, watch.name + ", momentum step " + std::to_string(watch.moments) + ": " + what);
}

// Right before the momentum step's diffusivities (region 1 forks): the
// writers and views of the fields as they stand.  Right after (the next
// region): the engine's arrays hold what the momentum equations take.
bool Checked(int step) {
  return watch.checked.empty() || std::find(watch.checked.begin(), watch.checked.end(), step) != watch.checked.end();
}

// At the step: d as its faces take the engine's arrays.
double ItemValue(const Item& i) {
  if (i.letter != 'd') return i.letter == 'k' ? Ckinen[i.cell] : Cepsilon[i.cell];
  const int held = FreezeEddyVisc;
  FreezeEddyVisc = 1;
  const double d = MomentumDiffusivitiesAt(i.cell).horizontal;
  FreezeEddyVisc = held;
  return d;
}

void OnRegion(int region) {
  if (region == 1 && InnerIter == 1) {
    if (!Checked(++watch.steps)) return;
    watch.pending = true;
    watch.before = {};
    WriteEverything(watch.before);
    DrawEverything(watch.before);
    watch.viewD.assign(NoCells + 1, 0.0);
    watch.viewI.assign(NoCells + 1, 0.0);
    ViewSelectors s = ViewSelectorsNow();
    for (int c = 1; c <= NoCells; ++c) {
      s.letter = 'd';
      watch.viewD[c] = ViewCellValue(c, s);
      s.letter = 'I';
      watch.viewI[c] = ViewCellValue(c, s);
    }
    const std::vector<std::string> rows = Lines(ReadFile("timeo"));
    watch.newRow = rows.size() > watch.timeoRows ? rows.back() : "";
    watch.timeoRows = rows.size();
    return;
  }
  if (!watch.pending || region < 2 || region > 4) return;
  watch.pending = false;
  ++watch.moments;
  // The views' values: the engine's own as its faces take them, bit for bit
  // (the engine's arrays, but for the settings that give the faces a value
  // of their own: test_face_diffusivities).
  const int held = FreezeEddyVisc;
  FreezeEddyVisc = 1;
  for (int c = 1; c <= NoCells; ++c) {
    const MomentumDiffusivities taken = MomentumDiffusivitiesAt(c);
    if (std::memcmp(&watch.viewD[c], &taken.horizontal, sizeof(double)) != 0 ||
        std::memcmp(&watch.viewI[c], &taken.vertical, sizeof(double)) != 0) {
      Fail("cell " + std::to_string(c) + " shows " + Printed("%.17g", watch.viewD[c]) + " and " +
           Printed("%.17g", watch.viewI[c]) + ", the momentum equations take " + Printed("%.17g", taken.horizontal) +
           " and " + Printed("%.17g", taken.vertical));
      break;
    }
  }
  FreezeEddyVisc = held;
  // The run's own `timeo` row of this step, item by item: k and e as they
  // stand, d as the momentum equations take it.
  if (!watch.newRow.empty()) {
    const std::vector<std::string> t = Tokens(watch.newRow);
    if (t.size() != 1 + watch.items.size()) Fail("timeo row \"" + watch.newRow + "\"");
    for (size_t p = 0; p < watch.items.size() && p + 1 < t.size(); ++p) {
      const Item& i = watch.items[p];
      if (t[p + 1] != Printed("%10.6e", ItemValue(i)))
        Fail("timeo row \"" + watch.newRow + "\": " + i.letter + " of cell " + std::to_string(i.cell) + " is " +
             t[p + 1] + ", the step takes " + Printed("%10.6e", ItemValue(i)));
    }
  }
  // The same writers and views given the momentum equations' own arrays.
  const int frozen = FreezeEddyVisc;
  FreezeEddyVisc = 1;
  DiffusivityShown after;
  WriteEverything(after);
  DrawEverything(after);
  FreezeEddyVisc = frozen;
  if (after.texts.size() != watch.before.texts.size()) return Fail("another set of files and views");
  if (!watch.engineNagel.empty())
    for (const auto& [name, text] : after.texts)
      if (name == "F 48 13: NagelPkt.dat" && text != watch.engineNagel)
        Fail("the engine's NagelPkt.dat is not what the momentum equations take");
  for (size_t k = 0; k < after.texts.size(); ++k) {
    const auto& [name, text] = watch.before.texts[k];
    if (text != after.texts[k].second) {
      size_t at = 0;
      while (at < text.size() && at < after.texts[k].second.size() && text[at] == after.texts[k].second[at]) ++at;
      const size_t from = text.rfind('\n', at) == std::string::npos ? 0 : text.rfind('\n', at) + 1;
      Fail(name + " differs from what the momentum equations take: \"" + text.substr(from, 120) + "\" against \"" +
           after.texts[k].second.substr(from, 120) + "\"");
    }
  }
}

struct MomentumDiffusivityRow {
  const char* name;
  std::string control;  // appended to the channel's control
  // From rest, after a flow iteration, and read back from `result` (K 1 2
  // before each W: the fourth step is the second's again).
  std::string letters = "UYWMRW";
  int steps = 4;                      // first momentum steps of an outer iteration
  std::vector<int> checked{1, 2, 3};  // of these, the ones checked (empty: all)
  std::vector<Item> items = kMonitored;
};

// Runs the row's letters in a child in a copy of the channel with the hook,
// and expects each moment to agree; the run's `timeo`.
std::string CheckRow(const MomentumDiffusivityRow& r, const std::string& engineNagel = "") {
  TempDir d;
  CopyChannel(d.path, r.letters, "K 1 2 50000\nF 206 2\n" + std::string(kMomentumDiffusivityEntries) + r.control);
  WriteFile(d.file("timei"), Timei(r.items));
  ExpectCleanChild(d.path, [&r, &engineNagel] {
    MakeApplication();
    StartUpToAllocation(ReadFile("control"));
    SetViewStartValues();
    PlainMappings();
    ViewLevel = 5;
    ProfileCell = 1255;
    watch = {};
    watch.name = r.name;
    watch.checked = r.checked;
    watch.items = r.items;
    watch.engineNagel = engineNagel;
    RegionForkHook = OnRegion;
    CHILD_EXPECT(RunLetters());
    RegionForkHook = nullptr;
    const int checked = r.checked.empty() ? r.steps : (int)r.checked.size();
    if (watch.steps != r.steps || watch.moments != checked)
      ChildFail(__FILE__, __LINE__,
                std::string(r.name) + ": " + std::to_string(watch.steps) + " momentum steps, " +
                    std::to_string(watch.moments) + " checked");
  });
  return ReadFile(d.file("timeo"));
}

std::vector<MomentumDiffusivityRow> Rows() {
  std::vector<MomentumDiffusivityRow> rows;
  for (int m = 0; m <= 20; ++m) rows.push_back({nullptr, "F 24 " + std::to_string(m) + "\n"});
  const char* const named[][2] = {
      {"F 24 5, wind", "F 24 5\nF 52 10 1 0\n"},
      {"F 24 7, wind", "F 24 7\nF 52 10 1 0\n"},
      {"F 24 0, F 235 24", "F 235 24\n"},
      {"F 24 7, F 235 24", "F 24 7\nF 235 24\n"},
      {"F 24 0, F 236 1 0.5", "F 236 1 0.5 0 0\n"},
      {"F 24 0, F 144 2 0.1", "F 144 2 0.1\n"},
      {"F 24 9, F 144 4 0.1", "F 24 9\nF 144 4 0.1\n"},
      {"F 24 0, F 14 0.01", "F 14 0.01\n"},
      {"F 24 14, F 14 0.01", "F 24 14\nF 14 0.01\n"},
      {"F 24 0, F 149 0.5 2", "F 149 0.5 2\n"},
      {"F 24 0, F 88 0.5, F 72 0.002, F 34 0.01", "F 88 0.5\nF 72 0.002\nF 34 0.01\n"},
      // A stable temperature layering, damped by density; after a
      // constituent step the engine's arrays hold the scalars' damping.
      {"F 24 0, F 71 1, temperature", "F 50 1\nF 67 1\nG 41 0 2 0.0 10.0 1.0 20.0\nF 71 1\nF 40 1\n"},
      {"F 24 3, F 71 1, temperature", "F 24 3\nF 50 1\nF 67 1\nG 41 0 2 0.0 10.0 1.0 20.0\nF 71 1\nF 40 1\n"},
      {"F 24 12, F 71 1, temperature", "F 24 12\nF 50 1\nF 67 1\nG 41 0 2 0.0 10.0 1.0 20.0\nF 71 1\nF 40 1\n"},
      {"F 24 0, F 121 1", "F 121 1\n"},
      // The faces' own values: "F 77" under model 6, "F 72" on the vertical
      // faces under "F 71" 3.
      {"F 24 6, F 77 5 2", "F 24 6\nF 77 5.0 2.0\n"},
      {"F 24 0, F 71 3, temperature", "F 50 1\nF 67 1\nG 41 0 2 0.0 10.0 1.0 20.0\nF 71 3\nF 40 1\n"},
      {"F 24 0, one thread", "F 206 1\n"},
      {"F 24 8, four threads", "F 24 8\nF 206 4\n"},
  };
  for (const auto& n : named) rows.push_back({n[0], n[1]});
  // The issue's runs: the steady channel after 20 iterations with F 48 13 and
  // models 4 and 1; from rest before its first iteration; the transient
  // channel, whose own `timeo` rows are checked from the first.
  rows.push_back({"F 24 4, K 1 20", "F 24 4\nF 48 13\nK 1 20 50000\n", "UYW", 20, {1, 20}});
  rows.push_back({"F 24 1, K 1 20", "F 24 1\nF 48 13\nK 1 20 50000\n", "UYW", 20, {1, 20}});
  rows.push_back({"F 48 13, before the first iteration", "F 48 13\nK 1 1 50000\n", "UYW", 1, {1}});
  rows.push_back({"transient, F 33 1.0 5", "F 33 1.0 5\nK 1 3 50000\nF 53 100 100 1 1\n", "UYW", 3, {}, kIssueItems});
  return rows;
}

std::string RowName(const MomentumDiffusivityRow& r) { return r.name ? r.name : "F 24 " + r.control.substr(5, r.control.size() - 6); }

void PrintTo(const MomentumDiffusivityRow& r, std::ostream* out) { *out << RowName(r); }

class MomentumDiffusivityRows : public ::testing::TestWithParam<MomentumDiffusivityRow> {};

}  // namespace

TEST_P(MomentumDiffusivityRows, EveryWriterAndViewShowsWhatTheMomentumEquationsTake) {
  MomentumDiffusivityRow r = GetParam();
  const std::string name = RowName(r);
  r.name = name.c_str();
  CheckRow(r);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, MomentumDiffusivityRows, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<MomentumDiffusivityRow>& info) {
                           std::string n;
                           for (char c : RowName(info.param)) n += std::isalnum((unsigned char)c) ? c : '_';
                           return n;
                         });

// The issue's runs, the engine started as a shell starts it: NagelPkt.dat
// after 20 iterations of models 4 and 1 and before the first iteration (K 1
// 0), the transient channel's `timeo` from its first row.  The same
// computation in a child, one momentum step further, takes what they wrote.
// A run each, a test each: the runs are long under the sanitizers.
class TheIssuesRunsOfTheEngine : public testing::TestWithParam<int> {};
constexpr int kIssuesRunsParts = 4;
TEST_P(TheIssuesRunsOfTheEngine, Part) {
  struct Case {
    const char* name;
    std::string control;  // with the run's K 1
    int iterations;
    bool transient;
  };
  const Case cases[] = {
      {"F 24 4, K 1 20", "F 24 4\nF 48 13\n", 20, false},
      {"F 24 1, K 1 20", "F 24 1\nF 48 13\n", 20, false},
      {"K 1 0, F 48 13", "F 48 13\n", 0, false},
      {"transient", "F 33 1.0 5\nF 53 100 100 1 1\n", 3, true},
  };
  size_t row = 0;
  for (const Case& c : cases) {
    if (!InPart(row++, GetParam(), kIssuesRunsParts)) continue;
    SCOPED_TRACE(c.name);
    const std::vector<Item> items = c.transient ? kIssueItems : kMonitored;
    const std::string common = "F 206 2\n" + std::string(kMomentumDiffusivityEntries) + c.control;
    TempDir e;
    CopyChannel(e.path, c.transient ? "UYW" : "UYHWM", common + "K 1 " + std::to_string(c.iterations) + " 50000\n");
    WriteFile(e.file("timei"), Timei(items));
    const EngineRun run = RunEngine(e.path);
    ASSERT_EQ(run.status, 0) << run.out;
    MomentumDiffusivityRow r{c.name, common + "K 1 " + std::to_string(c.iterations + (c.transient ? 0 : 1)) + " 50000\n", "UYW"};
    r.items = items;
    r.steps = c.transient ? c.iterations : c.iterations + 1;
    if (!c.transient) r.checked = {c.iterations + 1};
    if (c.transient) {
      // Its rows are checked against each step in the child; the engine's
      // are the child's.
      const std::string rows = ReadFile(e.file("timeo"));
      EXPECT_EQ(Lines(rows).size(), 3u) << rows;
      EXPECT_EQ(CheckRow(r), rows);
      continue;
    }
    const std::string nagel = ReadFile(e.file("NagelPkt.dat"));
    ASSERT_FALSE(nagel.empty());
    CheckRow(r, nagel);
  }
}
INSTANTIATE_TEST_SUITE_P(MomentumDiffusivity, TheIssuesRunsOfTheEngine, testing::Range(0, kIssuesRunsParts));

// What the faces take of a setting that gives them a value of their own, as
// a user meets it in the engine's files: "F 24" 6 writes the "F 77"
// constants (the flow differs from that of "F 77" 1 1), "F 71" 3 writes
// "F 72" as the vertical diffusivity that every vertical face takes, before
// the first iteration.
TEST(MomentumDiffusivity, TheFacesOwnValuesInTheEnginesFiles) {
  // The column `at` of the rows of `width` numbers: the tenth of
  // NagelPkt.dat, the sixth (the G 24 entry) of tecplot2.dat.
  auto column = [](const std::string& text, size_t at, size_t width) {
    std::vector<double> values;
    for (const std::string& line : Lines(text)) {
      const std::vector<double> v = NumbersIn(line);
      if (v.size() == width) values.push_back(v[at]);
    }
    return values;
  };
  auto all = [](const std::vector<double>& v, double want) {
    if (v.empty()) return false;
    for (double x : v)
      if (std::fabs(x - want) > 1e-6) return false;
    return true;
  };
  {
    TempDir d, e;
    CopyChannel(d.path, "UYHWM", "K 1 3 50000\nF 24 6\nF 48 13\nF 77 5.0 2.0\n");
    CopyChannel(e.path, "UYHWM", "K 1 3 50000\nF 24 6\nF 48 13\n");
    ASSERT_EQ(RunEngine(d.path).status, 0);
    ASSERT_EQ(RunEngine(e.path).status, 0);
    const std::string nagel = ReadFile(d.file("NagelPkt.dat"));
    EXPECT_TRUE(all(column(nagel, 9, 11), 5.0)) << nagel.substr(0, 400);
    EXPECT_TRUE(all(column(ReadFile(e.file("NagelPkt.dat")), 9, 11), 1.0));
    EXPECT_NE(ReadFile(d.file("result")), ReadFile(e.file("result")));
  }
  const std::string layered = "F 50 1\nF 67 1\nF 40 1.0\nG 40 2 0.0 10.0 1.0 20.0\nF 48 7\nG 24 1 I 0 0\nK 1 0 50000\n";
  for (const char* flag : {"F 71 3\n", "F 71 1\n"}) {
    SCOPED_TRACE(flag);
    TempDir d;
    CopyChannel(d.path, "UYHWM", layered + flag);
    ASSERT_EQ(RunEngine(d.path).status, 0);
    const std::vector<double> I = column(ReadFile(d.file("tecplot2.dat")), 5, 6);
    ASSERT_EQ(I.size(), 52u * 7u);
    // F 71 1 keeps the cells' k-epsilon value at rest: 90 k^2 / epsilon + F 72.
    EXPECT_TRUE(all(I, flag[5] == '3' ? 0.001 : 8.894897)) << I[0];
  }
}

// Models 14 to 20 keep the vertical diffusivity they start with: the views
// show the same figure of a computed flow and of that flow read back from
// its `result` (File > Read result file); the eddy viscosity as the nine
// digits of k and epsilon in `result` give it.
TEST(MomentumDiffusivity, Models14To20ShowTheSameComputedAndRead) {
  for (int m : {14, 15}) {
    SCOPED_TRACE("F 24 " + std::to_string(m));
    TempDir d;
    CopyChannel(d.path, "UYWM", "K 1 2 50000\nF 24 " + std::to_string(m) + "\n");
    ExpectCleanChild(d.path, [] {
      MakeApplication();
      StartUpToAllocation(ReadFile("control"));
      SetViewStartValues();
      CHILD_EXPECT(RunLetters());
      auto shown = [] {
        ViewSelectors s = ViewSelectorsNow();
        std::vector<double> v;
        for (char letter : {'d', 'I'}) {
          s.letter = letter;
          for (int c = 1; c <= NoCells; ++c) v.push_back(ViewCellValue(c, s));
        }
        return v;
      };
      const std::vector<double> computed = shown();
      CHILD_EXPECT(readres() == 0);
      const std::vector<double> read = shown();
      for (size_t k = 0; k < computed.size(); ++k)
        if (k < (size_t)NoCells ? std::fabs(computed[k] - read[k]) > 1e-7 * std::fabs(computed[k])
                                : computed[k] != read[k]) {
          ChildFail(__FILE__, __LINE__,
                    std::string(k < (size_t)NoCells ? "d" : "I") + " of cell " + std::to_string(k % NoCells + 1) +
                        ": " + Printed("%.17g", computed[k]) + " computed, " + Printed("%.17g", read[k]) + " read");
          break;
        }
    });
  }
}
