// The variable letters: one row per menu command that chooses what the
// plots show.  A row sets `ViewVariable` to its letter; some rows also set a
// second selection (the water-quality component, the sieve fraction or the
// stress component), and some only act while a condition holds.  The
// document's variable commands are made from these rows.
#pragma once

#include <span>
#include <string>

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

// Why a row's condition does not hold now, in a line that names the item
// and says where it acts and which plots draw it, or which data set of
// `control` it needs; empty while it holds.
std::string WhyRefused(const VariableLetterRow& row);

// The name of a row's item in the status line: its caption, with its menu's
// name where the caption alone says little ("Water quality 3" or the
// constituent's name, "Bed sediment sieve D90", "Stresses Sxx", the
// residuals).
std::string VariableName(const VariableLetterRow& row);

// The name of the letter shown with its selections (the item that chose
// it); "Variable" followed by the letter for one that no item chooses.
std::string CurrentVariableName();

}  // namespace telvo
