/*
 * Ties the variable letters to command ids, captions and the conditions under which they can be
 * chosen, and answers questions from that one table. VariableName words a row, CurrentVariableName
 * looks up the row that fits the view's present choice, and WhyRefused joins the condition test
 * with the name to explain a letter that cannot be chosen now. The answers are worked out at each
 * call from the view type, the run flags and the arrays, so they can change between calls.
 */
#include "gui/commands/variable_letters.h"

#include <cstring>

#include "gui/plots/shown_variable.h"
#include "gui/view/view_state.h"
#include "model/model.h"

namespace telvo {

namespace {

using C = LetterCondition;
using A = LetterAlso;

constexpr VariableLetterRow Plain(char letter, int id, const char* caption, C condition = C::None) {
  return {letter, id, caption, condition, A::None, 0};
}
// The component counts from 0, as the index into WqNames, while the caption counts from 1: the row
// captioned "4" carries component 3.
constexpr VariableLetterRow Wq(int id, const char* caption, int component) {
  return {'q', id, caption, C::None, A::WqComponent, (double)component};
}
constexpr VariableLetterRow Sieve(int id, const char* caption, double fraction) {
  return {'a', id, caption, C::None, A::SieveFraction, fraction};
}
constexpr VariableLetterRow Stress(int id, const char* caption, int component) {
  return {'T', id, caption, C::Stresses, A::StressComponent, (double)component};
}

// Letters are case-sensitive: 'p' is the pressure, 'P' the vegetation. Only 'q', 'a' and 'T' have
// several rows, told apart by their value; the first row of each is the name CurrentVariableName
// falls back on, so their order matters.
constexpr VariableLetterRow kLetters[] = {
    Plain('u', 32804, "Horizontal velocity"),
    Plain('w', 32805, "Vertical velocity"),
    Plain('p', 32806, "Pressure"),
    Plain('d', 32807, "Horizontal diffusion"),
    Plain('k', 32808, "Kinetic energy"),
    Plain('e', 32809, "Epsilon"),
    Plain('g', 32810, "Grid"),
    Plain('n', 32811, "Cell numbers"),
    Plain('m', 32812, "Bed shear stress"),
    Plain('r', 32813, "Roughness"),
    Plain('y', 32814, "Depth"),
    Plain('v', 32815, "Water level"),
    Plain('z', 32816, "Bed level"),
    Plain('V', 32803, "Velocity vectors"),
    Plain('U', 32935, "Surface+Bed Vectors", C::Map),
    Plain('i', 32945, "Vertical number of cells", C::MapOrText),
    Plain('h', 32946, "Roughness/Depth", C::MapOrText),
    Plain('F', 32952, "Froude number", C::Map),
    Plain('D', 32953, "Depth-averaged velocity", C::Map),
    Plain('P', 32954, "Vegetation", C::MapWithVegetation),
    Plain('A', 32977, "Reynolds number"),
    Plain('I', 32979, "Vertical diffusion"),
    Wq(32857, "1", 0), Wq(32858, "2", 1), Wq(32859, "3", 2), Wq(32860, "4", 3), Wq(32861, "5", 4),
    Wq(32862, "6", 5), Wq(32863, "7", 6), Wq(32864, "8", 7), Wq(32865, "9", 8), Wq(32866, "10", 9),
    Plain('H', 32960, "Horiz. velocity", C::Residuals),
    Plain('W', 32963, "Vert. velocity", C::Residuals),
    Plain('R', 32965, "Pressure", C::Residuals),
    Plain('K', 32967, "Turb. kin. en.", C::Residuals),
    Plain('E', 32968, "Epsilon", C::Residuals),
    Plain('c', 32817, "Sediment concentration"),
    Plain('s', 32818, "Bed changes"),
    Plain('b', 32819, "Bedform height"),
    Plain('t', 32820, "Sediment thickness"),
    Plain('f', 32822, "Bed sediment fraction"),
    Sieve(32867, "D90", 0.9), Sieve(32868, "D85", 0.85), Sieve(32869, "D75", 0.75), Sieve(32870, "D65", 0.65),
    Sieve(32871, "D50", 0.5), Sieve(32872, "D25", 0.25), Sieve(32873, "D15", 0.15), Sieve(33062, "D10", 0.1),
    Plain('l', 32936, "Bed thickness", C::Map),
    Plain('L', 32950, "Bed layer thickness", C::MapOrText),
    Plain('B', 33028, "Bed slope"),
    Plain('C', 33029, "Secondary current angle"),
    Plain('O', 33030, "Pot. sediment conc."),
    Plain('N', 33043, "Bed solid fraction", C::BedSolidFraction),
    Stress(33036, "Sxx", 0), Stress(33039, "Syy", 1), Stress(33040, "Szz", 2),
    Stress(33037, "Txy", 3), Stress(33038, "Txz", 4), Stress(33041, "Tyx", 5),
    Plain('G', 33015, "Debug information", C::DebugCells),
};

}  // namespace

std::span<const VariableLetterRow> VariableLetterTable() { return kLetters; }

std::string VariableName(const VariableLetterRow& row) {
  switch (row.also) {
    case A::WqComponent: {
      const int c = (int)row.value;
      // strnlen stops at WqNameSize, so a name that fills its whole field needs no terminating
      // zero. An empty or all-blank name gives way to the caption: component 3 becomes "Water
      // quality 4".
      const std::string name(WqNames[c], strnlen(WqNames[c], WqNameSize));
      return name.find_first_not_of(' ') != std::string::npos ? name : "Water quality " + std::string(row.caption);
    }
    case A::SieveFraction: return "Bed sediment sieve " + std::string(row.caption);
    case A::StressComponent: return "Stresses " + std::string(row.caption);
    case A::None: break;
  }
  // The prefix keeps captions used twice apart: 'p' is "Pressure", 'R' is "Residual Pressure".
  if (row.condition == C::Residuals) return "Residual " + std::string(row.caption);
  return row.caption;
}

std::string CurrentVariableName() {
  const VariableLetterRow* first = nullptr;
  for (const VariableLetterRow& row : kLetters) {
    if (row.letter != ViewVariable) continue;
    if (!first) first = &row;
    // The fraction is compared exactly: for 'a', 0.5 finds D50, while 0.6 fits no row and ends
    // below as D90, the first 'a' row. A letter without extra value is taken at once.
    const bool chosen = row.also == A::None || (row.also == A::WqComponent && (int)row.value == ViewWqComponent) ||
                        (row.also == A::SieveFraction && row.value == SieveFraction) ||
                        (row.also == A::StressComponent && (int)row.value == ViewStressComponent);
    if (chosen) return VariableName(row);
  }
  if (first) return VariableName(*first);
  return std::string("Variable ") + ViewVariable;
}

namespace {

// Where a letter that is chosen in the Map (and the Text view) only is
// drawn: in the Map alone, or in the ContourProfile too once chosen.
std::string ChosenIn(const VariableLetterRow& row, const char* views) {
  // When the Map is the only plot that draws the letter, the text says so; otherwise it names the
  // plots that draw it once it has been chosen in the views given.
  const unsigned plots = PlotsThatDraw(row.letter);
  const std::string shown = plots == MapDraws ? std::string(row.condition == C::MapOrText ? "shown in " : "drawn in ") +
                                                    views + " only"
                                              : std::string("chosen in ") + views + " only; " + PlotNames(plots) +
                                                    " draw it";
  return VariableName(row) + ": " + shown + "; View > Map (Ctrl+M) shows it";
}

}  // namespace

// An empty text does not prove that the letter can be chosen: a refused DebugCells row gives one
// too. Callers that need the yes or no must ask LetterConditionHolds.
std::string WhyRefused(const VariableLetterRow& row) {
  if (LetterConditionHolds(row.condition)) return {};
  const std::string name = VariableName(row);
  switch (row.condition) {
    case C::None:
    case C::DebugCells:
      return {};
    case C::Map:
      return ChosenIn(row, "the Map");
    case C::MapOrText:
      return ChosenIn(row, "the Map and the Text view");
    case C::MapWithVegetation:
      // Tested before the view, since changing to the Map would not help a case without
      // vegetation.
      if (VegetationMode <= 0) return name + ": this case has no vegetation (F 115 in control)";
      return ChosenIn(row, "the Map");
    case C::Residuals:
      return name + ": the residuals are kept with F 153 1 in control";
    case C::BedSolidFraction:
      return name + ": this case keeps no bed solid fraction (a sediment run with F 37 3 or F 255 2 keeps it)";
    case C::Stresses:
      return name + ": the stresses are computed with F 248 1 in control";
  }
  return {};
}

bool LetterConditionHolds(LetterCondition condition) {
  switch (condition) {
    case C::None:
      return true;
    case C::Map:
      return ViewType == ViewMap;
    case C::MapOrText:
      return ViewType == ViewMap || ViewType == ViewText;
    case C::MapWithVegetation:
      return ViewType == ViewMap && VegetationMode > 0;
    case C::Residuals:
      return KeepResiduals == 1;
    case C::BedSolidFraction:
      return !BSolidFraction.empty();
    case C::Stresses:
      // The flag alone is not enough: the stress array must hold something as well.
      return StressFlag != 0 && !CStress.empty();
    case C::DebugCells:
      return !Ctrekant.empty();
  }
  // A condition without a case above counts as not met, and WhyRefused would give no reason for
  // it, so a new one needs a case in both switches.
  return false;
}

}  // namespace telvo
