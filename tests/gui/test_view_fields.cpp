// Every view shows the field's own values: on the channel after its flow and
// on the trench after a few iterations, each item of the Variable menu in
// the Map, the ContourProfile I and J, the Profile I and J and the Text
// view.  A view that draws the field gives, in its caption, the least and
// the greatest value that the case's files give (`result`, `koordina`); one
// that does not draws nothing of it and says so, naming the plots that do
// draw it, and no other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "gui/commands/variable_letters.h"
#include "gui/main/desktop_start.h"
#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/router.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"
#include "runctl/startup.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/flow_runs.h"
#include "support/grid_editor_case.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// What the case's files say after the flow: each cell's u, v, w, k,
// epsilon and p and the bed roughness (`result`), and the bed and the
// surface of each grid point (`koordina`).
struct CaseFiles {
  std::vector<std::array<double, 6>> cells;
  double roughness = 0;
  std::vector<std::array<double, 4>> points;  // i, j, bed, surface
};

CaseFiles ReadCaseFiles() {
  CaseFiles f;
  const ResultFile r = ReadResultFile("result");
  CHILD_EXPECT(r.ok && (int)r.cells.size() == NoCells + 1);
  f.cells = r.cells;
  const std::vector<std::string> lines = Lines(ReadFile("result"));
  CHILD_EXPECT(lines.size() > 3 && std::sscanf(lines[3].c_str(), "Roughness : %lf", &f.roughness) == 1);
  for (const std::string& line : Lines(ReadFile("koordina"))) {
    const std::vector<double> v = NumbersIn(line);
    if (v.size() >= 6) f.points.push_back({v[0], v[1], v[4], v[5]});
  }
  return f;
}

// The least and the greatest value of a field, and the relative precision
// of the files it comes from.
struct Range {
  double low = 1e300, high = -1e300, precision = 1e-8;
  void Add(double v) { low = std::min(low, v), high = std::max(high, v); }
  bool Empty() const { return low > high; }
};

// A column's cells from the bed up.
std::vector<int> ColumnOf(int c) {
  while (Ccellb[c] != 0) c = Ccellb[c];
  std::vector<int> cells;
  for (; c != 0; c = Ccellt[c]) cells.push_back(c);
  return cells;
}

double MeanZ(int c, std::initializer_list<const Array1<int>*> corners) {
  double z = 0;
  for (const Array1<int>* k : corners) z += Pointz[(*k)[c]];
  return z / corners.size();
}
double BottomZ(int c) { return MeanZ(c, {&Cpoint1, &Cpoint2, &Cpoint3, &Cpoint4}); }
double TopZ(int c) { return MeanZ(c, {&Cpoint5, &Cpoint6, &Cpoint7, &Cpoint8}); }

// The value of a letter at cell c from the files, with the cell list for
// the columns and their geometry; the eddy viscosities, the concentration
// and the residuals, which no file holds, from memory.  Empty for a
// letter these cases do not check.
std::optional<double> FieldValue(const CaseFiles& f, char letter, int c) {
  const auto speed = [&f](int d) { return std::hypot(f.cells[d][0], f.cells[d][1]); };
  const std::vector<int> col = ColumnOf(c);
  const double depth = TopZ(col.back()) - BottomZ(col.front());
  double speeds = 0, weighted = 0;
  for (int d : col) speeds += speed(d), weighted += speed(d) * (TopZ(d) - BottomZ(d));
  const double mean = speeds / col.size();
  switch (letter) {
    case 'u': return speed(c);
    case 'w': return f.cells[c][2];
    case 'k': return f.cells[c][3];
    case 'e': return f.cells[c][4];
    case 'p': return f.cells[c][5];
    case 'd': return Cgamma[c];
    case 'I': return Cgammaz[c];
    case 'c': return Cconc.empty() ? 0.0 : Cconc[ViewSedimentSize][c];
    case 'H': return std::hypot(Cvelx_res[c], Cvely_res[c]);
    case 'W': return Cvelz_res[c];
    case 'R': return Cpres_res[c];
    case 'K': return Ckinen_res[c];
    case 'E': return Cepsilon_res[c];
    case 'm': return 300 * f.cells[col.front()][3];
    case 'r': return f.roughness;
    case 'h': return f.roughness / depth;
    case 'i': return (double)col.size();
    case 'F': return mean / std::sqrt(9.81 * depth);
    case 'D': return weighted / depth;
    case 'A': return mean * depth * 1e6;
    case 'B':
    case 'C': {
      const auto& b = f.cells[col.front()];
      const auto& t = f.cells[col.back()];
      const double cross = b[0] * t[1] - b[1] * t[0];
      return std::asin(cross / (std::hypot(b[0], b[1]) * std::hypot(t[0], t[1]))) * 57.29746936176985;
    }
    default: return std::nullopt;
  }
}

