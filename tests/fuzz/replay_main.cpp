// Replays the seeds and the kept reproducers of one fuzz target in the normal
// build: each input runs in a child process in a folder of its own.  A fatal
// stop (the engine's own exit code) is an answer; a signal (a sanitizer
// report, a failed index check, an endless loop cut by the alarm) fails.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "support/test_time.h"

// Sanitizer reports end the child with a signal, not with exit code 1, which
// a fatal stop may give too.
extern "C" const char* __asan_default_options() { return "abort_on_error=1:detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace fs = std::filesystem;

namespace {

constexpr unsigned SecondsPerInput = 120;

// The alarm of an input comes before the end of the test's time (CTest's
// TIMEOUT, support/test_time.h), so that an input that does not end is
// named instead of the replay being killed without a word.
const auto ReplayStart = std::chrono::steady_clock::now();
unsigned AlarmSeconds() {
  const auto deadline = telvo::test::TestDeadline(ReplayStart);
  const auto now = std::chrono::steady_clock::now();
  if (deadline == std::chrono::steady_clock::time_point::max()) return SecondsPerInput;
  const long left = deadline > now ? (long)std::chrono::duration_cast<std::chrono::seconds>(deadline - now).count() : 0;
  return (unsigned)std::clamp<long>(left, 1, SecondsPerInput);
}

bool Replay(const fs::path& input) {
  std::ifstream in(input, std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  char name[] = "/tmp/telvo2-replay-XXXXXX";
  if (!mkdtemp(name)) return false;
  const unsigned seconds = AlarmSeconds();
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(seconds);
    telvo::fuzz::UseScratch(name);
    LLVMFuzzerTestOneInput(data.data(), data.size());
    std::fflush(nullptr);
    _exit(0);
  }
  int status = 0;
  const bool waited = child > 0 && waitpid(child, &status, 0) == child;
  std::error_code ignored;
  fs::remove_all(name, ignored);
  if (waited && WIFEXITED(status)) return true;
  std::fprintf(stderr, "FAILED %s: %s %d%s\n", input.c_str(), waited ? "signal" : "no child",
               waited ? WTERMSIG(status) : 0,
               waited && WTERMSIG(status) == SIGALRM
                   ? (seconds < SecondsPerInput ? " (not ended when the test's time was nearly over)"
                                                : " (not ended within its alarm)")
                   : "");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<fs::path> inputs;
  for (int a = 1; a < argc; ++a) {
    std::error_code ec;
    if (fs::is_regular_file(argv[a], ec)) inputs.emplace_back(argv[a]);
    if (!fs::is_directory(argv[a], ec)) continue;
    for (const auto& e : fs::directory_iterator(argv[a]))
      if (e.is_regular_file()) inputs.push_back(e.path());
  }
  std::sort(inputs.begin(), inputs.end());
  int failed = 0;
  for (const auto& p : inputs)
    if (!Replay(p)) ++failed;
  std::printf("%zu inputs replayed, %d failed\n", inputs.size(), failed);
  return failed == 0 && !inputs.empty() ? 0 : 1;
}
