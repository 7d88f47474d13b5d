// telvo2-engine: the engine without a window.  Runs the start-up in the
// working folder, waits for the run letters of "F 2", prints the status text
// and exits 0, or 1 when the initial run ended early.  A fatal stop inside the
// engine ends the process with the engine's own code.
#include <cstdio>
#include <cstdlib>

#include "model/runstate.h"
#include "runctl/startup.h"

int main() {
  telvo::StartEngine();
  telvo::WaitForInitialRun();
  std::printf("%s\n", telvo::GetMessageText().c_str());
  std::fflush(nullptr);
  std::_Exit(telvo::InitialRunEndedEarly ? 1 : 0);
}
