#include "support/channel_case.h"

#include <cstdio>
#include <sstream>

#include "files/unstruc.h"
#include "support/child.h"
#include "support/engine_stage.h"

namespace telvo::test {

std::string ChannelCaseDir() { return std::string(TELVO2_SOURCE_DIR) + "/examples/channel/"; }

std::string ChannelControl(const std::string& letters) {
  std::string control = ReadFile(ChannelCaseDir() + "control");
  // The whole "F 2" line, whatever the example computes.
  const size_t at = control.find("\nF 2 ");
  if (at != std::string::npos) {
    const size_t end = control.find('\n', at + 1);
    control.replace(at + 1, end == std::string::npos ? std::string::npos : end - at - 1, "F 2 " + letters);
  }
  return control;
}

std::string ChannelPointsWithBed(const std::function<double(int, int, double, double, double)>& bed) {
  std::istringstream in(ReadFile(ChannelCaseDir() + "koordina"));
  std::string out, line;
  while (std::getline(in, line)) {
    int i, j;
    double x, y, z, s;
    if (std::sscanf(line.c_str(), "%d %d %lf %lf %lf %lf", &i, &j, &x, &y, &z, &s) != 6) continue;
    char b[160];
    std::snprintf(b, sizeof b, "%d %d %f %f %f %f\n", i, j, x, y, bed(i, j, x, y, z), s);
    out += b;
  }
  return out;
}

void CopyChannel(const std::string& dir, const std::string& letters, const std::string& extra) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(dir + "/" + f, ReadFile(ChannelCaseDir() + f));
  WriteFile(dir + "/control", ChannelControl(letters) + extra);
}

bool LoadChannel(const std::string& extraControl) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(f, ReadFile(ChannelCaseDir() + f));
  StartUpToAllocation(ReadFile(ChannelCaseDir() + "control") + extraControl);
  return telvo::ReadUnstrucFile() == 0;
}

}  // namespace telvo::test
