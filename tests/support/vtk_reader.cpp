/*
 * Runs the Python probe through the shell and turns its tab-separated lines into a VtkReport. A
 * dataset line opens a new entry, and the celltypes and bounds lines after it fill the latest
 * entry, so their order matters; array lines carry their own dataset index. Lines of another shape
 * are skipped, while a number that cannot be parsed throws.
 */
#include "support/vtk_reader.h"

#include <cstdio>
#include <sstream>

#include "support/shell_run.h"

namespace telvo::test {

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::string item;
  // A trailing empty field is not returned, and an empty line gives no fields at all, so the
  // caller must test for that before it looks at f[0].
  std::istringstream in(line);
  while (std::getline(in, item, '\t')) f.push_back(item);
  return f;
}

// Single quotes around a path for the shell; a quote inside it is closed,
// escaped and reopened.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace

const VtkArray* VtkReport::array(const std::string& name) const {
  for (const VtkArray& a : arrays)
    if (a.name == name) return &a;
  return nullptr;
}

VtkReport ReadWithVtk(const std::string& readerClass, const std::string& path) {
  VtkReport r;
  const std::string python = TELVO_VTK_PYTHON;
  if (python.empty()) {
    r.output = "CMake found no python3 that imports vtk (Debian: python3-vtk9)";
    return r;
  }
  const std::string cmd = Quoted(python) + " " + Quoted(TELVO_VTK_PROBE) + " " + Quoted(readerClass) + " " +
                          Quoted(path) + " 2>/dev/null";
  const EngineRun run = RunShellCommand(cmd);
  if (run.status == -1 && run.out.empty()) {
    r.output = "cannot start " + cmd;
    return r;
  }
  r.output = run.out;
  const int status = run.status;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    const std::vector<std::string> f = Fields(line);
    if (f.empty()) continue;
    if (f[0] == "dataset" && f.size() == 5) {
      VtkDataset d;
      d.type = f[2];
      d.points = std::stol(f[3]);
      d.cells = std::stol(f[4]);
      r.datasets.push_back(d);
    } else if (f[0] == "celltypes" && f.size() == 3 && !r.datasets.empty()) {
      std::istringstream types(f[2]);
      for (std::string t; types >> t;) {
        // Each item is type:count, so "12:400" gives cellTypes[12] = 400.
        const size_t colon = t.find(':');
        r.datasets.back().cellTypes[std::stoi(t.substr(0, colon))] = std::stol(t.substr(colon + 1));
      }
    } else if (f[0] == "bounds" && f.size() == 8 && !r.datasets.empty()) {
      for (int k = 0; k < 6; ++k) r.datasets.back().bounds[k] = std::stod(f[2 + k]);
    } else if (f[0] == "array" && f.size() == 6) {
      r.arrays.push_back({std::stoi(f[1]), f[2], std::stoi(f[3]), std::stod(f[4]), std::stod(f[5])});
    }
  }
  // A probe that fails after printing keeps its parsed entries with ok false; a zero exit without
  // a dataset line is not ok either.
  r.ok = status == 0 && !r.datasets.empty();
  return r;
}

}  // namespace telvo::test
