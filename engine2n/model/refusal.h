// A refusal that ends the run letters without ending the process (a grid file
// that cannot be read, a letter with no grid to work on): its reason is the
// status text, which telvo2-engine prints before it exits 1, and the last line
// of `boogie`, where the desktop program finds it for its box.
#pragma once

namespace telvo {

// Writes the reason (one line, no line end) to `boogie` and into the status
// text.
void Refuse(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The refusal of a thread that could not start (`error`: its errno).
void RefuseThreadStart(int error);
// After the run letters ended early: the status text (the reason that the
// routine which refused left there) is appended to `boogie` unless it is its
// last line already.
void LogRefusalReason();

}  // namespace telvo
