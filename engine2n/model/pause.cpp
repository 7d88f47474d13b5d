#include "model/pause.h"

#include <atomic>
#include <thread>

#include "model/runstate.h"

namespace telvo {

namespace {
thread_local bool EngineWorker = false;
std::atomic<int> WorkersHeld{0};
// The 1 in PauseFlag is the one a request of one outer loop became, and no
// one has written the flag since.
std::atomic<bool> OuterLoopHold{false};
}  // namespace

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
  // The grid generation has held for the outer loop.
  if (p == 1) OuterLoopHold = false;
}

void HoldForTheUser(int p, const char* text) {
  if (!EngineWorker) return;
  int none = 0;
  PauseFlag.compare_exchange_strong(none, p);
  PausePoint(p, text);
}

void PausePointBeforeCorrections(int innerIteration) {
  // An outer iteration has ended since the request of one outer loop became
  // 1, and no grid generation held for it.
  if (innerIteration == 1 && OuterLoopHold.load() && EngineWorker) {
    int one = 1;
    OuterLoopHold = false;
    PauseFlag.compare_exchange_strong(one, 3);
  }
  PausePoint(3, "PauseFlag = 3");
  int f = 100;
  if (!PauseFlag.compare_exchange_strong(f, 3)) {
    f = 101;
    if (PauseFlag.compare_exchange_strong(f, 1)) OuterLoopHold = true;
  }
}

void RequestPause(int value) {
  OuterLoopHold = false;
  PauseFlag = value;
}

void DropOuterLoopHold() {
  if (!OuterLoopHold.exchange(false)) return;
  int one = 1;
  PauseFlag.compare_exchange_strong(one, 0);
}

bool WorkerHeldAtPausePoint() { return WorkersHeld.load() > 0; }

}  // namespace telvo
