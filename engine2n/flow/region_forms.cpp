// The "G 50" table: each step's region forks unless its value sends it back
// to the serial form.
#include "flow/parallel_regions.h"
#include "flow/region_chunks.h"
#include "model/model.h"

namespace telvo {

RegionForms ChooseRegionForms() {
  RegionForms f;
  if (NoThreads < 1) return f;
  auto value = [](int n) { return ParallelRegionSwitch[n - 1]; };
  f.momentumCoefficients = value(2) != 1;
  f.coefficientRefresh = value(2) != 1;
  // The wetting and drying blocks take their own pressure forms, which the
  // source region does not cut into chunks.
  f.momentumAssembly = value(3) == 0 && CellActivityMode == 0;
  f.pressureFluxes = value(4) != 1;
  f.pressureAssembly = value(8) != 1;
  f.correction = value(5) != 1;
  f.kCoefficients = value(6) != 1;
  f.kPowerLaw = f.kCoefficients && value(1) == 0;
  f.epsCoefficients = value(7) != 1;
  f.turbulenceAssembly = value(10) == 0;
  return f;
}

void PrepareParallelRegions() { SizeChunkSlots(); }

}  // namespace telvo
