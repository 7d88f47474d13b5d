// Thread start of our own in place of the platform's: a detached thread on an
// entry that takes one untyped pointer; the handle is not kept.
#pragma once

namespace telvo {

using ThreadEntry = void (*)(void*);
// Returns false when the thread could not be started.
bool StartDetachedThread(ThreadEntry entry, void* argument = nullptr);

}  // namespace telvo
