// telvo2-engine: the engine without a window.  Runs the start-up in the
// working folder, waits for the run letters of "F 2", prints the status text
// and exits 0; 1 when the initial run ended early (a refusal without a
// status text prints the last line of `boogie` instead), or when a
// computation of the letters failed (`ErrorFlag` 1), which also prints the
// last line of `boogie`, or when another computation runs in the folder.  A
// fatal stop inside the engine ends the process with the engine's own code
// and prints its reason first; a signal that ends a program (SIGTERM,
// SIGINT, SIGHUP, …) ends it the same way, with 128 + the signal's number.
// It takes no arguments: the case is the working folder.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "model/boogie.h"
#include "model/folder_lock.h"
#include "model/refusal.h"
#include "model/runstate.h"
#include "model/stop_signals.h"
#include "model/threads.h"
#include "model/trim.h"
#include "runctl/startup.h"

namespace {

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
  const std::string stop = telvo::Trim(telvo::LastStopText());
  const std::string status = telvo::Trim(telvo::GetMessageText());
  const bool logLost = status.find("'boogie'") != std::string::npos;
  if (code == -3 && !status.empty() && (stop.empty() || logLost)) std::printf("%s\n", telvo::GetMessageText().c_str());
  if (!stop.empty()) std::printf("%s\n", stop.c_str());
  std::fflush(stdout);
}

constexpr const char* kUsage =
    "Usage: telvo2-engine\n"
    "Runs the case in the current folder: reads its 'control' and the files it\n"
    "names, writes 'boogie' and the outputs there, prints the status text.\n"
    "It takes no arguments; to run a case elsewhere: cd CASEFOLDER && telvo2-engine\n"
    "  -h, --help  print this text and exit\n";

// The arguments, before anything is written or taken: 0 to run the case,
// otherwise the exit code.  --help (or -h) prints the usage; any other
// argument (a case folder, an option) is refused, so that a run never goes
// on in a folder the user did not mean.
int CheckArguments(int argc, char** argv) {
  if (argc <= 1) return -1;
  for (int a = 1; a < argc; ++a)
    if (std::strcmp(argv[a], "--help") == 0 || std::strcmp(argv[a], "-h") == 0) {
      // A usage that cannot be printed is no success.
      const bool printed = std::fputs(kUsage, stdout) >= 0 && std::fflush(stdout) == 0;
      return printed ? 0 : 1;
    }
  std::fprintf(stderr, "telvo2-engine: no arguments are taken, found '%s'\n%s", argv[1], kUsage);
  std::fflush(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int code = CheckArguments(argc, argv); code >= 0) std::_Exit(code);
  telvo::SettleThreadWaits();
  const int signalThread = telvo::HandleStopSignals();
  telvo::StopOnLibraryExit();
  // One computation per case folder: a second one is refused before it
  // writes anything, `boogie` included.
  if (!telvo::HoldCaseFolder()) {
    std::printf("%s\n", telvo::CaseFolderBusyText().c_str());
    std::fflush(stdout);
    std::_Exit(1);
  }
  telvo::SetStopNotice(PrintStop);
  // Under a process limit (`ulimit -u`) or an address-space limit the first
  // thread may not start: said, instead of a run whose signals would cut its
  // files.
  if (signalThread != 0) {
    telvo::RefuseThreadStart(signalThread);
    std::printf("%s\n", telvo::GetMessageText().c_str());
    std::fflush(nullptr);
    std::_Exit(1);
  }
  telvo::StartEngine();
  telvo::WaitForInitialRun();
  telvo::ClaimNormalEnd();
  const bool failed = telvo::ErrorFlag == 1;
  // A refused data set leaves no status text: its reason, the last line of
  // the log, stands in its place, so that no refusal ends in silence.
  const bool silent = telvo::InitialRunEndedEarly && telvo::Trim(telvo::GetMessageText()).empty();
  std::printf("%s\n", silent ? telvo::LastLogLine().c_str() : telvo::GetMessageText().c_str());
  // The log's last line is the failure's reason: printed once.
  const std::string last = telvo::LastLogLine();
  if (failed && !silent && telvo::Trim(last) != telvo::Trim(telvo::GetMessageText())) std::printf("%s\n", last.c_str());
  std::fflush(nullptr);
  std::_Exit(telvo::InitialRunEndedEarly || failed ? 1 : 0);
}
