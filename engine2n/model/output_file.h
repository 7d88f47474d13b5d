// Files the engine writes.  A file that replaces an older one (`unstruc`,
// `result`, the grid-point files, the restart and bed files, the exports) is
// written whole or not at all: it is written under a temporary name in the
// same folder and renamed over the old file only after every write, the flush
// and the close succeeded, so that a full disk or a lost folder leaves the old
// file as it was.  A file that grows (`timeo`, the side logs) cannot be
// renamed; its writes, flush and close are checked all the same.
//
// A write that fails puts "cannot write file 'NAME' " into the status text and
// ends the process with -3, "cannot write file 'NAME': <the system's reason>"
// as the last line of `boogie`.  On a thread that holds a
// `ReturnOnWriteFailure` (the desktop's file commands and computations) the
// same report goes to the status text and `boogie`, the holder keeps the
// first one with the system's reason, and the writer returns failure to its
// caller, which goes on; the desktop shows it.
//
// Opening is not reported here: each writer keeps its own text for a file that
// cannot be opened ("cannot open file 'result' " and the like).
#pragma once

#include <cstdio>
#include <string>

namespace telvo {

// One file being written.  `f` is the stream to write to while it is open; a
// file that is neither closed nor discarded is discarded when the object goes
// (a grown file is then closed as it stands).
struct OutputFile {
  FILE* f = nullptr;
  std::string name;    // the file, as the writer named it
  std::string target;  // the same file with a link followed
  std::string temp;    // where it is written until then; "" for a grown file
  int fd = -1;
  int error = 0;  // the system's reason of the first write that failed

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();
};

// Opens `name` for writing under a temporary name beside it (a device or a
// pipe, such as a link to /dev/null, is written directly).  Null (with errno
// set) when `name` is a folder, exists but may not be written, or the
// temporary cannot be created; the old file is then untouched.
FILE* OpenOutput(OutputFile& out, const char* name);

// Opens `name` in place for adding to its end, or emptied first when `fresh`
// (a log that each run starts again).  Null (errno set) when it cannot be.
FILE* OpenAppended(OutputFile& out, const char* name, bool fresh = false);

// Completes the file: true when every write, the flush, the close and (for a
// replacing file) the rename over `name` succeeded.  Otherwise a temporary is
// removed, a replaced file stays as it was and the failure is reported (see
// above); false only on a thread that returns on write failures.
bool CloseOutput(OutputFile& out);

// Gives the file up: the temporary is removed and `name` stays as it was.
void DiscardOutput(OutputFile& out);

// Reports a failed write of `name` with the system's `error` as CloseOutput
// does; returns false when the thread returns on write failures.
bool WriteFailed(const char* name, int error);

// While one is held, write failures on this thread return to the writer
// instead of ending the process.
class ReturnOnWriteFailure {
 public:
  ReturnOnWriteFailure();
  ~ReturnOnWriteFailure();
  ReturnOnWriteFailure(const ReturnOnWriteFailure&) = delete;
  ReturnOnWriteFailure& operator=(const ReturnOnWriteFailure&) = delete;

  // The first failure reported on this thread while this one was the
  // innermost held ("cannot write file 'result': No space left on device"),
  // "" when none: what a desktop command or computation tells the user.
  const std::string& Failure() const { return failure_; }

 private:
  friend void NoteReturnedWriteFailure(const std::string& text);
  ReturnOnWriteFailure* outer_;
  std::string failure_;
};

// True while this thread holds a ReturnOnWriteFailure.
bool ReturningOnWriteFailure();

// Records a failure in the innermost ReturnOnWriteFailure of this thread
// (none held: nothing).  A write that fails records itself; a writer's caller
// records a file that cannot be opened.
void NoteReturnedWriteFailure(const std::string& text);

// Removes the temporaries of every file still being written (a fatal stop
// ends the process before their writers can).
void RemoveUnfinishedOutputs();

}  // namespace telvo
