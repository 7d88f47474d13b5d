// Test support: readings of `control`, each in a process of its own, forked
// from a small helper program (control-reader) instead of from the test
// program.  A fork of the sanitized test program costs a copy of its page
// tables, and then a copy of every page the child writes that the parent
// had touched (the sanitizer's record of allocation stacks above all): on
// a busy machine more than the reading itself.  The helper has read nothing
// and touched little: each of its children starts from the engine's state
// at its start, as the engine program does, and costs a small part of that.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/child.h"

namespace telvo::test {

// What a child of the helper does in the folder it is given, on the
// `control` there (and the companion files the test put beside it).
struct ReaderJob {
  bool wholeRead = true;     // the whole kread; else up to its checks (the first pass)
  bool snapshot = false;     // every engine variable to `settings.snap` (SaveGlobals)
  bool startFlow = false;    // then the settings as a flow's start leaves them (the cells' roughness)
  bool writeBack = false;    // then control.new (WriteControlNew, expected to succeed)
};

class ReaderHost {
 public:
  // Starts the helper program `program`; a failure to start is a failure
  // of the first reading.
  explicit ReaderHost(const std::string& program);
  ~ReaderHost();
  ReaderHost(const ReaderHost&) = delete;
  ReaderHost& operator=(const ReaderHost&) = delete;

  // The job in `dir`, in a fresh child of the helper: its exit status as a
  // shell sees it (the engine's code after a fatal stop) and the failures
  // it reported, as RunInChild gives them.
  ChildResult Read(const std::string& dir, const ReaderJob& job);

 private:
  pid_t pid_ = -1;
  int to_ = -1, from_ = -1;
  std::string program_;
};

// The helper's side: answers the requests on standard input until its end.
int ServeReadings();

#ifdef TELVO2_CONTROL_READER_PATH
// The helper of this test program, started at the first reading and ended
// with the program.
inline ReaderHost& Readings() {
  static ReaderHost host(TELVO2_CONTROL_READER_PATH);
  return host;
}

// `control` read in a fresh process in the folder `dir` (written there
// first), with the whole kread or up to its checks.
inline ChildResult ReadFresh(const std::string& dir, const std::string& control, bool wholeRead = true) {
  WriteFile(dir + "/control", control);
  return Readings().Read(dir, {wholeRead, false, false, false});
}
#endif

}  // namespace telvo::test
