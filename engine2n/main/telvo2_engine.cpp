// telvo2-engine: the engine without a window.  Runs the start-up in the
// working folder, waits for the run letters of "F 2", prints the status text
// and exits 0; 1 when the initial run ended early (a refusal without a
// status text prints the last line of `boogie` instead), or when a
// computation of the letters failed (`ErrorFlag` 1), which also prints the
// last line of `boogie`.  A fatal stop inside the engine ends the process
// with the engine's own code and prints its reason first.
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "model/boogie.h"
#include "model/runstate.h"
#include "model/threads.h"
#include "runctl/startup.h"

namespace {

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The reason of a fatal stop on the terminal, so that no stop ends in
// silence: the text the stop wrote to `boogie`.  For a file that cannot be
// opened or written (-3), where `boogie` may be the file that failed, the
// status text, which names the file, when there is no such text or `boogie`
// could not take it.  Several threads may stop at once; the first one tells.
void PrintStop(int code) {
  static std::mutex lock;
  static bool told = false;
  std::lock_guard<std::mutex> g(lock);
  if (told) return;
  told = true;
  const std::string stop = Trimmed(telvo::LastStopText());
  const std::string status = Trimmed(telvo::GetMessageText());
  const bool logLost = status.find("'boogie'") != std::string::npos;
  if (code == -3 && !status.empty() && (stop.empty() || logLost)) std::printf("%s\n", telvo::GetMessageText().c_str());
  if (!stop.empty()) std::printf("%s\n", stop.c_str());
  std::fflush(stdout);
}

}  // namespace

int main() {
  telvo::SettleThreadWaits();
  telvo::SetStopNotice(PrintStop);
  telvo::StartEngine();
  telvo::WaitForInitialRun();
  const bool failed = telvo::ErrorFlag == 1;
  // A refused data set leaves no status text: its reason, the last line of
  // the log, stands in its place, so that no refusal ends in silence.
  const bool silent = telvo::InitialRunEndedEarly && Trimmed(telvo::GetMessageText()).empty();
  std::printf("%s\n", silent ? telvo::LastLogLine().c_str() : telvo::GetMessageText().c_str());
  // The log's last line is the failure's reason: printed once.
  const std::string last = telvo::LastLogLine();
  if (failed && !silent && Trimmed(last) != Trimmed(telvo::GetMessageText())) std::printf("%s\n", last.c_str());
  std::fflush(nullptr);
  std::_Exit(telvo::InitialRunEndedEarly || failed ? 1 : 0);
}
