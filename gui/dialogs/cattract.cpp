#include "gui/dialogs/cattract.h"

#include <algorithm>

#include "gui/dialogs/setting_ranges.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

int MatchingAttraction(int i, int j, int t) {
  const int count = std::min(NoAttractions, MaxAttractions);
  int match = 0;
  for (int n = 1; n <= count; ++n) {
    const Attraction& a = Attractions[n];
    if (a.type != t) continue;
    if ((t <= 1 && a.i == i && a.j == j) || (t == 2 && a.i == i) || (t == 3 && a.j == j)) match = n;
  }
  return match;
}

CAttract::CAttract(QWidget* parent)
    : ExchangeDialog(102, "Define attraction functions for elliptic generation", parent) {
  const int t = ViewModes.attractionType;
  i = ViewModes.pickI;
  j = ViewModes.pickJ;
  // The record that OK changes while the lines shown are kept.
  if (const int n = MatchingAttraction(i, j, t)) {
    coef1 = Attractions[n].coef1;
    coef2 = Attractions[n].coef2;
    recordLabel = QString::asprintf("No. %2d", NoAttractions);
  } else {
    recordLabel = QString::asprintf("No. %2d", NoAttractions + 1);
  }
  // A line attraction acts on one grid line; the field of the other holds
  // the picked point's line, which the record keeps but the generator does
  // not use: labelled so, not left blank.
  firstRowLabel = t == 3 ? "Cross-section no. (not used here)" : "Cross-section no.";
  secondRowLabel = t == 2 ? "Long. section no. (not used here)" : "Long. section no.";

  // The record goes to control.new as "W 7", whose reader takes the lines
  // 0 to the grid's count; the generator indexes the grid arrays with them.
  using K = FieldKind;
  SetFields({
      {.id = 1008,
       .kind = K::Integer,
       .member = &i,
       .range = SettingRange::AttractionLine(NoGridLinesI),
       .row = 0,
       .name = "Cross-section number"},
      {.id = 1009,
       .kind = K::Integer,
       .member = &j,
       .range = SettingRange::AttractionLine(NoGridLinesJ),
       .row = 1,
       .name = "Longitudinal line number"},
      {.id = 1013, .label = "No.", .kind = K::Static, .member = &recordLabel, .row = 2},
      {.id = 1011, .label = "Attraction coefficient 1 (proportional)", .kind = K::Real, .member = &coef1, .row = 3},
      {.id = 1012, .label = "Attraction coefficient 2 (square)", .kind = K::Real, .member = &coef2, .row = 4},
      {.id = 1014, .kind = K::Static, .member = &firstRowLabel, .row = 0, .column = 0},
      {.id = 1015, .kind = K::Static, .member = &secondRowLabel, .row = 1, .column = 0},
  });
}

}  // namespace telvo
