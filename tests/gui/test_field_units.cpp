// The unit of each field, from the one caption table: the caption prints its
// numbers in it, and the legend of every plot of the field prints its values
// in the same unit with the same word ("19.771000 mm" beside "Roughness,
// min=   19.77 mm"; the legend once printed the values held, 0.019771).
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "gui/draw/legends.h"
#include "gui/plots/contour_profile_plot.h"
#include "gui/plots/field_captions.h"
#include "gui/plots/map_plot.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "support/child.h"
#include "support/every_field.h"
#include "support/gui_child.h"
#include "support/printed_number.h"
#include "support/recorded_calls.h"

using namespace telvo;
using namespace telvo::test;

namespace {

std::string UnitsCaption(const std::vector<DrawCall>& calls) { return TextAtWindow(calls, {10, 20}); }

// The texts of the legend's rows: those drawn after "Legend".
std::vector<std::string> LegendRows(const std::vector<DrawCall>& calls) {
  std::vector<std::string> rows;
  bool in = false;
  for (const TextAt& t : TextsOf(calls)) {
    if (in) rows.push_back(t.text);
    in = in || t.text == "Legend";
  }
  return rows;
}

// Every letter the caption table holds.
std::vector<char> CaptionLetters() {
  std::vector<char> letters;
  for (int c = 1; c < 128; ++c)
    if (std::isalpha(c) && HasFieldCaption((char)c)) letters.push_back((char)c);
  return letters;
}

}  // namespace

// The unit a letter's legend takes is the one its caption prints: the word
// after each of its two numbers, and the factor from the field's values.
TEST(FieldUnits, EveryCaptionPrintsTheUnitOfTheTable) {
  const std::vector<char> letters = CaptionLetters();
  ASSERT_EQ(letters.size(), 38u);
  for (const char letter : letters) {
    SCOPED_TRACE(std::string(1, letter));
    const ValueUnit unit = FieldUnit(letter);
    const std::string caption = FieldCaption(letter, 0.25, 0.5, true);
    const std::optional<PrintedNumber> low = PrintedNumberAfter(caption, "min=");
    const std::optional<PrintedNumber> high = PrintedNumberAfter(caption, "max=");
    ASSERT_TRUE(low && high) << caption;
    EXPECT_EQ(low->word, unit.word) << caption;
    EXPECT_EQ(high->word, unit.word) << caption;
    EXPECT_NEAR(low->value, 0.25 * unit.factor, low->lastDigit) << caption;
    EXPECT_NEAR(high->value, 0.5 * unit.factor, high->lastDigit) << caption;
  }
  // The fields shown in another unit than the one held.
  for (const auto& [letter, factor, word] : {std::tuple{'r', 1000.0, "mm"}, std::tuple{'b', 1000.0, "mm"},
                                             std::tuple{'a', 1000.0, "mm"}, std::tuple{'f', 100.0, "%"}}) {
    EXPECT_EQ(FieldUnit(letter).factor, factor) << letter;
    EXPECT_EQ(FieldUnit(letter).word, word) << letter;
  }
}

// On the channel with every field kept and varying, each letter with a
// caption in the Map and, where it draws the letter, the ContourProfile
// along I and J: every legend row prints its value in the caption's unit,
// with the caption's word, and lies between the caption's min and max (the
// contour values lie inside the field shown).
TEST(FieldUnits, EveryLegendInItsCaptionsUnit) {
  ExpectCleanChild([] {
    CHILD_EXPECT(LoadChannelWithEveryField());
    struct Plot {
      const char* name;
      void (*draw)(Painter&);
      int direction;
    };
    const Plot plots[] = {{"Map", DrawMap, 0}, {"ContourProfile I", DrawContourProfile, 0},
                          {"ContourProfile J", DrawContourProfile, 1}};
    int legends = 0;
    for (const char letter : CaptionLetters()) {
      for (const Plot& plot : plots) {
        if (plot.draw == DrawContourProfile && !ContourProfileDrawsLetter(letter)) continue;
        SetViewStartValues();
        PlainMappings();
        ViewModes.legendMode = 1;
        ViewVariable = letter;
        ViewLevel = 3;
        ViewBedLayer = 1;
        ViewSedimentSize = 2;
        ViewWqComponent = 0;
        ViewStressComponent = 3;
        SieveFraction = 0.5;
        ViewSieveFraction = 0.5;
        ProfileCell = 2;
        ProfileDirection = plot.direction;
        const std::vector<DrawCall> calls = DrawnAt(plot.draw);
        const std::string what = std::string(plot.name) + " of " + letter, caption = UnitsCaption(calls);
        const std::optional<PrintedNumber> low = PrintedNumberAfter(caption, "min=");
        const std::optional<PrintedNumber> high = PrintedNumberAfter(caption, "max=");
        const std::vector<std::string> rows = LegendRows(calls);
        if (!low || !high || rows.size() != 7) {
          ChildFail(__FILE__, __LINE__, what + ": \"" + caption + "\", " + std::to_string(rows.size()) + " rows");
          continue;
        }
        ++legends;
        for (const std::string& row : rows) {
          const std::optional<PrintedNumber> v = PrintedNumberAt(row, 0);
          const bool inside =
              v && v->value >= low->value - low->lastDigit && v->value <= high->value + high->lastDigit;
          if (!v || v->word != high->word || !inside)
            ChildFail(__FILE__, __LINE__, what + ": legend row \"" + row + "\" beside \"" + caption + "\"");
        }
      }
    }
    CHILD_EXPECT(legends >= 38);
  });
}
