#include "gui/shell/document.h"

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
  if (!EngineWorking()) poll_.stop();
  if (ViewType == ViewText && view_) {
    ++refreshes_;
    view_->repaint();
  }
}

}  // namespace telvo
