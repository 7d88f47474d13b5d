// Fuzz target of `geodata`: the level range that kread takes from it, run
// letter V's interpolation of the bed levels of the small grid, the porosity
// maker (its two-pass read of the points and the columns over them) and the
// desktop's read of its list.
#include "control/kread.h"
#include "files/geodata.h"
#include "files/geodata_list.h"
#include "files/porosity_file.h"
#include "grid/bed_levels.h"
#include "harness.h"
#include "model/model.h"

namespace {
void ReadGeodata() {
  telvo::KreadGeodataRange();
  telvo::InterpolateBedLevels();
  telvo::Array1<double> x, y, z;
  telvo::ReadGeodataPoints(x, y, z);
  telvo::MakePorosityFile();
  int bytesAsked = 0;
  double levelRange[2];
  telvo::ReadGeodataList(5000, bytesAsked, levelRange);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = (telvo::fuzz::StartSmallGrid("F 47 5.0\n"), true);
  (void)ready;
  telvo::fuzz::WriteInput("geodata", data, size);
  telvo::fuzz::CallReader(ReadGeodata);
  return 0;
}
