// The variable letters: one row per menu command that chooses what the
// plots show.  A row sets `ViewVariable` to its letter; some rows also set a
// second selection (the water-quality component, the sieve fraction or the
// stress component), and some only act while a condition holds.  The
// document's variable commands are made from these rows.
#pragma once

#include <span>

namespace telvo {

// When a letter's command acts; tested when the command runs.
enum class LetterCondition {
  None,
  Map,                // ViewType 1
  MapOrText,          // ViewType 1 or 3
  MapWithVegetation,  // ViewType 1 and VegetationMode above 0
  Residuals,          // KeepResiduals 1
  BedSolidFraction,   // BSolidFraction allocated
  Stresses,           // StressFlag not 0 and CStress allocated
  DebugCells,         // Ctrekant allocated; the command redraws either way
};

// The second selection that a row sets besides the letter.
enum class LetterAlso { None, WqComponent, SieveFraction, StressComponent };

struct VariableLetterRow {
  char letter;
  int id;
  const char* caption;  // the menu item's caption, without its key label
  LetterCondition condition;
  LetterAlso also;
  double value;  // of the second selection
};

std::span<const VariableLetterRow> VariableLetterTable();

// Whether a row's condition holds now.
bool LetterConditionHolds(LetterCondition condition);

}  // namespace telvo
