// Every view shows the field its caption names: on the channel after its
// flow, on the trench after a few iterations and on the trench after a
// sediment stage, each item of the Variable and Sediment variable menus in
// the Map, the ContourProfile I and J, the Profile I and J and the Text
// view.  A view that draws the field gives, in its caption, the least and
// the greatest value that the case's files give (`result`, `koordina`,
// `bedres.t`, `con2res`), and its legend in the caption's unit; every item
// drawn is checked so (an item this test does not know fails); one that
// does not draw it draws nothing of it and says so, naming the plots that
// do draw it, and no other.  The three plots name
// a field alike and print its two numbers alike; the Text view names the
// field, the plot and the level or line its contour values come from.  A
// flow read from `result` shows what the computation that wrote it showed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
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
#include "support/printed_number.h"
#include "support/recorded_calls.h"
#include "support/table_parts.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// A bed column of `bedres.t`: its bed-form height and its layers (thickness
// and the fractions of the sizes), by layer number.
struct BedColumn {
  double formHeight = 0;
  std::vector<std::vector<double>> layers;
};

// What the case's files say: each cell's u, v, w, k, epsilon and p and the
// bed roughness (`result`); the bed and the surface of each grid point
// (`koordina`, or `bedres.t` after a bed change, with the bed's change and
// its non-erodible level); the bed columns (`bedres.t`); each cell's
// concentrations (`con2res`).
struct CaseFiles {
  std::vector<std::array<double, 6>> cells;
  double roughness = 0;
  struct GridPoint {
    int i, j;
    double bed, surface, nonErodible, change;
  };
  std::vector<GridPoint> points;
  bool bedFile = false;
  std::vector<BedColumn> columns;      // index = column number
  std::vector<std::vector<double>> conc;  // index = cell, then the sum and each size
};

CaseFiles ReadCaseFiles() {
  CaseFiles f;
  const ResultFile r = ReadResultFile("result");
  CHILD_EXPECT(r.ok && (int)r.cells.size() == NoCells + 1);
  f.cells = r.cells;
  const std::vector<std::string> lines = Lines(ReadFile("result"));
  CHILD_EXPECT(lines.size() > 3 && std::sscanf(lines[3].c_str(), "Roughness : %lf", &f.roughness) == 1);
  f.bedFile = FileExists("bedres.t");
  if (!f.bedFile) {
    for (const std::string& line : Lines(ReadFile("koordina"))) {
      const std::vector<double> v = NumbersIn(line);
      if (v.size() >= 6) f.points.push_back({(int)v[0], (int)v[1], v[4], v[5], 0, 0});
    }
  } else {
    // Per grid point "i j bottomcell bed water nonerodible change", then per
    // column "c bottomcell roughness roughness formheight" and each layer's
    // thickness and fractions, the top layer first.
    const std::vector<std::string> bed = Lines(ReadFile("bedres.t"));
    const std::vector<double> header = bed.size() > 1 ? NumbersIn(bed[1].substr(1)) : std::vector<double>{};
    CHILD_EXPECT(header.size() == 7 && (int)header[4] == NoColumns && bed.size() >= 2 + (size_t)NoColumns);
    if (header.size() != 7 || bed.size() < 2 + (size_t)NoColumns) return f;
    const size_t firstColumn = bed.size() - NoColumns;
    for (size_t n = 2; n < firstColumn; ++n) {
      const std::vector<double> v = NumbersIn(bed[n]);
      if (v.size() == 7) f.points.push_back({(int)v[0], (int)v[1], v[3], v[4], v[5], v[6]});
    }
    f.columns.resize(NoColumns + 1);
    const size_t per = NoSizes + 1;
    for (size_t n = firstColumn; n < bed.size(); ++n) {
      const std::vector<double> v = NumbersIn(bed[n]);
      const int c = v.empty() ? 0 : (int)v[0];
      if (v.size() < 5 || c < 1 || c > NoColumns || (v.size() - 5) % per != 0) continue;
      BedColumn& col = f.columns[c];
      col.formHeight = v[4];
      const size_t layers = (v.size() - 5) / per;
      col.layers.assign(layers, {});
      for (size_t k = 0; k < layers; ++k)
        col.layers[layers - 1 - k].assign(v.begin() + 5 + k * per, v.begin() + 5 + (k + 1) * per);
    }
  }
  if (FileExists("con2res"))
    for (const std::string& line : Lines(ReadFile("con2res"))) f.conc.push_back(NumbersIn(line));
  return f;
}

