#include "model/pause.h"

#include <atomic>
#include <thread>

#include "model/runstate.h"

namespace telvo {

namespace {
thread_local bool EngineWorker = false;
std::atomic<int> WorkersHeld{0};
}

void MarkEngineWorker() { EngineWorker = true; }
bool IsEngineWorker() { return EngineWorker; }

void PausePoint(int p, const char* text) {
  if (!EngineWorker || PauseFlag.load() != p) return;
  SetMessageText("%s", text);
  ++WorkersHeld;
  long turns = 0;
  while (PauseFlag.load() == p) {
    std::this_thread::yield();
    if (++turns % 100000 == 0) SetMessageText("%s", text);
  }
  --WorkersHeld;
}

bool WorkerHeldAtPausePoint() { return WorkersHeld.load() > 0; }

}  // namespace telvo