// The field the Map shows: each column's cell at the view level (the
// column letters at the bed), or the grid points' levels.
Range MapRange(const CaseFiles& f, char letter) {
  Range r;
  if (letter == 'r' || letter == 'h') r.precision = 5e-7 / f.roughness;
  if (std::strchr("yvzst", letter)) {
    for (const auto& p : f.points) {
      const int i = (int)p[0], j = (int)p[1];
      const auto plane = [&](int k) { return GridPointValues.empty() ? 0.0 : GridPointValues[k][i][j]; };
      const double v[] = {p[3] - p[2], p[3], p[2], plane(1), p[2] - plane(3)};
      r.Add(v[std::strchr("yvzst", letter) - "yvzst"]);
    }
    return r;
  }
  const bool atTheBed = std::strchr("Fabfhimr", letter) != nullptr;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] != 0) continue;
    const std::vector<int> col = ColumnOf(c);
    const int down = NoGridLinesK - ViewLevel, top = (int)col.size() - 1;
    const int cell = atTheBed ? col.front() : col[std::max(top - down, 0)];
    if (const std::optional<double> v = FieldValue(f, letter, cell)) r.Add(*v);
  }
  return r;
}

// The field of the section through ProfileCell along I (0) or J (1): every
// cell of the columns on that grid line.
Range SectionRange(const CaseFiles& f, char letter, int direction) {
  Range r;
  if (letter == 'r' || letter == 'h') r.precision = 5e-7 / f.roughness;
  const Array1<int>& back = direction == 0 ? Ccellw : Ccells;
  const Array1<int>& ahead = direction == 0 ? Ccelle : Ccelln;
  int c = ColumnOf(ProfileCell).back();
  while (back[c] != 0) c = back[c];
  for (; c != 0; c = ahead[c])
    for (int d : ColumnOf(c))
      if (const std::optional<double> v = FieldValue(f, letter, d)) r.Add(*v);
  return r;
}

// A number of a caption after `key`, in metres where the caption gives
// millimetres, with the size of its last digit.
struct Shown {
  double value, unit;
};
std::optional<Shown> NumberAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  const char* from = text.c_str() + at + key.size();
  char* end;
  const double v = std::strtod(from, &end);
  if (end == from) return std::nullopt;
  std::string token(from, (size_t)(end - from));
  token.erase(0, token.find_first_not_of(' '));
  const size_t e = token.find_first_of("eE");
  const std::string mantissa = token.substr(0, e);
  const size_t dot = mantissa.find('.');
  const int decimals = dot == std::string::npos ? 0 : (int)(mantissa.size() - dot - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(token.c_str() + e + 1);
  const double unit = std::pow(10.0, exponent - decimals);
  const bool mm = std::strncmp(end, " mm", 3) == 0;
  return Shown{mm ? v / 1000 : v, mm ? unit / 1000 : unit};
}

bool Near(const Shown& s, double want, const Range& r) {
  return std::fabs(s.value - want) <= 0.5 * s.unit * (1 + 1e-9) + r.precision * std::fabs(want) + 1e-300;
}

std::string Caption(const std::vector<DrawCall>& calls) { return TextAtWindow(calls, {10, 20}); }

