// The running log `boogie` and the one way the engine ends the process.
#pragma once

#include <cstdio>
#include <string>

namespace telvo {

// kread creates the log afresh and keeps it open while it reads; everybody
// else appends and closes.  BoogiePrintf writes to the open handle when there
// is one, otherwise it appends and closes; when the file cannot be opened it
// sets "cannot open file 'boogie' (reason)" and ends the process with -3.
bool BoogieCreate();       // mode "w", kept open; false when it cannot be made
bool BoogieOpenAppend();   // mode "a", kept open; false when it cannot be opened
void BoogieClose();
bool BoogieIsOpen();
void BoogiePrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same for a program that goes on when its log cannot take a line (the
// desktop's own lines): false, with the status text saying why, where
// BoogiePrintf would end the process.  Through the stop gate like every line.
bool BoogieTryPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// A warning or note of a run that goes on: the line (without its line end)
// in `boogie` and on standard error, where a user at a terminal sees it.
void BoogieAndTerminal(const std::string& line);
// The status text of a log that cannot be opened, with the system's reason:
// "cannot open file 'boogie' (Permission denied)".
void SetBoogieUnopenedText();
// For a program that only looks at a case it may not write (the desktop
// program in a read-only folder): from now on the log's lines go to the null
// device, and `boogie` is neither made nor changed.
void KeepNoLog();

// A line from before this process has made its log (the removals of the
// sweep made when the case folder is taken, before kread makes `boogie`
// afresh): it follows the first line of the new log, kread's heading.  A
// log made afresh in this process already takes it at once; one never made
// takes it before its next line, a stop's reason included.
void BoogieTellAtStart(const std::string& line);

// The stop gate.  The first stop to begin (a fatal stop, an interruption by
// a signal, the end of a finished run) ends the process: from then on the
// lines other threads write to `boogie` are dropped, and a stop of another
// thread waits for the end, so that the first stop's reason stays the last
// line of `boogie` and its code is the exit code.  ClaimStop is true on the
// thread that holds the stop (again, when it claims once more), false at
// once when another thread's stop has begun.
bool ClaimStop();
// True on the thread that holds the stop.
bool StopHeldHere();
// On a thread that meets another thread's stop: waits for the end.
[[noreturn]] void WaitForStop();

// Ends the process: writes the text (may be null) to `boogie`, flushes every
// stream and leaves with the code (exit(-3) shows as 253 to a shell).  No
// static destructors run, because other engine threads may still be working.
[[noreturn]] void FatalStop(int code, const char* fmt = nullptr, ...) __attribute__((format(printf, 2, 3)));
// Ends the process without touching `boogie` (status-text failures).  Every
// end of the process goes through here, through the stop gate: the stop
// notice, when one is set, runs first, on the thread that stops.
[[noreturn]] void FatalExit(int code);

// What a program with a window does before the process ends, so that the
// user is told why (the desktop program shows the reason and waits for the
// user).  It is called with the code FatalExit was given, on whichever thread
// stops, possibly on several at once; the process ends when it returns.  A
// program without a window sets none.  nullptr takes it away again (before a
// deliberate end, such as the closing of the main window).
using StopNotice = void (*)(int code);
void SetStopNotice(StopNotice notice);

// The text the last FatalStop wrote to `boogie`, all of its lines ("" when
// none has): the reason a program with a window shows before the end.
std::string LastStopText();

// The last line of a log (`boogie` unless named) that holds any text,
// without its line end; "" when there is none or the file cannot be read.
std::string LastLogLine(const char* name = "boogie");

// What a fatal stop throws instead of ending the process where its caller
// takes it back: always in fuzz builds (the fuzz target that called a reader
// survives it), and on a thread that holds an UnwindFatalStops.  `boogie` is
// written and closed as usual before it is thrown; nothing else of the end
// happens (no stop notice, no outputs removed).
struct FatalStopUnwind {
  int code;
};

// While one is held, a fatal stop on this thread throws FatalStopUnwind: the
// desktop's reader commands, whose refusals end no program.  Other threads
// still end the process.
class UnwindFatalStops {
 public:
  UnwindFatalStops();
  ~UnwindFatalStops();
  UnwindFatalStops(const UnwindFatalStops&) = delete;
  UnwindFatalStops& operator=(const UnwindFatalStops&) = delete;

 private:
  bool outer_;
};

}  // namespace telvo
