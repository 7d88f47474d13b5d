// Test support: what a real VTK reader finds in a file the engine wrote.
// tests/files/vtk_probe.py runs the named reader class (vtkTecplotReader,
// vtkUnstructuredGridReader, ...) under the python3 that CMake found
// importing vtk; without one every check fails, none is skipped.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace telvo::test {

struct VtkDataset {
  std::string type;  // vtkStructuredGrid, vtkUnstructuredGrid, ...
  long points = 0, cells = 0;
  std::map<int, long> cellTypes;  // VTK cell type -> count
  double bounds[6] = {};
};

struct VtkArray {
  int dataset = 0;
  std::string name;
  int components = 0;
  double min = 0, max = 0;  // of the magnitude for more than one component
};

struct VtkReport {
  bool ok = false;
  std::string output;  // the probe's whole output, or why there is none
  std::vector<VtkDataset> datasets;
  std::vector<VtkArray> arrays;
  // The point array of that name (of any dataset); null when there is none.
  const VtkArray* array(const std::string& name) const;
};

VtkReport ReadWithVtk(const std::string& readerClass, const std::string& path);

}  // namespace telvo::test
