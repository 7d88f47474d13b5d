#include "model/output_names.h"

#include <cstring>

#include "model/input_names.h"

namespace telvo {

namespace {

// A fixed name (digits 0), or a series: the stem, at least `digits` decimal
// digits, the extension.
struct OutputName {
  const char* stem;
  int digits;
  const char* extension;
};

constexpr OutputName kOutputNames[] = {
    // The grid and its grid-point files (letter H, the desktop's grid
    // commands), the numbered grids and the dump of a diverged run.
    {"unstruc", 0, ""}, {"unstruc.", 1, ""}, {"unstruc.dbg", 0, ""},
    {"koordina.t", 0, ""}, {"koomin.bed", 0, ""}, {"koordina.si1", 0, ""}, {"koordina.si2", 0, ""},
    {"kookant", 0, ""}, {"cellvol", 0, ""},
    // The results and the restart files, numbered with "F 48" 13 and "P 9".
    {"result", 0, ""}, {"resultb", 0, ""}, {"result.csh", 0, ""}, {"result.", 3, ""},
    {"bedres.t", 0, ""}, {"bedres.", 3, ""}, {"compres", 0, ""}, {"compres.", 3, ""},
    {"con2res", 0, ""}, {"con2res.", 3, ""}, {"interres", 0, ""}, {"interres.", 3, ""},
    {"NagelPkt.dat", 0, ""}, {"nagel_", 5, ".dat"}, {"beddata.sim", 0, ""},
    // The logs and summaries made afresh.
    {"timeo", 0, ""}, {"bootime", 0, ""}, {"habitat", 0, ""}, {"boogie.spe", 0, ""},
    // The exports.
    {"ParaView.vtk", 0, ""}, {"ParaView2.vtk", 0, ""}, {"pav2_", 5, ".vtk"}, {"ParaView2D.vtk", 0, ""},
    {"ParaViewU3.vtk", 0, ""}, {"paru3_", 5, ".vtk"}, {"tecplot2.dat", 0, ""}, {"tec2_", 5, ".dat"},
    {"tecplofe.dat", 0, ""}, {"tecplfe.dat", 0, ""}, {"tec3_", 5, ".dat"},
    {"telvobed.stl", 0, ""}, {"telvosrf.stl", 0, ""}, {"telvowal.stl", 0, ""}, {"telvovol.stl", 0, ""},
    // Files the desktop's commands write.
    {"control.new", 0, ""}, {"geodata", 0, ""}, {"porosity", 0, ""}, {"bedrough.t", 0, ""},
    // Made only where the case has none: not swept (IsSweptOutputName).
    {"control", 0, ""},
};

bool Matches(const OutputName& o, const std::string& name) {
  const size_t stem = std::strlen(o.stem), ext = std::strlen(o.extension);
  if (o.digits == 0) return name == o.stem;
  if (name.size() < stem + (size_t)o.digits + ext || name.compare(0, stem, o.stem) != 0 ||
      name.compare(name.size() - ext, ext, o.extension) != 0)
    return false;
  for (size_t k = stem; k < name.size() - ext; ++k)
    if (name[k] < '0' || name[k] > '9') return false;
  return true;
}

}  // namespace

bool IsOutputName(const std::string& name) {
  for (const OutputName& o : kOutputNames)
    if (Matches(o, name)) return true;
  return false;
}

bool IsSweptOutputName(const std::string& name) { return name != "control" && IsOutputName(name); }

void CheckOutputName(const char* name) {
#ifdef TELVO_INDEX_CHECKS
  // The name in its folder (the tests write into folders of their own).
  const char* slash = std::strrchr(name, '/');
  if (IsOutputName(slash ? slash + 1 : name)) return;
  StopOnNameOutsideTable("output", name, "model/output_names.cpp");
#else
  (void)name;
#endif
}

}  // namespace telvo
