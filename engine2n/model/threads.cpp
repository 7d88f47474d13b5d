#include "model/threads.h"

#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <new>
#include <system_error>
#include <thread>

#include "model/memory_limit.h"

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
  } catch (const std::system_error&) {
    return false;
  }
}

const WaitSetting* WaitSettingToAdd(const char* (*get)(const char*)) {
  // libgomp reads the first two, LLVM's runtime the first and the last.
  for (const char* chosen : {"OMP_WAIT_POLICY", "GOMP_SPINCOUNT", "KMP_BLOCKTIME"})
    if (get(chosen)) return nullptr;
  static const WaitSetting spin{"GOMP_SPINCOUNT", kWaitSpinRounds};
  return &spin;
}

void SettleThreadWaits(char** argv) {
  const WaitSetting* add = WaitSettingToAdd([](const char* name) -> const char* { return std::getenv(name); });
  if (!add || !argv || !argv[0]) return;
  // LLVM's runtime (the ThreadSanitizer build) reads its settings at its
  // first parallel loop: a short block time set now is in force there.
  if (setenv("KMP_BLOCKTIME", "1", 1) != 0 || setenv(add->name, add->value, 1) != 0) return;
  execv("/proc/self/exe", argv);
  // Not started again: the runtime keeps its own settings.
}

}  // namespace telvo
