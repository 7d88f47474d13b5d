#include "gui/plots/shown_variable.h"

#include <cstring>

#include "gui/plots/cell_value.h"
#include "gui/plots/contour_profile_plot.h"
#include "gui/plots/map_values.h"
#include "gui/plots/profile_plot.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

bool IsOneOf(char letter, const char* letters) { return letter != 0 && std::strchr(letters, letter) != nullptr; }

struct NotedField {
  bool set = false;
  int viewType = 0;
  ViewSelectors s;
  int level = 0;
  // A Map's squares and its contour lines have values of their own.
  int contourMode = 0;
  // The ContourProfile's line, for the Text view's words: F11 and F12 in the
  // Profile move ProfileCell after it.
  std::string line;
  // The drawing found none of the field in its cells.
  bool none = false;
};
NotedField Noted;

// The same letter with the same values of the selections it reads.
bool SameField(const ViewSelectors& a, const ViewSelectors& b) {
  if (a.letter != b.letter) return false;
  const char l = a.letter;
  return (!IsOneOf(l, "cfO") || a.sedimentSize == b.sedimentSize) &&
         (!IsOneOf(l, "LNaf") || a.bedLayer == b.bedLayer) && (l != 'q' || a.wqComponent == b.wqComponent) &&
         (l != 'T' || a.stressComponent == b.stressComponent) && (l != 'a' || a.sieveFraction == b.sieveFraction);
}

// The cells' roughness is set as a flow computation starts (or read from
// bedres): after reading a result only, every cell's is still 0.
bool NoRoughnessYet() {
  if (NoCells < 1 || Croughness.empty()) return true;
  for (int c = 1; c <= NoCells; ++c)
    if (Croughness[c] != 0.0) return false;
  return true;
}

// The fields a letter reads that a case keeps only with some data sets; the
// reason, empty when they are kept.
std::string FieldNotKept(char letter) {
  if (IsOneOf(letter, "bfaLNOl") && Ccolumn.empty())
    return "read from the bed columns, which this case does not keep (F 36, F 37, F 90, F 112 or F 115 in "
           "control makes them)";
  if (letter == 'q' && ViewWqComponent >= NoWq) {
    if (NoWq < 1) return "this case computes no water quality (F 50)";
    return "this case has " + std::to_string(NoWq) + " water-quality constituents (F 50)";
  }
  if (letter == 'P' && Cporosity.empty()) return "this case has no vegetation (F 115 in control)";
  if (IsOneOf(letter, "HWRKE") && Cvelx_res.empty()) return "the residuals are kept with F 153 1 in control";
  if (letter == 'T' && CStress.empty()) return "the stresses are computed with F 248 1 in control";
  if (letter == 'G' && Cdebug.empty())
    return "this case keeps no debug values (F 236 or F 248 in control makes them); the Map shows the cells' "
           "classes";
  if (IsOneOf(letter, "rh") && NoRoughnessYet())
    return "no cell has its roughness yet; the cells take it when a flow computation starts (Compute > "
           "Waterflow) or from bedres";
  return {};
}

}  // namespace

bool FieldKept(char letter) { return FieldNotKept(letter).empty(); }

void NoteContourValuesOf(int viewType, const std::string& line) {
  Noted = {true, viewType, ViewSelectorsNow(), viewType == ViewMap ? MapLevelOf(ViewVariable) : 0, ContourMode, line};
}

void NoteNoValuesOf(int viewType, const std::string& line) {
  NoteContourValuesOf(viewType, line);
  Noted.none = true;
}

namespace {

// The noted drawing is of the current field: its letter, its selections
// and, in the Map, its level and contour mode.
bool NotedIsCurrent() {
  if (!Noted.set) return false;
  const ViewSelectors now = ViewSelectorsNow();
  if (!SameField(Noted.s, now)) return false;
  return Noted.viewType != ViewMap || (Noted.level == MapLevelOf(now.letter) && Noted.contourMode == ContourMode);
}

}  // namespace

ContourSource CurrentContourSource() {
  const bool noted = NotedIsCurrent();
  if (noted && Noted.none) return {ContourSource::NoValues, Noted.viewType, Noted.line};
  if (NoContours > 0 && ContourMode == 0) return {ContourSource::Yours, 0, {}};
  if (noted) return {ContourSource::Plot, Noted.viewType, Noted.line};
  return {};
}

std::string SourceName(const ContourSource& source) {
  if (source.viewType == ViewMap) return "the Map";
  return "the ContourProfile" + (source.line.empty() ? std::string() : " " + source.line);
}

bool ContourValuesAreCurrent() {
  const ContourSource::Kind kind = CurrentContourSource().kind;
  return kind == ContourSource::Yours || kind == ContourSource::Plot;
}

unsigned PlotsThatDraw(char letter) {
  if (letter == 0) return 0;
  return MapDraws | (ProfileDrawsLetter(letter) ? ProfileDraws : 0u) |
         (ContourProfileDrawsLetter(letter) ? ContourProfileDraws : 0u);
}

std::string PlotNames(unsigned plots) {
  std::string names;
  const auto add = [&](unsigned bit, const char* name) {
    if (!(plots & bit)) return;
    plots &= ~bit;
    names += names.empty() ? "" : plots ? ", " : " and ";
    names += name;
  };
  add(MapDraws, "the Map");
  add(ProfileDraws, "the Profile");
  add(ContourProfileDraws, "the ContourProfile");
  return names;
}

namespace {

unsigned PlotBit(int viewType) {
  switch (viewType) {
    case ViewMap: return MapDraws;
    case ViewProfile: return ProfileDraws;
    case ViewContourProfile: return ContourProfileDraws;
    default: return 0;
  }
}

// "the Map does", "the Map and the Profile do".
std::string TheyDo(unsigned plots) {
  const bool one = (plots & (plots - 1)) == 0;
  return PlotNames(plots) + (one ? " does" : " do");
}

}  // namespace

std::string WhyNotShown(int viewType, const std::string& name) {
  const char letter = ViewVariable;
  const unsigned view = PlotBit(viewType);
  if (view == 0) return {};
  // A field the case does not keep is drawn by no plot.
  if (const std::string reason = FieldNotKept(letter); !reason.empty()) return name + ": " + reason;
  const unsigned plots = PlotsThatDraw(letter);
  if (plots & view) return {};
  const std::string others = TheyDo(plots & ~view);
  if (viewType == ViewProfile) {
    const char* what =
        ProfileLeavesBlank(letter) ? ": the Profile does not draw it; " : ": the Profile draws no curve of it; ";
    return name + what + others;
  }
  if (IsOneOf(letter, "gnG")) return name + ": the ContourProfile draws no cells; " + others;
  if (IsOneOf(letter, "UV")) return name + ": the ContourProfile draws no vectors; " + others;
  return name + ": the ContourProfile does not draw it; " + others;
}

}  // namespace telvo
