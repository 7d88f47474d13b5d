/*
 * Sets up the sloping B10 case in the engine and makes the text of its grid files.
 */
#include "support/b10_cases.h"

#include <cstdio>
#include <sstream>

#include "files/unstruc.h"
#include "model/model.h"
#include "support/child.h"
#include "support/grid_fixture.h"

namespace telvo::test {

double SBed(int i) { return i <= 8 ? 0.0 : i == 9 ? 7.0 : 9.0; }

void FillS() {
  FillFixtureBlock(FixtureBlock{}, [](int i, int j) { return FixturePoint{(double)i, (double)j, SBed(i), 10.0}; });
}

std::string EmptyB10File() {
  TempDir d;
  // The engine's state changes in the child alone; the file in the directory brings the result
  // back.
  ExpectCleanChild(d.path, [] {
    StartGridCase();
    FillB10();
    telvo::NoBlocksGrid = telvo::NoBlocks;
    telvo::WriteUnstrucFile();
  });
  return ReadFile(d.file("unstruc"));
}

std::string B10Koordina(const std::function<double(int i, int j)>& bed, double surface) {
  std::ostringstream s;
  // One line per point, j running fastest: with SBed and surface 10, point (9, 1) ends in 7.000000
  // 10.000000.
  for (int i = 1; i <= 11; ++i)
    for (int j = 1; j <= 11; ++j) {
      char line[128];
      std::snprintf(line, sizeof line, "%d %d %f %f %f %f\n", i, j, (double)i, (double)j, bed(i, j), surface);
      s << line;
    }
  return s.str();
}

}  // namespace telvo::test
