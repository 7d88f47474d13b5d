// The signals that ask a program to end (SIGTERM from `kill` or a shutdown,
// SIGINT from Ctrl-C, SIGHUP from a closed terminal) end a run the way a
// fatal stop does: the temporaries of the files being written are removed,
// every replaced file stays as it was, "interrupted by signal 15 (SIGTERM)"
// is the last line of `boogie` and is told to the user, and the process ends
// with 128 + the signal's number, as a shell reports a signal.
//
// The signals are blocked in every thread and taken by a thread of their
// own, which may take locks and ends the process through FatalStop; several
// threads may be writing at that moment.  SIGXFSZ (a file-size limit) is
// ignored, so that a write beyond the limit fails with "File too large" and
// is reported like a full disk instead of killing the process.
#pragma once

namespace telvo {

// Called first in main(), before any other thread starts (threads inherit
// the blocked signals).  A program that never calls it keeps the system's
// defaults.
void HandleStopSignals();

// The signal whose stop is ending the process, 0 while none is.
int InterruptingSignal();

// The end of a run that finished (main's, after its last letter): from here
// a stop signal no longer interrupts, since every file is whole.  When an
// interruption has begun already, waits for it to end the process.
void ClaimNormalEnd();

// On any thread but the one that ends the process for a signal: once that
// stop has begun, waits for the end (so that no other stop changes the exit
// code or the last line of `boogie`, and no new temporary is made after the
// temporaries were removed).  Returns at once otherwise.
void WaitIfInterrupted();

}  // namespace telvo
