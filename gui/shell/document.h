// The document: it holds no data (the model is the engine's globals) and
// reads and writes no file.  Its "update all views" is the redraw that the
// document's commands ask for, and while the engine works it refreshes the
// Text view, which shows the engine's status texts.
#pragma once

#include <QObject>
#include <QTimer>
#include <string>

namespace telvo {

class CTelvo2wView;

// A computation thread of the Compute menu: it starts, and it ends with the
// first write failure it met ("" when none).  The thread tells its end after
// it has given back the start guard, so the document waits for both.
void ComputationThreadStarts();
void ComputationThreadEnded(const std::string& writeFailure);

class CTelvo2wDoc : public QObject {
  Q_OBJECT

 public:
  explicit CTelvo2wDoc(QObject* parent = nullptr);

  void SetView(CTelvo2wView* view) { view_ = view; }
  CTelvo2wView* View() const { return view_; }

  // The view repaints at once with the current view state.
  void UpdateAllViews();
  // How many redraws the commands have asked for so far (tests tell by it
  // whether a command redraws, whatever the window system paints besides).
  int RedrawsAsked() const { return redrawsAsked_; }

  // Starts the status refresh: every 500 ms while a computation or the
  // initial run works the Text view repaints, once more after the work has
  // ended, then the timer stops.  When the initial run's letters ended
  // early, that tick shows their reason (the status text) in the warning
  // box, once.
  // Start-up and the compute commands call it.
  void WatchEngine();
  bool Watching() const { return poll_.isActive(); }
  // WatchEngine for a computation of the Compute menu: when it has ended,
  // a failure (a refusal of its own, a divergence) or a file it could not
  // write is told in the warning box; the flow it could not write counts as
  // unsaved.
  void WatchComputation();
  // The refresh's ticks so far, and the repaints they made.
  int PollTicks() const { return pollTicks_; }
  int Refreshes() const { return refreshes_; }
  // True once the initial run has ended and its early end, if any, was told.
  bool InitialRunTold() const { return initialRunTold_; }

 private:
  void PollEngine();
  void TellComputationOutcome();

  CTelvo2wView* view_ = nullptr;
  QTimer poll_;
  int redrawsAsked_ = 0, pollTicks_ = 0, refreshes_ = 0;
  bool initialRunTold_ = false;
  bool computationWatched_ = false;
};

}  // namespace telvo
