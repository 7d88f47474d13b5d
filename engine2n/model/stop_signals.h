// The signals that end a program by default (SIGTERM from `kill` or a
// shutdown, SIGINT from Ctrl-C, SIGHUP from a closed terminal, SIGQUIT from
// Ctrl-\, SIGXCPU from a CPU-time limit, SIGALRM, SIGUSR1, the real-time
// signals, …) end a run the way a fatal stop does: the temporaries of the
// files being written are removed, every replaced file stays as it was,
// "interrupted by signal 15 (SIGTERM)" is the last line of `boogie` and is
// told to the user, and the process then ends by that signal, with its
// default action (a shell shows 128 + the signal's number, and a shell's
// loop over cases stops as for any program Ctrl-C ends).  The signals of a fault of the program itself
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS) keep the
// system's action.  Only signals whose action is the default one at the
// start are taken: one inherited as ignored, or with a handler that a
// library installed before main (a profiler's SIGPROF), stays as it was.
//
// The signals are blocked in every thread and taken by a thread of their
// own, which ends the process through FatalStop and its stop gate
// (boogie.h): a signal that comes while another stop is under way waits for
// that stop's end, which keeps its line and its code.
//
// SIGXFSZ (a file-size limit) is ignored, so that a write beyond the limit
// fails with "File too large" and is reported like a full disk.  SIGPIPE
// raised by a write to a closed pipe (the standard output of
// `telvo2-engine | head -1` once `head` has ended) goes to the writing
// thread, where it stays blocked: the write fails and the run keeps its own
// end and exit code; a SIGPIPE sent with `kill` ends the run as the others
// do.
#pragma once

namespace telvo {

// Called first in main(), before any other thread starts (threads inherit
// the blocked signals).  A program that never calls it keeps the system's
// defaults.  0, or the system's error when the thread that takes the
// signals could not be started (the signals then keep their defaults).
int HandleStopSignals();

// For a program that never ends through exit() (the engine ends through
// FatalExit or _Exit): a library that calls it (the OpenMP runtime when a
// thread of a parallel loop cannot start, or its memory runs out) ends the
// run as a fatal stop with code 1, "the computation was ended by the OpenMP
// runtime or another library; its reason is on standard error", instead of
// running the static destructors under the working threads (the process
// hung on one) and leaving the temporaries.
void StopOnLibraryExit();

// Ends the process with `code` (std::_Exit).  On the thread that ends it for
// a signal, with that signal's code (128 + its number): by the signal
// itself, its default action restored, without a core file.
[[noreturn]] void EndProcess(int code);

// The signal whose stop is ending the process, 0 while none is.
int InterruptingSignal();

// The end of a run that finished (main's, after its last letter): from here
// a stop signal no longer interrupts, since every file is whole.  When
// another stop has begun already, waits for it to end the process.
void ClaimNormalEnd();

// On any thread but the one that ends the process for a signal: once that
// stop has begun, waits for the end (so that no new temporary is made after
// the temporaries were removed).  Returns at once otherwise.
void WaitIfInterrupted();

}  // namespace telvo
