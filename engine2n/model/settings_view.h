// Settings of the views, plots and output files (P data sets), the title and
// the contour values.
#pragma once

namespace telvo {

inline double P2Values[5] = {};  // P 2, kept for control.new
inline int ProfileCell = 0;      // P 3
inline int ProfileDirection = 0;
inline int ViewLevel = 0;
inline int ViewSedimentSize = 0;
inline char ViewVariable = 0;    // P 4
inline int P5Value = 0;          // P 5, kept
inline double P6Values[2] = {};  // P 6, kept
inline int P6Flag = 0;
inline char P7Letter = 0;        // P 7, kept
inline int LevelFromTop = 0;     // P 8
inline int NumberedConcFiles = 0;  // P 9
inline int NumberedResults = 0;    // P 10
inline int WqAmountReport = 0;     // P 11

// P 12 and P 13, kept: a number, a count and a list in places 1..count.
struct PList {
  int a;
  int n;
  int v[51];
};
inline PList P12List = {};
inline PList P13List = {};
inline double P14Value = 0;     // P 14, kept
inline int DebugDumpIter = 0;   // P 15
inline int PlotIfirst = 0, PlotIlast = 0, PlotJfirst = 0, PlotJlast = 0;  // P 16

// T: place 0 is a blank ahead of the title, the reader writes places 1..69.
constexpr int TitleTextSize = 71;
inline char TitleText[TitleTextSize] = {};

// L: user contour values of the map view (0 = automatic).
inline int NoContours = 0;
inline double ContourValues[20] = {};

// Selections of the view that the exporters read too (the result writer
// changes ViewBedLayer and ViewSedimentSize).  VectorScale and ViewBedLayer
// take their start values with the P defaults.
inline double VectorScale = 1.0;      // length factor of the velocity vectors
inline int ViewBedLayer = 1;          // bed layer shown, 0 = the lowest
inline int ViewWqComponent = 0;       // water-quality constituent shown, 0..9
inline int ViewStressComponent = 0;   // 0 Sxx, 1 Syy, 2 Szz, 3 Txy, 4 Txz, 5 Tyx
inline double ViewSieveFraction = 0;  // the view's copy of SieveFraction

}  // namespace telvo
