#include "gui/shell/document.h"

#include "gui/dialogs/cwarning.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"
#include "model/runstate.h"
#include "runctl/startup.h"

namespace telvo {

namespace {
// The initial run holds the start guard too; a start-up whose initial run
// never began has nothing to follow.
bool EngineWorking() { return ComputationRunning.load() != 0 || !InitialRunEnded(); }
}  // namespace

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
  // text: the user is told once, in a box, and the program goes on.
  if (!working && !initialRunTold_ && InitialRunEnded()) {
    initialRunTold_ = true;
    if (InitialRunEndedEarly.load() != 0) ShowStatusWarning();
  }
}

}  // namespace telvo