// A caption's min and max are the field's.
void ExpectCaptionRange(const std::string& what, const std::string& caption, const Range& want) {
  const std::optional<Shown> low = NumberAfter(caption, "min="), high = NumberAfter(caption, "max=");
  if (!low || !high || want.Empty() || !Near(*low, want.low, want) || !Near(*high, want.high, want))
    ChildFail(__FILE__, __LINE__,
              what + ": \"" + caption + "\", the field from " + std::to_string(want.low) + " to " +
                  std::to_string(want.high));
}

// The Text view's contour values lie within the field they were set up for.
void ExpectTextViewWithin(const std::string& what, const Range& want) {
  CHILD_EXPECT(Router().Run(32851));
  const std::vector<TextAt> texts = TextsOf(RepaintRecorded());
  const TextAt* line = TextAtPoint(texts, {10, 230});
  const std::string caption = line ? line->text : "";
  const std::optional<Shown> from = NumberAfter(caption, "contours from "), to = NumberAfter(caption, " to ");
  const auto inside = [&](const Shown& s) {
    return s.value >= want.low - s.unit - want.precision * std::fabs(want.low) &&
           s.value <= want.high + s.unit + want.precision * std::fabs(want.high);
  };
  if (!from || !to || !inside(*from) || !inside(*to) || from->value > to->value)
    ChildFail(__FILE__, __LINE__,
              what + ", Text view: \"" + caption + "\", the field from " + std::to_string(want.low) + " to " +
                  std::to_string(want.high));
}

// The letters whose caption the Text view has.
bool HasTextCaption(char letter) { return std::strchr("zywvutsrqpmkihedcbaPIFDBA", letter) != nullptr; }

int TracedLines(const std::vector<DrawCall>& calls) {
  return (int)(CallsOf(calls, DrawOp::PolyBezier).size() + CallsOf(calls, DrawOp::Polyline).size());
}

bool HasGreen(const std::vector<DrawCall>& calls) {
  const std::vector<LineSeg> lines = WindowLinesOf(calls);
  return std::any_of(lines.begin(), lines.end(), [](const LineSeg& l) { return l.pen.colour == Rgb{0, 255, 0}; });
}

struct PlotView {
  const char* name;
  int id;
  unsigned plot;  // its bit of PlotsThatDraw's
};
const PlotView kSections[] = {{"ContourProfile I", 32937, 4},
                              {"ContourProfile J", 32938, 4},
                              {"Profile I", 32772, 2},
                              {"Profile J", 32833, 2}};

// The plots named after the reason in a status line ("...; the Map and the
// Profile do").
unsigned NamedPlots(const std::string& status) {
  const std::string tail = status.substr(status.rfind(';') + 1);
  unsigned plots = 0;
  if (tail.find("the Map") != std::string::npos) plots |= 1;
  if (tail.find("the Profile") != std::string::npos) plots |= 2;
  if (tail.find("the ContourProfile") != std::string::npos) plots |= 4;
  return plots;
}

