// Files the engine writes.  A file that replaces an older one (`unstruc`,
// `result`, the grid-point files, the restart and bed files, the exports) is
// written whole or not at all: it is written under a temporary name in the
// same folder (NAME.tmp-<process>-<n>.telvo2, the last part the mark that
// tells the writer's own temporaries from the user's files), flushed to the
// disk and renamed over the old file only after every write, the flush, the
// sync and the close succeeded, so that a full disk, a lost folder or a
// power cut leaves the old file as it was.  The new file keeps the old one's permissions, and its
// owner and group where the system lets the user give them.  A file that
// grows (`boogie`, the side logs, and `timeo` and `bootime` once a run has
// made them afresh, empty, in the way above) is written in place; its
// writes, flush and close are checked all the same.
//
// A write that fails puts "cannot write file 'NAME': <the system's reason>"
// into the status text and ends the process with -3, the same line being the
// last of `boogie`.  On a thread that holds a `ReturnOnWriteFailure` (the
// desktop's file commands and computations) the same report goes to the
// status text and `boogie`, the holder keeps the first one, and the writer
// returns failure to its caller, which goes on; the desktop shows it.
//
// Opening is not reported here: each writer keeps its own words for a file
// that cannot be opened ("cannot open file 'result'" and the like) and adds
// the reason, OutputOpenFailure().
#pragma once

#include <sys/types.h>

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
  // What the replaced file had that the new one cannot keep, told in `boogie`
  // when it replaces it: "" or the note.
  std::string lost;

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();
};

// Opens `name` for writing under a temporary name beside it (/dev/null, or a
// link to it, is written directly).  Null, with the reason kept for
// OutputOpenFailure(), when `name` is a folder, a FIFO, a socket or another
// device, exists but may not be written, would change what an input of
// another kind holds (input_files.h), or the temporary cannot be created;
// the old file is then untouched.
FILE* OpenOutput(OutputFile& out, const char* name);

// Opens `name` in place for adding to its end, or emptied first when `fresh`
// (a log that each run starts again).  Null (reason kept) when it cannot be,
// as for OpenOutput.
FILE* OpenAppended(OutputFile& out, const char* name, bool fresh = false);

// Why this thread's last OpenOutput or OpenAppended returned null, to follow
// the writer's own words: "Permission denied", "a FIFO, not a regular file",
// "the same file as 'unstruc', an input of this run".
const char* OutputOpenFailure();

// Completes the file: true when every write, the flush, the sync, the close
// and (for a replacing file) the rename over `name` succeeded.  Otherwise a
// temporary is removed, a replaced file stays as it was and the failure is
// reported (see above); false only on a thread that returns on write
// failures.
bool CloseOutput(OutputFile& out);

// Told of each file that replaced its old one whole (the rename done), with
// its name as the writer named it, on the writer's thread: a program that
// keeps track of what its files hold (the desktop, which asks before it drops
// a computed flow that no file holds) sets it before the engine starts.
// Null: nothing is told.  A file written in place (a grown log, /dev/null) is
// not told.
inline void (*OutputReplacedRoutine)(const std::string& name) = nullptr;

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
// ends the process before their writers can).  After it no temporary is
// made any more: a writer that tries waits for the end of the process.
void RemoveUnfinishedOutputs();

// Removes, in the working folder, every regular file named as a temporary of
// this writer (NAME.tmp-<digits>-<digits>.telvo2, NAME one of the outputs of
// output_names.h) that neither this process nor a running process of that
// number is writing: the leftovers of a run that was killed before it could
// remove them.  Each removal is told in `boogie` with its name and size
// ("Removed 'unstruc.tmp-4821-0.telvo2' (52113 bytes), a temporary that a
// killed run left").  A name without the tag (NAME.tmp-<digits>-<digits>)
// may be an older engine's temporary or the user's copy named by a date
// (`result.tmp-2024-12`): it stays, and `boogie` says so.  So does a
// temporary that cannot be removed (another user's under a sticky folder),
// with the system's reason, and a folder that cannot be read
// (TellFolderNotSwept).  Only the holder of the folder's lock may call it
// (folder_lock.h).
void RemoveLeftoverTemporaries();
// The line in `boogie` for a case folder that cannot be read for the sweep
// above, with the system's `error`: "Warning: the case folder cannot be read
// (Permission denied): temporaries that a killed run left there are not
// looked for".
void TellFolderNotSwept(int error);

// The temporary of `target` for process `pid` and number `n`: the target's
// name with ".tmp-<pid>-<n>.telvo2", the name cut short where the whole
// would be longer than a folder entry may be.
std::string TemporaryName(const std::string& target, long pid, unsigned n);

}  // namespace telvo
