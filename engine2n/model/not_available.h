// What the engine cannot compute yet says so, in the same form everywhere,
// so that a run asking for it never ends as if it had run.
#pragma once

namespace telvo {

// Writes "Error: <what> is not available yet" to `boogie` and the status
// text, and sets `ErrorFlag`, so `telvo2-engine` exits 1.
void RefuseNotAvailable(const char* what);

}  // namespace telvo