// Each item of the Variable menu in each view, on the case in this folder
// after its flow.
void EveryViewShowsTheField(int level) {
  const CaseFiles files = ReadCaseFiles();
  ViewLevel = level;
  CHILD_EXPECT(WaitUntil([] { return !TheDesktop.document->Watching(); }, 60));
  int checked = 0;
  for (const VariableLetterRow& row : VariableLetterTable()) {
    const std::string name = VariableName(row);
    CHILD_EXPECT(Router().Run(32771));
    SetMessageText("as it was");
    CHILD_EXPECT(Router().Run(row.id));
    const std::string chosen = GetMessageText();
    // Refused where it cannot be chosen.
    if (ViewVariable != row.letter) continue;
    const char letter = row.letter;
    const std::vector<DrawCall> map = ShowView(ViewMap);
    if (chosen != "as it was") {
      // A field the case does not keep: the Map draws none of it.
      if (!Caption(map).empty() || TracedLines(map) != 0) ChildFail(__FILE__, __LINE__, name + ": drawn, " + chosen);
      continue;
    }
    ++checked;
    const bool values = std::strchr("gnUVG", letter) == nullptr;
    if (values) {
      const Range field = MapRange(files, letter);
      ExpectCaptionRange(name + " in the Map", Caption(map), field);
      if (HasTextCaption(letter)) ExpectTextViewWithin(name + " after the Map", field);
    }
    unsigned drawn = 1;
    struct Told {
      std::string what, status;
      unsigned plot;
    };
    std::vector<Told> told;
    for (const PlotView& v : kSections) {
      const std::string what = name + " in the " + v.name;
      SetMessageText("as it was");
      CHILD_EXPECT(Router().Run(v.id));
      const std::string status = GetMessageText();
      const std::vector<DrawCall> calls = RepaintRecorded();
      const bool contour = v.plot == 4;
      const bool shows = contour ? !Caption(calls).empty() || TracedLines(calls) != 0
                                 : HasGreen(calls) || !CallsOf(calls, DrawOp::Polygon).empty();
      if (status != "as it was") {
        told.push_back({what, status, v.plot});
        if (shows) ChildFail(__FILE__, __LINE__, what + ": drawn, while the status says " + status);
        continue;
      }
      if (!shows) ChildFail(__FILE__, __LINE__, what + ": nothing drawn, nothing said");
      drawn |= v.plot;
      if (contour && values) {
        const Range section = SectionRange(files, letter, ProfileDirection);
        ExpectCaptionRange(what, Caption(calls), section);
        if (v.id == 32937 && HasTextCaption(letter)) ExpectTextViewWithin(what, section);
      }
    }
    // Each plot named draws it, and each other plot that draws it is named.
    for (const Told& t : told)
      if (NamedPlots(t.status) != (drawn & ~t.plot))
        ChildFail(__FILE__, __LINE__, t.what + ": " + t.status + " (drawn by plots " + std::to_string(drawn) + ")");
  }
  CHILD_EXPECT(checked >= 20);
}

// The case copied into `dir`, its control file `control` with the outer
// iterations cut to `iterations`; false when it has no "K 1 5000 50000".
bool CopyWithControl(const std::string& source, const std::string& control, const std::string& dir, int iterations) {
  CopyCase(source, dir);
  std::string text = ReadFile(std::string(TELVO2_SOURCE_DIR) + "/" + source + "/" + control);
  const size_t at = text.find("K 1 5000 50000");
  if (at == std::string::npos) return false;
  text.replace(at, 14, "K 1 " + std::to_string(iterations) + " 50000");
  WriteFile(dir + "/control", text);
  return true;
}

void StartAndComputeHere() {
  alarm(280);
  MakeApplication();
  CHILD_EXPECT(StartDesktop({}));
  CHILD_EXPECT(WaitUntil(InitialRunEnded, 240));
}

}  // namespace

// The channel after its flow (run letters "UYHWM"): the horizontal velocity
// at level 2 chosen by the commands, as the screenshot shows it; then every
// item at level 6.
TEST(ViewFields, TheChannelAfterItsFlow) {
  TempDir d;
  CopyCase("examples/channel", d.path);
  ExpectCleanChild(d.path, [] {
    StartAndComputeHere();
    for (int id : {32771, 32804}) CHILD_EXPECT(Router().Run(id));
    const std::vector<DrawCall> calls = ShowView(ViewMap);
    CHILD_EXPECT(Caption(calls).rfind("Horiz. velocity, level 2, min=", 0) == 0);
    CHILD_EXPECT(!CallsOf(calls, DrawOp::PolyBezier).empty());
    EveryViewShowsTheField(6);
  });
}

// The trench (its bed 0.15 m deeper in the middle, the cells following the
// bed) after three outer iterations of its flow stage.
TEST(ViewFields, TheTrenchAfterAFewIterations) {
  TempDir d;
  ASSERT_TRUE(CopyWithControl("examples/trench", "control.flow", d.path, 3));
  ExpectCleanChild(d.path, [] {
    StartAndComputeHere();
    EveryViewShowsTheField(5);
  });
}
