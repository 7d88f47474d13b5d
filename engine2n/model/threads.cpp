#include "model/threads.h"

#include <system_error>
#include <thread>

namespace telvo {

bool StartDetachedThread(ThreadEntry entry, void* argument) {
  try {
    std::thread(entry, argument).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace telvo
