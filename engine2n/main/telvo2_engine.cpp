// telvo2-engine: the engine without a window.  Runs the start-up in the
// working folder, waits for the run letters of "F 2", prints the status text
// and exits 0; 1 when the initial run ended early, or when a computation of
// the letters failed (`ErrorFlag` 1), which also prints the last line of
// `boogie`.  A fatal stop inside the engine ends the process with the
// engine's own code.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/runstate.h"
#include "runctl/startup.h"

namespace {

// The last line of `boogie` that holds any text.
std::string LastLogLine() {
  FILE* f = std::fopen("boogie", "r");
  if (!f) return {};
  std::string line, last;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c != '\n') {
      line.push_back((char)c);
    } else {
      if (!line.empty()) last = line;
      line.clear();
    }
  }
  std::fclose(f);
  return line.empty() ? last : line;
}

}  // namespace

int main() {
  telvo::StartEngine();
  telvo::WaitForInitialRun();
  std::printf("%s\n", telvo::GetMessageText().c_str());
  const bool failed = telvo::ErrorFlag == 1;
  if (failed) std::printf("%s\n", LastLogLine().c_str());
  std::fflush(nullptr);
  std::_Exit(telvo::InitialRunEndedEarly || failed ? 1 : 0);
}
