/*
 * Provides the channel with a common set of sediment control lines, either as an engine run
 * through RunChannel or loaded only as far as the grid file.
 */
#include "sediment_run.h"

#include "files/unstruc.h"
#include "support/channel_case.h"
#include "support/engine_stage.h"
#include "support/flow_runs.h"

namespace telvo::test {

const char* const SedimentChannelLines =
    "F 37 1\nF 64 30\nF 255 2\nF 33 10 5\nS 1 0.0002 0.025\nN 0 1 1.0\n";

EngineRun RunSedimentChannel(const std::string& dir, const std::string& letters, const std::string& extra) {
  return RunChannel(dir, letters, std::string(SedimentChannelLines) + extra);
}

// Writes its input into the current directory, and `extra` follows the common lines in the control
// text.
void LoadSedimentChannel(const std::string& extra) {
  for (const char* f : {"unstruc", "koordina"}) WriteFile(f, ReadFile(ChannelCaseDir() + f));
  StartUpToAllocation(ChannelControl("U") + SedimentChannelLines + extra);
  CHILD_EXPECT(telvo::ReadUnstrucFile() == 0);
}

}  // namespace telvo::test
