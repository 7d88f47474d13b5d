// What the views show of the variable letter.
//
// The contour values in use (ContourValues, or the squares' own after a
// Squares Map: gui/draw/contour_classes.h) belong to the field that the last
// Map or ContourProfile drawing set them up for.  The Text view, which
// computes no field, shows them only under that field's name.
//
// A view that cannot show a letter (a Profile of the water level, a bed
// letter in a case without bed columns, a constituent the case does not
// have) leaves its picture without it; the variable and view commands then
// say why in the status line, rather than leave the user with an empty
// picture and no word.
#pragma once

#include <string>

namespace telvo {

// The contour values were just set up by a drawing of view type `viewType`
// for the current letter and its selections (and, in the Map, the level it
// reads the letter at and the contour mode); `line` names a ContourProfile's
// line ("along I at j = 2").
void NoteContourValuesOf(int viewType, const std::string& line = {});

// A drawing of view type `viewType` found no value of the current letter in
// the cells it shows (a residual where its equation is not solved), and set
// up no contour values.
void NoteNoValuesOf(int viewType, const std::string& line = {});

// Where the contour values in use come from, for the current letter and its
// selections: not from a drawing of this field (NotCurrent); the user's own
// ("L" data set, "Contour line values"), which every contour plot uses; a
// drawing of the field by `viewType` (the Map at the level it reads the
// letter at and in its contour mode, or the ContourProfile along `line`); or
// that drawing found none of the field in its cells.
struct ContourSource {
  enum Kind { NotCurrent, Yours, Plot, NoValues } kind = NotCurrent;
  int viewType = 0;
  std::string line;
};
ContourSource CurrentContourSource();

// The plot of a source in words: "the Map", "the ContourProfile along I at
// j = 2".
std::string SourceName(const ContourSource& source);

// Whether the contour values in use are the current letter's: the user's
// own or a drawing's of this field.
bool ContourValuesAreCurrent();

// Whether this case keeps the field the current letter reads: the bed
// columns for the bed letters, the constituent for q, the porosity for P,
// the residuals for H, W, R, K and E, the stresses for T, the debug values
// for G.  The plots draw no values of a field that is not kept (they would
// be zeros).
bool FieldKept(char letter);

// The plots that draw a letter (its values, its arrows or its cells), as
// bits of the view types: the Map draws every letter, the Profile and the
// ContourProfile those their own rules take.  Whether the case keeps the
// field is FieldKept's question.
constexpr unsigned MapDraws = 1, ProfileDraws = 2, ContourProfileDraws = 4;
unsigned PlotsThatDraw(char letter);

// The plots named in a line: "the Map", "the Map and the ContourProfile".
std::string PlotNames(unsigned plots);

// Why view type `viewType` cannot show the current letter, in a line that
// begins with `name` (its Variable menu item) and names the plots that do
// draw it; empty when the view shows it.
std::string WhyNotShown(int viewType, const std::string& name);

}  // namespace telvo