// The least and the greatest value of a field; cells that hold none of it
// (a residual where its equation is not solved) are counted apart.  The
// precision is that of the files the values come from.
struct Range {
  double low = 1e300, high = -1e300, precision = 1e-8, absolute = 0;
  int cells = 0, without = 0;
  // False for a letter FieldValue does not know.
  bool known = true;
  void Add(double v) {
    ++cells;
    if (std::isnan(v)) {
      ++without;
      return;
    }
    low = std::min(low, v), high = std::max(high, v);
  }
  bool Empty() const { return low > high; }
};

// A column's cells from the bed up.
std::vector<int> FieldColumnOf(int c) {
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

const double kNone = std::nan("");

// A residual field holds 0 where its equation is not solved: no value.
double Residual(double r) { return r == 0.0 ? kNone : r; }

// The grain diameter that the fraction p of a bed layer is finer than, from
// the layer's fractions (`bedres.t`: its thickness, then the fractions of
// the sizes, coarsest first) and the diameters of the sizes: each size's
// diameter stands at the middle of its fraction in the sum from the finest
// size up; between two such points the diameter is interpolated linearly,
// below the finest it is the finest's, above the coarsest the coarsest's.
double FinerThan(const std::vector<double>& layer, double p) {
  const int n = (int)layer.size() - 1;
  double below = 0, lastPoint = 0;
  for (int s = n; s >= 1; --s) {
    const double point = below + 0.5 * layer[s];
    if (p < point) {
      if (s == n) return Diameter[n];
      const double r = (point - p) / (point - lastPoint);
      return (1 - r) * Diameter[s] + r * Diameter[s + 1];
    }
    below += layer[s];
    lastPoint = point;
  }
  return Diameter[1];
}

// The value of a letter at cell c from the files, with the cell list for
// the columns and their geometry; the residuals, the debug classes, the
// stresses, the constituents, the vegetation and the bed values no file
// holds (or a case before its sediment run holds in memory only), from
// memory.  kNone where the cell holds none of the field; empty for a letter
// this test does not know, which fails the test where a view draws it.
std::optional<double> FieldValue(const CaseFiles& f, char letter, int c) {
  const auto speed = [&f](int d) { return std::hypot(f.cells[d][0], f.cells[d][1]); };
  const std::vector<int> col = FieldColumnOf(c);
  const double depth = TopZ(col.back()) - BottomZ(col.front());
  double speeds = 0, weighted = 0;
  for (int d : col) speeds += speed(d), weighted += speed(d) * (TopZ(d) - BottomZ(d));
  const double mean = speeds / col.size();
  const int bedColumn = Ccolumn.empty() ? 0 : Ccolumn[c];
  const BedColumn* bed = bedColumn > 0 && bedColumn < (int)f.columns.size() ? &f.columns[bedColumn] : nullptr;
  const auto layer = [&](int n) -> const std::vector<double>* {
    return bed && n >= 0 && n < (int)bed->layers.size() ? &bed->layers[n] : nullptr;
  };
  switch (letter) {
    case 'u': return speed(c);
    case 'w': return f.cells[c][2];
    case 'k': return f.cells[c][3];
    case 'e': return f.cells[c][4];
    case 'p': return f.cells[c][5];
    // The momentum equations' eddy viscosity, as the reader of `result` sets
    // it from k and epsilon: horizontal and vertical alike.
    case 'd':
    case 'I': {
      const double k = f.cells[c][3], e = f.cells[c][4];
      return std::min(MaxGamma, 90 * k * k / (e + 1e-20) + MinGamma + ArtEddyVisc);
    }
    case 'c':
      if (c < (int)f.conc.size() && ViewSedimentSize < (int)f.conc[c].size()) return f.conc[c][ViewSedimentSize];
      return Cconc.empty() ? 0.0 : Cconc[ViewSedimentSize][c];
    case 'H': return Residual(std::hypot(Cvelx_res[c], Cvely_res[c]));
    case 'W': return Residual(Cvelz_res[c]);
    case 'R': return Residual(Cpres_res[c]);
    case 'K': return Residual(Ckinen_res[c]);
    case 'E': return Residual(Cepsilon_res[c]);
    case 'G': return Cdebug.empty() ? 0.0 : Cdebug[c];
    case 'P': return Cporosity[c];
    case 'q': return Cwq[ViewWqComponent][c];
    case 'T': return CStress[ViewStressComponent][c];
    case 'm': return 300 * f.cells[col.front()][3];
    case 'r': return f.roughness;
    case 'h': return f.roughness / depth;
    case 'i': return (double)col.size();
    case 'F': return mean / std::sqrt(9.81 * depth);
    case 'D': return weighted / depth;
    case 'A': return mean * depth * 1e6;
    // The angle in degrees from the bottom cell's velocity to the top
    // cell's: the secondary current angle, which the Bed slope item draws
    // too.
    case 'B':
    case 'C': {
      const auto& b = f.cells[col.front()];
      const auto& t = f.cells[col.back()];
      const double cross = b[0] * t[1] - b[1] * t[0];
      return std::asin(cross / (std::hypot(b[0], b[1]) * std::hypot(t[0], t[1]))) * 57.29746936176985;
    }
    case 'b':
      if (bed) return bed->formHeight;
      return f.bedFile ? kNone : Bformheight[bedColumn];
    case 'f':
      if (const auto* l = layer(ViewBedLayer); l && ViewSedimentSize < (int)l->size()) return (*l)[ViewSedimentSize];
      return f.bedFile ? kNone : BSedDistrib[ViewBedLayer][ViewSedimentSize][bedColumn];
    case 'a':
      if (const auto* l = layer(ViewBedLayer)) return FinerThan(*l, SieveFraction);
      if (f.bedFile) return kNone;
      {
        std::vector<double> held(NoSizes + 1);
        for (int s = 0; s <= NoSizes; ++s) held[s] = BSedDistrib[ViewBedLayer][s][bedColumn];
        return FinerThan(held, SieveFraction);
      }
    case 'L':
      if (const auto* l = layer(ViewBedLayer)) return (*l)[0];
      return f.bedFile ? kNone : BSedDistrib[ViewBedLayer][0][bedColumn];
    case 'l': {
      double sum = 0;
      if (bed)
        for (const auto& l : bed->layers) sum += l[0];
      else if (f.bedFile)
        return kNone;
      else
        for (int l = 0; l < NoBedLayers; ++l) sum += BSedDistrib[l][0][bedColumn];
      return sum;
    }
    case 'N': return BSolidFraction[ViewBedLayer][bedColumn];
    case 'O': return Bconc.empty() ? 0.0 : Bconc[ViewSedimentSize][bedColumn];
    default: return std::nullopt;
  }
}

// The precision of the files a letter's values come from: relative, and
// absolute for the bed columns' six decimals.
void SetPrecision(const CaseFiles& f, char letter, Range& r) {
  if (letter == 'r' || letter == 'h') r.precision = 5e-7 / f.roughness;
  if (f.bedFile && std::strchr("bflLst", letter)) r.absolute = 5e-7;
}

Range Unknown() {
  Range r;
  r.known = false;
  return r;
}

// The field the Map shows: each column's cell at the view level (the
// column letters at the bed), or the grid points' levels.
Range MapRange(const CaseFiles& f, char letter) {
  Range r;
  SetPrecision(f, letter, r);
  if (std::strchr("yvzst", letter)) {
    for (const CaseFiles::GridPoint& p : f.points) {
      const auto plane = [&](int k) { return GridPointValues.empty() ? 0.0 : GridPointValues[k][p.i][p.j]; };
      const double change = f.bedFile ? p.change : plane(1), under = f.bedFile ? p.nonErodible : plane(3);
      const double v[] = {p.surface - p.bed, p.surface, p.bed, change, p.bed - under};
      r.Add(v[std::strchr("yvzst", letter) - "yvzst"]);
    }
    return r;
  }
  const bool atTheBed = std::strchr("ABCDFLNOabfhilmrx", letter) != nullptr;
  for (int c = 1; c <= NoCells; ++c) {
    if (Ccellb[c] != 0) continue;
    const std::vector<int> col = FieldColumnOf(c);
    const int down = NoGridLinesK - ViewLevel, top = (int)col.size() - 1;
    const int cell = atTheBed ? col.front() : col[std::max(top - down, 0)];
    const std::optional<double> v = FieldValue(f, letter, cell);
    if (!v) return Unknown();
    r.Add(*v);
  }
  return r;
}

// The field of the section through ProfileCell along I (0) or J (1): every
// cell of the columns on that grid line.
Range SectionRange(const CaseFiles& f, char letter, int direction) {
  Range r;
  SetPrecision(f, letter, r);
  const Array1<int>& back = direction == 0 ? Ccellw : Ccells;
  const Array1<int>& ahead = direction == 0 ? Ccelle : Ccelln;
  int c = FieldColumnOf(ProfileCell).back();
  while (back[c] != 0) c = back[c];
  for (; c != 0; c = ahead[c])
    for (int d : FieldColumnOf(c)) {
      const std::optional<double> v = FieldValue(f, letter, d);
      if (!v) return Unknown();
      r.Add(*v);
    }
  return r;
}

// A number of a text at `at`: its value (in metres where the text gives
// millimetres, a fraction where it gives per cent), the size of its last
// digit and its decimals; where it ends and the word after it.
struct ViewFieldsShown {
  double value, unit;
  int decimals;
  size_t end;
  std::string word;
};
std::optional<ViewFieldsShown> NumberAt(const std::string& text, size_t at) {
  const std::optional<PrintedNumber> n = PrintedNumberAt(text, at);
  if (!n) return std::nullopt;
  const double factor = n->word == "mm" ? 1000 : n->word == "%" ? 100 : 1;
  return ViewFieldsShown{n->value / factor, n->lastDigit / factor, n->decimals, n->end, n->word};
}
std::optional<ViewFieldsShown> NumberAfter(const std::string& text, const std::string& key) {
  const size_t at = text.find(key);
  if (at == std::string::npos) return std::nullopt;
  return NumberAt(text, at + key.size());
}

bool NearField(const ViewFieldsShown& s, double want, const Range& r) {
  return std::fabs(s.value - want) <= 0.5 * s.unit * (1 + 1e-9) + r.precision * std::fabs(want) + r.absolute + 1e-300;
}

std::string FieldCaption(const std::vector<DrawCall>& calls) { return TextAtWindow(calls, {10, 20}); }

// What a plot's caption says where the cells it shows hold none of the
// field.
const char* const kNoneHere = ": none, the equation is not solved in these cells";

// The name a caption gives its field: the text before its numbers, or
// before its word that there are none.
std::string NameOf(const std::string& caption) {
  const size_t none = caption.find(kNoneHere);
  return caption.substr(0, none != std::string::npos ? none : caption.find(", min="));
}

// The same without the Map's level.
std::string WithoutLevel(std::string name) {
  const size_t at = name.find(", level ");
  if (at == std::string::npos) return name;
  size_t end = at + 8;
  while (end < name.size() && std::isdigit((unsigned char)name[end])) ++end;
  return name.erase(at, end - at);
}

// A caption's min and max are the field's, printed with the same digits; a
// plot whose cells hold none of the field says so.
void ExpectCaptionRange(const std::string& what, const std::string& caption, const Range& want) {
  if (want.Empty() && want.cells > 0 && want.without == want.cells) {
    if (caption.find(kNoneHere) == std::string::npos)
      ChildFail(__FILE__, __LINE__, what + ": \"" + caption + "\", while its cells hold none of the field");
    return;
  }
  const std::optional<ViewFieldsShown> low = NumberAfter(caption, "min="), high = NumberAfter(caption, "max=");
  if (!low || !high || want.Empty() || !NearField(*low, want.low, want) || !NearField(*high, want.high, want))
    ChildFail(__FILE__, __LINE__,
              what + ": \"" + caption + "\", the field from " + std::to_string(want.low) + " to " +
                  std::to_string(want.high));
  else if (low->decimals != high->decimals)
    ChildFail(__FILE__, __LINE__, what + ": \"" + caption + "\", min and max printed with other digits");
}

// The legend (Alt+L) of a plot is in the unit of its caption: each of its
// seven rows a value followed by the word the caption prints after its
// numbers, within the caption's min and max (the contour values lie inside
// the field).  None where the plot's cells hold none of the field.
void ExpectLegendInCaptionUnit(const std::string& what, const std::vector<DrawCall>& calls,
                               const std::string& caption) {
  std::vector<std::string> rows;
  bool in = false;
  for (const TextAt& t : TextsOf(calls)) {
    if (in) rows.push_back(t.text);
    in = in || t.text == "Legend";
  }
  if (caption.find(kNoneHere) != std::string::npos) {
    if (in) ChildFail(__FILE__, __LINE__, what + ": a legend beside \"" + caption + "\"");
    return;
  }
  const std::optional<ViewFieldsShown> low = NumberAfter(caption, "min="), high = NumberAfter(caption, "max=");
  if (!low || !high || rows.size() != 7)
    return ChildFail(__FILE__, __LINE__, what + ": " + std::to_string(rows.size()) + " legend rows beside \"" +
                                             caption + "\"");
  for (const std::string& row : rows) {
    const std::optional<ViewFieldsShown> v = NumberAt(row, 0);
    if (!v || v->word != high->word || v->value < low->value - low->unit ||
        v->value > high->value + high->unit)
      ChildFail(__FILE__, __LINE__, what + ": legend row \"" + row + "\" beside \"" + caption + "\"");
  }
}

// The Text view's line under the caption of the field it shows.
std::string TextViewLine() {
  CHILD_EXPECT(Router().Run(32851));
  const std::vector<TextAt> texts = TextsOf(RepaintRecorded());
  const TextAt* line = TextAtPoint(texts, {10, 230});
  return line ? line->text : "";
}

// After a plot, the Text view names the field as the plot's caption did
// (`name`), the plot and its line (`source`: "the Map", "the ContourProfile
// along I at j = 2"), and its contour values lie within the field they were
// set up for; or it says that the plot's cells hold none.
void ExpectTextViewAfter(const std::string& what, const std::string& line, const std::string& name,
                         const std::string& source, const Range& want) {
  const auto fail = [&] {
    ChildFail(__FILE__, __LINE__,
              what + ", Text view: \"" + line + "\" after \"" + name + "\" in " + source + ", the field from " +
                  std::to_string(want.low) + " to " + std::to_string(want.high));
  };
  if (want.Empty()) {
    if (line.rfind(name + ": none in " + source + ",", 0) != 0) fail();
    return;
  }
  const std::string head = name + ", contours of " + source + " from ";
  if (line.rfind(head, 0) != 0) return fail();
  const std::optional<ViewFieldsShown> from = NumberAt(line, head.size());
  const std::optional<ViewFieldsShown> to = from ? NumberAfter(line.substr(from->end), " to ") : std::nullopt;
  const auto inside = [&](const ViewFieldsShown& s) {
    return s.value >= want.low - s.unit - want.precision * std::fabs(want.low) - want.absolute &&
           s.value <= want.high + s.unit + want.precision * std::fabs(want.high) + want.absolute;
  };
  if (!from || !to || !inside(*from) || !inside(*to) || from->value > to->value) fail();
}

int ViewFieldsTracedLines(const std::vector<DrawCall>& calls) {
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

// Items whose caption once named another field than the one drawn: Bed
// thickness under the name of Bed layer thickness, Bed slope over the
// secondary current angle.
struct NamedAs {
  char letter;
  const char* name;
};
const NamedAs kNamedAs[] = {{'l', "Bed thickness"}, {'B', "Secondary current angle"}};

// What the views showed of every item, in menu order, for the comparison of
// a computed flow with the same flow read back.
using Shows = std::vector<std::string>;

// Each item of the Variable and Sediment variable menus in each view, on the
// case in this folder after its flow, the residual items also at `residualLevel`
// (near the bed, where the wall laws hold epsilon); what the views showed.
// The items of part `part` of `parts` are chosen, drawn and checked; part 0
// chooses every item too, and counts those that draw.
Shows EveryViewShowsTheField(int level, int residualLevel, int part, int parts) {
  const CaseFiles files = ReadCaseFiles();
  CHILD_EXPECT(WaitUntil([] { return !TheDesktop.document->Watching(); }, 60));
  // The legends too (Alt+L).
  ViewModes.legendMode = 1;
  Shows shows;
  int checked = 0;
  std::vector<VariableLetterRow> rows(VariableLetterTable().begin(), VariableLetterTable().end());
  if (residualLevel > 0)
    for (const VariableLetterRow& row : VariableLetterTable())
      if (row.condition == LetterCondition::Residuals) rows.push_back(row);
  for (size_t n = 0; n < rows.size(); ++n) {
    if (part != 0 && !InPart(n, part, parts)) continue;
    const VariableLetterRow& row = rows[n];
    ViewLevel = n < VariableLetterTable().size() ? level : residualLevel;
    const std::string name = VariableName(row) + " at level " + std::to_string(ViewLevel);
    const bool drawn = InPart(n, part, parts);
    // Chosen in the Map; one only counted stays in it.
    if (drawn || ViewType != ViewMap) CHILD_EXPECT(Router().Run(32771));
    SetMessageText("as it was");
    CHILD_EXPECT(Router().Run(row.id));
    const std::string chosen = GetMessageText();
    // Refused where it cannot be chosen.
    if (ViewVariable != row.letter) continue;
    if (chosen == "as it was") ++checked;
    if (!drawn) continue;
    const char letter = row.letter;
    const std::vector<DrawCall> map = ShowView(ViewMap);
    const std::string mapCaption = FieldCaption(map);
    shows.push_back(mapCaption);
    if (chosen != "as it was") {
      // A field the case does not keep: the Map draws none of it.
      if (!mapCaption.empty() || ViewFieldsTracedLines(map) != 0) ChildFail(__FILE__, __LINE__, name + ": drawn, " + chosen);
      continue;
    }
    const bool values = std::strchr("gnUV", letter) == nullptr;
    // No figure without a name: a field drawn has its caption.
    if (values && mapCaption.empty()) ChildFail(__FILE__, __LINE__, name + ": drawn in the Map without a caption");
    for (const NamedAs& a : kNamedAs)
      if (a.letter == letter && NameOf(mapCaption) != a.name)
        ChildFail(__FILE__, __LINE__, name + ": \"" + mapCaption + "\", not named " + a.name);
    const Range field = MapRange(files, letter);
    // Every field drawn is checked against the files.
    if (values && !field.known) ChildFail(__FILE__, __LINE__, name + ": drawn, a field this test does not know");
    const bool checkable = values && field.known;
    if (checkable) {
      ExpectCaptionRange(name + " in the Map", mapCaption, field);
      ExpectLegendInCaptionUnit(name + " in the Map", map, mapCaption);
      const std::string line = TextViewLine();
      shows.push_back(line);
      ExpectTextViewAfter(name + " after the Map", line, NameOf(mapCaption), "the Map", field);
    }
    unsigned drawing = 1;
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
      const std::string caption = contour ? FieldCaption(calls) : "";
      const bool drew = contour ? !caption.empty() || ViewFieldsTracedLines(calls) != 0
                                  : HasGreen(calls) || !CallsOf(calls, DrawOp::Polygon).empty();
      if (status != "as it was") {
        told.push_back({what, status, v.plot});
        if (drew) ChildFail(__FILE__, __LINE__, what + ": drawn, while the status says " + status);
        continue;
      }
      if (!drew) ChildFail(__FILE__, __LINE__, what + ": nothing drawn, nothing said");
      drawing |= v.plot;
      if (!contour || !values) continue;
      shows.push_back(caption);
      // The name of the Map's caption, without its level; then the line.
      const std::string lineName = caption.substr(caption.rfind(", ") + 2);
      if (NameOf(caption) != WithoutLevel(NameOf(mapCaption)) || lineName.rfind("along ", 0) != 0)
        ChildFail(__FILE__, __LINE__, what + ": \"" + caption + "\" beside the Map's \"" + mapCaption + "\"");
      if (!checkable) continue;
      const Range section = SectionRange(files, letter, ProfileDirection);
      ExpectCaptionRange(what, caption, section);
      ExpectLegendInCaptionUnit(what, calls, caption);
      if (v.id == 32937) {
        const std::string line = TextViewLine();
        shows.push_back(line);
        ExpectTextViewAfter(what, line, NameOf(caption), "the ContourProfile " + lineName, section);
      }
    }
    // Each plot named draws it, and each other plot that draws it is named.
    for (const Told& t : told)
      if (NamedPlots(t.status) != (drawing & ~t.plot))
        ChildFail(__FILE__, __LINE__, t.what + ": " + t.status + " (drawn by plots " + std::to_string(drawing) + ")");
  }
  if (part == 0) CHILD_EXPECT(checked >= 20);
  return shows;
}

// The text with each number replaced by '#', and the numbers.
std::string Skeleton(const std::string& text, std::vector<ViewFieldsShown>& numbers) {
  std::string out;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    const bool starts = std::isdigit((unsigned char)c) ||
                        ((c == '-' || c == '+' || c == '.') && at + 1 < text.size() &&
                         std::isdigit((unsigned char)text[at + 1]));
    if (const std::optional<ViewFieldsShown> s = starts ? NumberAt(text, at) : std::nullopt) {
      numbers.push_back(*s);
      out += '#';
      at = s->end;
    } else {
      out += c;
      ++at;
    }
  }
  return out;
}

