#include "runctl/startup.h"

#include <sys/stat.h>

#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "control/kread.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "model/alloc.h"
#include "model/boogie.h"
#include "model/folder_lock.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/pause.h"
#include "model/refusal.h"
#include "model/run_letters.h"
#include "model/threads.h"
#include "runctl/compute_refusals.h"
#include "runctl/compute_threads.h"
#include "runctl/letter_outputs.h"
#include "runctl/nothing_computed.h"
#include "runctl/output_notes.h"
#include "runctl/start_lines_unused.h"

namespace telvo {

namespace {

std::mutex DoneLock;
std::condition_variable DoneSignal;
bool InitialRunDone = false;

}  // namespace

void ClearArrayPointers() {
  // Every array starts empty in a fresh process; a restart of the engine in
  // the same process is not supported, so there is nothing to reset here
  // beyond the cell list's companion counts.
  NoCells = NoSurfaces = NoPoints = 0;
}

int StartEngine() {
  ReadBusyFlag = 0;
  SedimentBusyFlag = 0;
  InitDoneFlag = 0;
  WqBusyFlag = 0;
  GridChanged = 0;
  ClearArrayPointers();
  // One computation per case folder: the initial run writes `boogie` afresh.
  if (!HoldCaseFolder()) {
    SetMessageText("%s", CaseFolderBusyText().c_str());
    std::lock_guard<std::mutex> g(DoneLock);
    InitialRunDone = true;
    InitialRunEndedEarly = 1;
    return 1;
  }
  // Only a folder without any `control` is a new case.  Whatever else is
  // there (a FIFO, a link that leads nowhere or to itself, a file that may
  // not be read) is the user's: kread refuses it with its reason, and
  // nothing is written over it or at a link's far end.
  struct stat st;
  if (lstat("control", &st) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    OutputFile out;
    if (FILE* w = OpenOutput(out, "control")) {
      std::fputs("no values given\n", w);
      CloseOutput(out);
    }
  }
  {
    std::lock_guard<std::mutex> g(DoneLock);
    InitialRunDone = false;
  }
  // The initial run is a computation: no compute command may start beside it.
  TakeComputationGuard();
  if (!StartDetachedThread(InitialRunThread)) {
    // Said where a refusal's reason goes: not the last line of the log of
    // the run before.
    RefuseThreadStart(errno);
    ComputationRunning = 0;
    ReleaseCaseFolder();
    std::lock_guard<std::mutex> g(DoneLock);
    InitialRunDone = true;
    InitialRunEndedEarly = 1;
  }
  return 1;
}

void InitialRunThread(void*) {
  MarkEngineWorker();
  struct Signal {
    ~Signal() {
      {
        std::lock_guard<std::mutex> g(DoneLock);
        InitialRunDone = true;
      }
      DoneSignal.notify_all();
    }
  } signal;
  InitialRun();
}

void WaitForInitialRun() {
  std::unique_lock<std::mutex> g(DoneLock);
  DoneSignal.wait(g, [] { return InitialRunDone; });
}

bool InitialRunEnded() {
  std::lock_guard<std::mutex> g(DoneLock);
  return InitialRunDone;
}

namespace {

// One letter of one pass; false when it ended the letters.  A letter that
// needs cells is refused before anything of it runs (also before `timei`).
// A computation that failed inside a letter (divergence, continuity, a value
// that is not finite, a refused setting) ends the letters as a refusal does:
// the letters after it would write the failed fields over the good files.
bool RunLetter(int c) {
  const LetterEntry& e = LetterTable[c];
  if (const std::string why = ComputeRefusal((char)c); !why.empty()) {
    Refuse("%s", why.c_str());
    return false;
  }
  if (e.timeiFirst && TimeiFirstRoutine && TimeiFirstRoutine() > 0) return false;
  // What its rows and result files leave out is said before it writes.
  if (e.timeiFirst) TellComputationNotes((char)c, true);
  if (e.action && e.action() != 0) return false;
  return ErrorFlag != 1;
}

}  // namespace

bool RunLetters() {
  // A reader asks which letters follow the one it runs in; what a check
  // ahead kept for a letter that did not run is given back.
  struct Ended {
    ~Ended() {
      NoteRunLettersEnded();
      ForgetCheckedResult();
      ForgetCheckedRestartFiles();
    }
  } ended;
  // A letter that will compute nothing, and a start line no letter starts
  // from, are said before the first letter runs.
  TellLettersComputingNothing();
  TellStartLinesUnusedByLetters();
  for (int pass = 1; pass <= RunRepeats; ++pass) {
    // The places whose refusals by the grid have been made in this pass.
    int through = -1;
    for (int pos = 0; pos < 10; ++pos) {
      int c = (unsigned char)RunChoice[pos];
      if (c < 'C' || c > 'Y') continue;
      if (LetterTable[c].firstPassOnly && pass > 1) continue;
      NoteRunLetter(pass, pos);
      // What the grid refuses is refused before a letter writes a file.
      const bool refused = WritesFiles((char)c) && pos > through && !RefuseLettersByGrid(pass, pos, through);
      // What the outputs will leave out is said before the first file.
      if (!refused && WritesFiles((char)c)) TellOutputNotesOfLetters();
      if (refused || !RunLetter(c)) {
        // The reason the letter left in the status text is printed by
        // telvo2-engine; it is also the last line of the log, where a
        // failed computation has written its own lines, the reason last.
        // No later letter and no later pass runs.
        if (ErrorFlag != 1) LogRefusalReason();
        return false;
      }
      // A reader's file that the letter may or may not have written, as it
      // ended, is judged on what it left, before the next letter writes.
      if (through > pos && OutcomeDecidesWrites((char)c)) through = pos;
    }
  }
  return true;
}

void InitialRun() {
  // Gives back the start guard that StartEngine took, on every return.
  struct Release {
    ~Release() {
      ReleaseCaseFolder();
      ComputationRunning = 0;
    }
  } release;
  InitialRunEndedEarly = 0;
  kread();
  InitDoneFlag = 1;
  ApplyEngineThreadCount();
  if (const int error = TryComputingThreads(); error != 0) {
    RefuseThreadStart(error);
    InitialRunEndedEarly = 1;
    return;
  }
  if (!EnsureUnstructuredArrays()) {
    // The status text after the allocation's own lines: the reason printed
    // is also the last line of the log.
    LogRefusalReason();
    InitialRunEndedEarly = 1;
    return;
  }
  if (!InitialRunLettersRefusal.empty()) {
    SetMessageText("%s", InitialRunLettersRefusal.c_str());
    InitialRunEndedEarly = 1;
    return;
  }
  // Every output the letters may write is looked at before the first of
  // them computes or replaces anything.
  if (!LetterOutputsRoutine) {
    RefuseOutputsOverInputs();
  } else if (LetterOutputsRoutine() != 0) {
    InitialRunEndedEarly = 1;
    return;
  }
  // A letter the settings refuse is refused before the first letter runs.
  if (!RefuseLettersBySettings() || !RunLetters()) {
    InitialRunEndedEarly = 1;
    return;
  }
  SetMessageText(" Initial run finished       ");
  RefuseDoubleSedimentInflow();
}

}  // namespace telvo
