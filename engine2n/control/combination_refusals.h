// The combinations of data sets that `control` may not hold together,
// refused after the first pass at the stages of kread where they stood.
#pragma once

namespace telvo {

// Sediment sizes with neither N data sets nor a `fracres` file (a `fracres`
// there stands for the N data sets), and F 206 above 0 with the option E of
// F 7: before the structured arrays are allocated.
void RefuseCombinationsBeforeArrays();
// F 37 without an F 64 above 0, and F 255 with F 144, F 205 or F 266.
void RefuseCombinationsAfterArrays();
// The fractions of the N data sets that do not add up to 1.
void RefuseFractionSum();

}  // namespace telvo