// Each view shows the flow read back as it showed the computed one: the same
// texts, each number within one of its last digit (the file keeps nine).
void ExpectSameFigures(const Shows& computed, const Shows& read) {
  if (computed.size() != read.size())
    return ChildFail(__FILE__, __LINE__,
                     std::to_string(computed.size()) + " texts computed, " + std::to_string(read.size()) + " read");
  for (size_t n = 0; n < computed.size(); ++n) {
    std::vector<ViewFieldsShown> a, b;
    bool same = Skeleton(computed[n], a) == Skeleton(read[n], b) && a.size() == b.size();
    for (size_t k = 0; same && k < a.size(); ++k)
      same = std::fabs(a[k].value - b[k].value) <= std::max(a[k].unit, b[k].unit) * 1.001;
    if (!same) ChildFail(__FILE__, __LINE__, "computed \"" + computed[n] + "\", read \"" + read[n] + "\"");
  }
}

// Computes, shows every item (of the part), reads `result` back and shows
// every item again.
void ComputedAndReadAlike(int level, int residualLevel, int part, int parts) {
  const Shows computed = EveryViewShowsTheField(level, residualLevel, part, parts);
  SetMessageText("as it was");
  CHILD_EXPECT(Router().Run(32825));
  CHILD_EXPECT(GetMessageText().find("finished reading 'result'") != std::string::npos);
  ExpectSameFigures(computed, EveryViewShowsTheField(level, residualLevel, part, parts));
}

