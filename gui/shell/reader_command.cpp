#include "gui/shell/reader_command.h"

#include <QString>

#include "gui/dialogs/cwarning.h"
#include "gui/shell/stop_reason.h"
#include "gui/shell/unsaved_edits.h"
#include "model/boogie.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// The stop's own text when it wrote one; a stop without a text of its own
// leaves the last one standing, so then the log since the read began tells
// (in a folder without a log, the stop's text stays the best there is), and
// last the status text.
std::string RefusalOf(const std::string& stopBefore, long logBefore) {
  std::string refused = LastStopText();
  if (refused == stopBefore) {
    const std::string since = ReasonLineSince(logBefore);
    if (!since.empty()) refused = since;
  }
  if (OneLine(refused).empty()) refused = GetMessageText();
  return OneLine(refused);
}

std::string Listed(const std::vector<Unsaved>& kinds) {
  std::string list;
  for (Unsaved kind : kinds) list += std::string(list.empty() ? "" : ", ") + UnsavedWhat(kind);
  return list;
}

}  // namespace

std::string ReaderRefusalText(const std::string& refused, const std::string& changed, const char* files) {
  if (changed.empty()) return refused + "\n\nNothing of it was kept: the program goes on with what it held.";
  return refused + "\n\nThe model had changed already when the file was refused: " + changed +
         ". What it holds now is neither the files' nor what was loaded before. The files on disk are untouched (" +
         files + "): mend the refused file and read them again, and write none of them before.";
}

bool RunReader(const char* files, const std::function<void()>& read) {
  const ModelDigests before = TakeModelDigests();
  const std::string stopBefore = LastStopText();
  const long logBefore = BoogieLength();
  try {
    UnwindFatalStops takeBack;
    read();
    return true;
  } catch (const FatalStopUnwind&) {
  }
  // A later stop that writes no text of its own must not show this one's.
  NoteTakenBackStop(LastStopText());
  const std::string refused = RefusalOf(stopBefore, logBefore);
  const std::vector<Unsaved> changed = ChangedSince(before);
  TakeReferenceOfAll();
  ShowWarning(refused.c_str(), QString::fromLatin1(ReaderRefusalText(refused, Listed(changed), files).c_str()));
  return false;
}

}  // namespace telvo
