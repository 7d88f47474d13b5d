#include "model/threads.h"

#include <omp.h>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "model/memory_limit.h"
#include "model/model_sizes.h"
#include "model/runstate.h"
#include "model/settings_run.h"

extern char** environ;

namespace telvo {

bool StartDetachedThread(ThreadEntry entry, void* argument) {
  try {
    // Memory that runs out while an input is read (or anywhere else on the
    // thread) ends the run with its reason, not with an uncaught exception.
    std::thread(
        [entry, argument] {
          try {
            entry(argument);
          } catch (const std::bad_alloc&) {
            RefuseMemoryRunOut();
          }
        })
        .detach();
    return true;
  } catch (const std::system_error& e) {
    errno = e.code().value() != 0 ? e.code().value() : EAGAIN;
    return false;
  }
}

int TryComputingThreads() {
  const int n = omp_get_max_threads();
  std::vector<pthread_t> started;
  started.reserve(n > 1 ? (size_t)n - 1 : 0);
  int error = 0;
  for (int t = 1; t < n && error == 0; ++t) {
    pthread_t thread;
    error = pthread_create(&thread, nullptr, [](void*) -> void* { return nullptr; }, nullptr);
    if (error == 0) started.push_back(thread);
  }
  for (pthread_t thread : started) pthread_join(thread, nullptr);
  return error;
}

bool ShortWaitsApply(const char* (*get)(const char*)) {
  // libgomp reads the first two, LLVM's runtime the first and the last.
  for (const char* chosen : {"OMP_WAIT_POLICY", "GOMP_SPINCOUNT", "KMP_BLOCKTIME"})
    if (get(chosen)) return false;
  return true;
}

int CellsPerThread = [] {
  const char* v = std::getenv("TELVO_CELLS_PER_THREAD");
  const long n = v ? std::strtol(v, nullptr, 10) : 0;
  return n >= 1 && n <= 1000000000 ? (int)n : kCellsPerThread;
}();

int TeamThreads(int P) {
  const int cells = CellFirst >= 1 && CellLast >= CellFirst ? CellLast - CellFirst + 1 : NoCells;
  const int work = std::max(1, cells / std::max(1, CellsPerThread));
  return std::max(1, std::min({P, NoThreads, omp_get_max_threads(), work}));
}

namespace {

// The value of `name` in the environment, as the C library's getenv finds
// it.  It runs before the sanitizers' own start may be complete (libgomp's
// loader) and calls no routine they watch.
__attribute__((no_sanitize("address", "thread"))) const char* EnvironmentValue(const char* name) {
  if (!name || !environ) return nullptr;
  for (char** entry = environ; *entry; ++entry) {
    const char* e = *entry;
    const char* n = name;
    while (*n && *e == *n) ++e, ++n;
    if (!*n && *e == '=') return e + 1;
  }
  return nullptr;
}

__attribute__((no_sanitize("address", "thread"))) bool SameName(const char* a, const char* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace

void SettleThreadWaits() {
  if (!ShortWaitsApply(EnvironmentValue)) return;
  for (const WaitSetting& w : kShortWaits) setenv(w.name, w.value, 1);
}

}  // namespace telvo

// libgomp's question at load time (see threads.h).  Qt and the C++ library
// ask here too and get the environment's answer.
extern "C" __attribute__((no_sanitize("address", "thread"))) char* getenv(const char* name) noexcept {
  using namespace telvo;
  if (const char* value = EnvironmentValue(name)) return const_cast<char*>(value);
  const WaitSetting& spin = kShortWaits[0];
  if (SameName(name, spin.name) && ShortWaitsApply(EnvironmentValue)) return const_cast<char*>(spin.value);
  return nullptr;
}
