#include "gui/shell/document.h"

#include <QString>
#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

#include "gui/dialogs/cwarning.h"
#include "gui/shell/computed_results.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "model/runstate.h"
#include "runctl/nothing_computed.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

std::mutex ThreadEndLock;
bool ThreadRunning = false;
std::string ThreadWriteFailure;

bool ComputationThreadRunning() {
  std::lock_guard<std::mutex> g(ThreadEndLock);
  return ThreadRunning;
}

// The initial run holds the start guard too; a start-up whose initial run
// never began has nothing to follow.
bool EngineWorking() { return ComputationRunning.load() != 0 || !InitialRunEnded() || ComputationThreadRunning(); }

// A computation or run letters that computed nothing the user asked for
// (a flow without a flow driver, a "G 25" that flags no block, no
// iteration) said so in `boogie` as they started: the same words in a box,
// and the first of them stays in the status line in place of a finished
// computation's text.  Taken in any case, so that a later computation does
// not show them; `show` false after a refusal, which the user is told of.
void TellNothingComputed(bool show) {
  const std::vector<std::string> said = TakeNothingComputed();
  if (said.empty() || !show) return;
  std::string text;
  for (const std::string& line : said) text += (text.empty() ? "" : "\n") + line;
  ShowWarning(said.front().c_str(), QString::fromStdString(text));
}

}  // namespace

void ComputationThreadStarts() {
  // An earlier computation's refusal nobody was shown is not this one's.
  TakeComputationRefusal();
  std::lock_guard<std::mutex> g(ThreadEndLock);
  ThreadRunning = true;
  ThreadWriteFailure.clear();
}

void ComputationThreadEnded(const std::string& writeFailure) {
  std::lock_guard<std::mutex> g(ThreadEndLock);
  ThreadRunning = false;
  ThreadWriteFailure = writeFailure;
}

CTelvo2wDoc::CTelvo2wDoc(QObject* parent) : QObject(parent) {
  poll_.setInterval(500);
  connect(&poll_, &QTimer::timeout, this, &CTelvo2wDoc::PollEngine);
}

void CTelvo2wDoc::UpdateAllViews() {
  ++redrawsAsked_;
  if (view_) view_->repaint();
}

void CTelvo2wDoc::WatchEngine() {
  if (!poll_.isActive()) poll_.start();
}

void CTelvo2wDoc::WatchComputation() {
  computationWatched_ = true;
  WatchEngine();
}

void CTelvo2wDoc::TellComputationOutcome() {
  // Refused before it computed: told as the reader commands tell a refusal.
  if (const std::optional<ReaderRefusal> refused = TakeComputationRefusal()) {
    TellNothingComputed(false);
    ShowReaderRefusal(*refused);
    return;
  }
  std::string failed;
  {
    std::lock_guard<std::mutex> g(ThreadEndLock);
    failed = ThreadWriteFailure;
  }
  // What it computed and no file holds is marked now, whatever the poll
  // saw first, and the status says so.
  NoteReferenceIfDue();
  const std::vector<Unsaved> unwritten = TakeUnwrittenToTell();
  if (!failed.empty()) {
    MarkUnsaved(Unsaved::Flow);
    ShowWarning((failed + ". The computed flow is kept: make room, then File > Write result file").c_str());
  } else {
    // The reason the computation ended with is the status text: the box
    // shows it, then the status line adds what no file holds.
    if (ErrorFlag.load() != 0) ShowStatusWarning();
    TellUnwrittenResults(unwritten);
  }
  TellNothingComputed(failed.empty() && ErrorFlag.load() == 0);
}

void CTelvo2wDoc::PollEngine() {
  ++pollTicks_;
  // The tick after the work has ended still repaints, so the final texts show.
  const bool working = EngineWorking();
  if (!working) poll_.stop();
  if (ViewType == ViewText && view_) {
    ++refreshes_;
    view_->repaint();
  }
  // Run letters that ended before their end (a grid file that cannot be
  // read, a letter refused for want of a grid) left the reason in the status
  // text: the user is told once, in a box, and the program goes on.  A
  // reader of the start-up whose fatal refusal was taken back (a reading
  // letter, `verify`) tells it in the box of the reader commands; one that
  // ended the letters left no status text.
  if (!working && !initialRunTold_ && InitialRunEnded()) {
    initialRunTold_ = true;
    const std::vector<StartupRefusal> refusals = TakeStartupRefusals();
    const bool readerEnded =
        std::any_of(refusals.begin(), refusals.end(), [](const StartupRefusal& r) { return r.endedLetters; });
    if (InitialRunEndedEarly.load() != 0 && !readerEnded) ShowStatusWarning();
    for (const StartupRefusal& r : refusals) ShowReaderRefusal(r.refusal);
    TellNothingComputed(InitialRunEndedEarly.load() == 0 && refusals.empty());
    // A computing letter whose result no file holds (W without M after it)
    // says so, as a computation of the Compute menu does.
    NoteReferenceIfDue();
    TellUnwrittenResults(TakeUnwrittenToTell());
  }
  if (!working && computationWatched_) {
    computationWatched_ = false;
    TellComputationOutcome();
  }
  if (TheDesktop.frame) TheDesktop.frame->ShowStatusText();
}

}  // namespace telvo
