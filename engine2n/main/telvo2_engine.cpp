// telvo2-engine: the engine without a window.  Runs the start-up in the
// working folder, waits for the run letters of "F 2", prints the status text
// and exits 0; 1 when the initial run ended early, or when a computation of
// the letters failed (`ErrorFlag` 1), which also prints the last line of
// `boogie`.  A fatal stop inside the engine ends the process with the
// engine's own code.
#include <cstdio>
#include <cstdlib>

#include "model/boogie.h"
#include "model/runstate.h"
#include "model/threads.h"
#include "runctl/startup.h"

int main(int, char** argv) {
  telvo::SettleThreadWaits(argv);
  telvo::StartEngine();
  telvo::WaitForInitialRun();
  std::printf("%s\n", telvo::GetMessageText().c_str());
  const bool failed = telvo::ErrorFlag == 1;
  if (failed) std::printf("%s\n", telvo::LastLogLine().c_str());
  std::fflush(nullptr);
  std::_Exit(telvo::InitialRunEndedEarly || failed ? 1 : 0);
}
