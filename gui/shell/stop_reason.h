// Where the reason of a stop stands.  A stop often writes its reason and then
// a dump of the values it found (the corners of a cell, the iteration), so
// the log's last line is seldom the reason; and the status text may still be
// the one an earlier command left.  The compute commands note the log and
// the status text as they start a computation; the stop box then shows only
// what this computation wrote.
#pragma once

#include <string>

namespace telvo {

// Notes the length of `boogie` and the status text as they stand now.
void NoteComputationStart();

// The length of `boogie` now (0 when it cannot be read).
long BoogieLength();
// Of the lines written to `boogie` since it was `from` long (the whole log
// when it is shorter now), the last that tells of an error ("Error",
// "error"), else the last that holds text; "" when there is none.
std::string ReasonLineSince(long from);

// The text with its line ends as blanks, runs of blanks as one, trimmed: a
// reason the engine wrote over several lines reads as the sentence it is.
std::string OneLine(const std::string& text);

// The line of `boogie` that says why the process stops: of the lines written
// since the note (the whole log without one), the last that tells of an
// error ("Error", "error"), else the last that holds text; "" when there is
// none or the log cannot be read.
std::string StopReasonLine();

// A reader command took back a fatal stop (reader_command.h): its text
// stays the engine's last stop text, which tells of no later stop.
void NoteTakenBackStop(const std::string& stopText);
// The engine's text of the stop that ends the process (LastStopText), or ""
// when that is still the text of a stop a reader command took back: this
// stop wrote none of its own.
std::string StopTextOfThisStop();

// The status text, trimmed, or "" when it is still the one noted at the
// computation's start (an older text that does not tell of this stop).
std::string StatusSinceStart();

}  // namespace telvo
