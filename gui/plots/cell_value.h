// The value of a view-variable letter at one cell, the number that the Map
// and the contour profile average onto their own points.  Most letters read
// one per-cell field, some the cell's bed column, and a few (A, B, C, D, F,
// x, and J, h, i from the cell up) summarise the water column that holds the
// cell; nothing is cached, so a column letter costs m^2 steps per column of
// m cells.  A letter without a rule, or a field this run has not allocated,
// or a selector beyond its array, gives 0.
#pragma once

#include <cmath>
#include <limits>
#include <string>

namespace telvo {

// The letter and the selectors it may use.
struct ViewSelectors {
  char letter = 0;         // ViewVariable
  int sedimentSize = 0;    // ViewSedimentSize: c, f, O
  int bedLayer = 0;        // ViewBedLayer: L, N, a, f
  int wqComponent = 0;     // ViewWqComponent: q
  int stressComponent = 0; // ViewStressComponent: T
  double sieveFraction = 0;  // ViewSieveFraction: a
};

// The view's current letter and selectors.
ViewSelectors ViewSelectorsNow();

// The name of the water-quality constituent the letter q shows
// (ViewWqComponent); empty for a component outside the ten names.
std::string ViewConstituentName();

// A cell that holds no value of the field: a residual field keeps 0 where
// its equation is not solved (the cells whose value is held, as the wall
// laws hold k and epsilon next to the bed and the walls, and every cell
// before a computation).  The plots leave such cells out.
inline constexpr double kNoCellValue = std::numeric_limits<double>::quiet_NaN();
inline bool HasCellValue(double v) { return !std::isnan(v); }

// The value of s.letter at cell c (0 when c is not a cell of the list;
// kNoCellValue where the cell holds none of the field).  Horizontal and
// Vertical diffusion (d, I) are the momentum equations' diffusivities from
// the fields as they stand, the engine's own per-cell routine
// (MomentumDiffusivitiesAt), computed or read alike.
double ViewCellValue(int c, const ViewSelectors& s);

// Degrees per radian as the stored constant has it (not 180/pi).
constexpr double kDegreesPerRadian = 57.29746936176985;

}  // namespace telvo