// `control` in `dir` from the case's control file `control`, the outer
// iterations (or time steps) of its "K 1" cut to `steps`; false when it has
// none.
bool ControlWithSteps(const std::string& source, const std::string& control, const std::string& dir, int steps) {
  const std::string text = ReadFile(std::string(TELVO2_SOURCE_DIR) + "/" + source + "/" + control);
  const size_t at = text.find("\nK 1 ");
  const size_t to = at == std::string::npos ? at : text.find(' ', at + 5);
  if (to == std::string::npos) return false;
  WriteFile(dir + "/control", text.substr(0, at + 5) + std::to_string(steps) + text.substr(to));
  return true;
}

// The case copied into `dir`, with ControlWithSteps.
bool CopyWithControl(const std::string& source, const std::string& control, const std::string& dir, int steps) {
  CopyCase(source, dir);
  return ControlWithSteps(source, control, dir, steps);
}

void StartAndComputeHere() {
  ChildAlarm(280);
  MakeApplication();
  CHILD_EXPECT(StartDesktop({}));
  CHILD_EXPECT(WaitUntil(InitialRunEnded, 240));
}

}  // namespace

// Each case's items in parts, a test each: every part computes the case.
class TheChannelAfterItsFlow : public testing::TestWithParam<int> {};
class TheTrenchAfterAFewIterations : public testing::TestWithParam<int> {};
class TheTrenchAfterItsSedimentStage : public testing::TestWithParam<int> {};
constexpr int kChannelParts = 6, kFewIterationsParts = 4, kSedimentParts = 8;
// The channel's flow stops after this many outer iterations: what the views
// show is checked against the files that the flow wrote and against the same
// flow read back, which needs no converged flow (its 500 iterations took most
// of each part's time).
constexpr int kChannelIterations = 40;

