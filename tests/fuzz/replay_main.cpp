// Replays the seeds and the kept reproducers of one fuzz target in the normal
// build: each input runs in a child process in a folder of its own.  A fatal
// stop (the engine's own exit code) is an answer; a signal (a sanitizer
// report, a failed index check, an endless loop cut by the alarm) fails.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

// Sanitizer reports end the child with a signal, not with exit code 1, which
// a fatal stop may give too.
extern "C" const char* __asan_default_options() { return "abort_on_error=1:detect_leaks=0"; }
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }

namespace fs = std::filesystem;

namespace {

constexpr unsigned SecondsPerInput = 120;

bool Replay(const fs::path& input) {
  std::ifstream in(input, std::ios::binary);
  const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  char name[] = "/tmp/telvo2-replay-XXXXXX";
  if (!mkdtemp(name)) return false;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    alarm(SecondsPerInput);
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
  std::fprintf(stderr, "FAILED %s: %s %d\n", input.c_str(), waited ? "signal" : "no child",
               waited ? WTERMSIG(status) : 0);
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
