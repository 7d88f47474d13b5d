#include "model/cell_list_state.h"

#include <mutex>

namespace telvo {

namespace {
// The desktop asks from its own thread while a read or build may note.
std::mutex StateLock;
bool Made = false;
std::string Cause;
}  // namespace

void NoteGridMade(const std::string& noCellsCause) {
  std::lock_guard<std::mutex> g(StateLock);
  Made = true;
  Cause = noCellsCause;
}

void NoteGridLost() {
  std::lock_guard<std::mutex> g(StateLock);
  Made = false;
  Cause.clear();
}

bool GridMade() {
  std::lock_guard<std::mutex> g(StateLock);
  return Made;
}

std::string NoCellsCause() {
  std::lock_guard<std::mutex> g(StateLock);
  return Cause;
}

}  // namespace telvo