// The channel after its flow (run letters "UYHWM", kChannelIterations outer
// iterations): the horizontal velocity at level 2 chosen by the commands, as
// the screenshot shows it; then every item at level 6, the residuals also at
// level 2, computed and read back, and the residual of epsilon in squares.
// Near the bed and along the side walls the wall laws hold epsilon, so that
// there is no residual of it.
TEST_P(TheChannelAfterItsFlow, Part) {
  TempDir d;
  ASSERT_TRUE(CopyWithControl("examples/channel", "control", d.path, kChannelIterations));
  const int part = GetParam();
  ExpectCleanChild(d.path, [part] {
    StartAndComputeHere();
    for (int id : {32771, 32804}) CHILD_EXPECT(Router().Run(id));
    const std::vector<DrawCall> calls = ShowView(ViewMap);
    CHILD_EXPECT(FieldCaption(calls).rfind("Horiz. velocity, level 2, min=", 0) == 0);
    CHILD_EXPECT(!CallsOf(calls, DrawOp::PolyBezier).empty());
    ComputedAndReadAlike(6, 2, part, kChannelParts);
    if (part != 0) return;
    // The squares: one for each column whose cell at the level holds a
    // residual of epsilon; at level 2 none does, and the caption says so.
    const CaseFiles files = ReadCaseFiles();
    for (int level : {6, 2}) {
      for (int id : {32771, 32968}) CHILD_EXPECT(Router().Run(id));
      ViewLevel = level;
      ContourMode = 1;
      const Range field = MapRange(files, 'E');
      const std::vector<DrawCall> calls = ShowView(ViewMap);
      ContourMode = 0;
      CHILD_EXPECT(field.cells == 250 && (level == 2) == (field.without == field.cells));
      CHILD_EXPECT((int)CallsOf(calls, DrawOp::Polyline).size() == field.cells - field.without);
      CHILD_EXPECT((FieldCaption(calls).find(kNoneHere) != std::string::npos) == (level == 2));
    }
  });
}
INSTANTIATE_TEST_SUITE_P(ViewFields, TheChannelAfterItsFlow, testing::Range(0, kChannelParts));

