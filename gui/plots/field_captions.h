// The captions of the fields, one table for every view: the Map prints a
// field's name at its level, the ContourProfile the same name without the
// level (and then its line), the Text view the same name over the contour
// values of the plot that drew it last.  Each caption's two numbers are
// printed alike: with the digits their spread needs, and a %g number with
// its trailing zeros ("5.00e+05" beside "4.43e+05", not "5e+05").
#pragma once

#include <string>

#include "gui/draw/legends.h"

namespace telvo {

// Whether a letter has a caption.
bool HasFieldCaption(char letter);

// The unit a letter's caption prints its numbers in, from the same table:
// the factor from the field's values (1000 for metres shown in millimetres,
// 100 for a fraction shown in per cent) and the word after each number
// ("mm", "%", "m/s"; "" where the caption prints none).  The legend of a
// plot of the letter prints its values in it.  No factor and no word for a
// letter without a caption.
ValueUnit FieldUnit(char letter);

// The caption of a letter over the least and the greatest value of its
// field (the factor of its unit applied, the digits of its spread), with
// the Map's level or, for a section, without it; empty for a letter without
// a caption.  Formatted in textBuffer.  The diffusivities (d, I) name after
// their numbers the factors that their momentum faces add in the settings in
// force (MomentumFaceFactorWords, discret/face_factors.h).
std::string FieldCaption(char letter, double low, double high, bool atLevel);

// The name a caption gives the field, the text before its numbers:
// "Horiz. velocity, level 5", "Bed sediment fraction, layer 2, size 1".
std::string FieldName(char letter, bool atLevel);

// What a plot shows where the cells it draws hold none of the field (a
// residual, where its equation is not solved): "<name>: none, the equation
// is not solved in these cells".
std::string NoneCaption(char letter, bool atLevel);

// The words of NoneCaption after the name and its colon.
inline constexpr const char* kNotSolvedHere = "the equation is not solved in these cells";

}  // namespace telvo
