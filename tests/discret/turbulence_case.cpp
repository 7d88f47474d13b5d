/*
 * Puts the engine's global state into a known condition for turbulence tests and compares the
 * resulting fields. A loader has to run first, because the uniform flow is written to cells
 * 1..NoCells. The settings reset works on the same globals, so a test changes individual settings
 * after it.
 */
#include "discret/turbulence_case.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "grid/interpolate_variables.h"
#include "grid/metric.h"
#include "grid/unstructure.h"
#include "model/model.h"
#include "support/channel_case.h"
#include "support/child.h"
#include "support/engine_stage.h"
#include "support/grid_fixture.h"

namespace telvo::test::turb {

void LoadChannel(const std::string& extraControl) {
  if (!test::LoadChannel(extraControl) || NoCells != 2500) ChildFail(__FILE__, __LINE__, "the channel did not load");
  if (!Ccolumn.empty()) InterpolateVariables();
  CellFirst = 1;
  CellLast = NoCells;
}

void LoadBox(const std::string& extraControl) {
  StartUpToAllocation("G 1 6 6 11 1\nG 3 0.0 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1.0\nF 1 Q\n" + extraControl);
  FixtureBlock b;
  b.iFirst = 2;
  b.iLast = 4;
  b.jFirst = 2;
  b.jLast = 4;
  FillFixtureBlock(b, [](int i, int j) { return FixturePoint{(double)i, (double)j, 0.0, 1.0}; });
  if (Unstructure() != 1 || NoCells != 90) ChildFail(__FILE__, __LINE__, "the box was not built");
  metric();
  CellFirst = 1;
  CellLast = NoCells;
}

// GridZ[..][..][0] holds the column's bed cell number, and columns start at index 2: BoxCell(1, 1,
// 3) is GridZ[2][2][0] + 2.
int BoxCell(int i, int j, int k) { return (int)GridZ[i + 1][j + 1][0] + k - 1; }

void ResetTurbulenceSettings() {
  TurbulenceModel = 0;
  Equation = 1;
  MinGamma = 0.001;
  ArtEddyVisc = 0.0;
  MaxGamma = 1000.0;
  CornerMode = 0;
  AddEddyVisc = 0.0;
  VertViscFactor = ViscFactor = 1.0;
  FreezeEddyVisc = 0;
  WindSpeed = WindDirection = WindF52c = 0.0;
  WindDragMode = 0;
  TurbDensFlag = 0;
  DensityFlag = 0.0;
  DensDampExponent = 0.0;
  BedViscMode = 0;
  BedViscCoef = 0.0;
  CellActivityMode = 0;
  CellActivityValue = 0.0;
  Blocks[1].WetDryBlock = Blocks[2].WetDryBlock = 0;
  F272Mode = 0;
}

void SetUniformFlow(double k, double eps, double u) {
  for (int c = 1; c <= NoCells; ++c) {
    Ckinen[c] = k;
    Cepsilon[c] = eps;
    Cvelx[c] = u;
    Cvely[c] = 0.0;
    Cvelz[c] = 0.0;
  }
}

void ChildExpectAll(const char* what, const Array1<double>& a, int first, int last, double want, double rel) {
  for (int c = first; c <= last; ++c) {
    // A NaN fails this comparison and is reported; a `want` of 0 demands an exact match.
    if (std::fabs(a[c] - want) <= rel * std::fabs(want)) continue;
    std::ostringstream s;
    s.precision(17);
    s << what << "[" << c << "] = " << a[c] << ", expected " << want;
    ChildFail(__FILE__, __LINE__, s.str());
    return;
  }
}

// Comparing bytes tells 0.0 from -0.0 and accepts identical NaNs; `first` must be at least 1, as 0
// means no difference.
int FirstBitDifference(const Array1<double>& a, const double* b, int first, int last) {
  for (int c = first; c <= last; ++c)
    if (std::memcmp(&a[c], &b[c], sizeof(double)) != 0) return c;
  return 0;
}

}  // namespace telvo::test::turb