// The trench (its bed 0.15 m deeper in the middle, the cells following the
// bed) after three outer iterations of its flow stage.  A contour value of
// yours at the flat trench floor (the least bed level) or at the flat bed
// around it (the greatest) is drawn along the edge of that flat.
TEST_P(TheTrenchAfterAFewIterations, Part) {
  TempDir d;
  ASSERT_TRUE(CopyWithControl("examples/trench", "control.flow", d.path, 3));
  const int part = GetParam();
  ExpectCleanChild(d.path, [part] {
    StartAndComputeHere();
    EveryViewShowsTheField(5, 0, part, kFewIterationsParts);
    if (part != 0) return;
    for (double flat : {-0.15, 0.0}) {
      for (int id : {32771, 32816}) CHILD_EXPECT(Router().Run(id));
      NoContours = 1;
      ContourValues[0] = flat;
      const std::vector<DrawCall> calls = ShowView(ViewMap);
      if (ViewFieldsTracedLines(calls) == 0) ChildFail(__FILE__, __LINE__, "no line at the bed level " + std::to_string(flat));
      NoContours = 0;
    }
  });
}
INSTANTIATE_TEST_SUITE_P(ViewFields, TheTrenchAfterAFewIterations, testing::Range(0, kFewIterationsParts));

// The trench after its flow stage and two time steps of its sediment stage
// (run letters "URS": the flow read, the sediment and the bed computed):
// the Sediment variable menu's items too, computed and read back.
TEST_P(TheTrenchAfterItsSedimentStage, Part) {
  TempDir d;
  ASSERT_TRUE(CopyWithControl("examples/trench", "control.flow", d.path, 3));
  const EngineRun flow = RunEngine(d.path);
  ASSERT_EQ(flow.status, 0) << flow.out;
  ASSERT_TRUE(ControlWithSteps("examples/trench", "control.sediment", d.path, 2));
  const int part = GetParam();
  ExpectCleanChild(d.path, [part] {
    StartAndComputeHere();
    CHILD_EXPECT(SedimentMode > 0 && FileExists("bedres.t") && FileExists("con2res"));
    ComputedAndReadAlike(5, 0, part, kSedimentParts);
  });
}
INSTANTIATE_TEST_SUITE_P(ViewFields, TheTrenchAfterItsSedimentStage, testing::Range(0, kSedimentParts));
