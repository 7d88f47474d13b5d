// The desktop program never vanishes without a word: when the engine (or the
// start-up) ends the process, a message box shows why first, with the status
// text and the reason in `boogie`, and the process ends with its code once
// the user has closed it.
#pragma once

#include <QString>

namespace telvo {

// Sets the engine's stop notice (model/boogie.h) to the box below.  A stop on
// the interface thread shows the box at once; a stop on an engine thread
// asks the interface thread to show it and waits there until it is closed
// (the first such stop does: any later one waits for the process to end).
// Should the interface thread not take the request within a minute (it is
// itself held, e.g. by the stopping thread), the reason goes to standard
// error instead and the process ends.
void InstallStopNotice();

// The box's text for a process ending with `code` (as a shell sees it, 0 to
// 255): the status text unless it is older than the computation that stops,
// and the stop's text in `boogie` as one line (when the stop wrote none, the
// line of the log that tells of the error, shell/stop_reason.h), each when
// there is one.
QString StopNoticeText(int code);

}  // namespace telvo
