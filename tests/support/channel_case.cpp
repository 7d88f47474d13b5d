#include "support/channel_case.h"

#include "files/unstruc.h"
#include "support/child.h"
#include "support/engine_stage.h"

namespace telvo::test {

std::string ChannelCaseDir() { return std::string(TELVO2_SOURCE_DIR) + "/examples/channel/"; }

std::string ChannelControl(const std::string& letters) {
  std::string control = ReadFile(ChannelCaseDir() + "control");
  const std::string bundled = "F 2 UYHWM\n";
  const size_t at = control.find(bundled);
  if (at != std::string::npos) control.replace(at, bundled.size(), "F 2 " + letters + "\n");
  return control;
}

bool LoadChannel(const std::string& extraControl) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(f, ReadFile(ChannelCaseDir() + f));
  StartUpToAllocation(ReadFile(ChannelCaseDir() + "control") + extraControl);
  return telvo::ReadUnstrucFile() == 0;
}

}  // namespace telvo::test
