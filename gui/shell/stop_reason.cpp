/*
 * Picks the text that explains a stop out of the log, the status text and the engine's last stop
 * text. NoteComputationStart and NoteTakenBackStop record what was there earlier; the later
 * queries leave out whatever still equals those notes or stands before the noted log length. One
 * lock guards the notes.
 */
#include "gui/shell/stop_reason.h"

#include <cstdio>
#include <mutex>

#include "model/boogie.h"
#include "model/runstate.h"
#include "model/trim.h"

namespace telvo {

namespace {

std::mutex NoteLock;
long LogStart = 0;
std::string StatusAtStart;
std::string TakenBack;

bool TellsOfAnError(const std::string& line) {
  return line.find("Error") != std::string::npos || line.find("error") != std::string::npos;
}

}  // namespace

long BoogieLength() {
  FILE* f = std::fopen("boogie", "r");
  if (!f) return 0;
  long n = 0;
  if (std::fseek(f, 0, SEEK_END) == 0) n = std::ftell(f);
  std::fclose(f);
  return n < 0 ? 0 : n;
}

void NoteComputationStart() {
  // The log and the status text are read before the lock is taken, so it is held only to store
  // them.
  const long length = BoogieLength();
  const std::string status = Trim(GetMessageText());
  std::lock_guard<std::mutex> g(NoteLock);
  LogStart = length;
  StatusAtStart = status;
}

std::string StopReasonLine() {
  long from;
  {
    std::lock_guard<std::mutex> g(NoteLock);
    from = LogStart;
  }
  return ReasonLineSince(from);
}

std::string ReasonLineSince(long from) {
  FILE* f = std::fopen("boogie", "r");
  if (!f) return {};
  // A log made afresh since the note is read whole.
  if (std::fseek(f, 0, SEEK_END) != 0 || std::ftell(f) < from) from = 0;
  std::fseek(f, from, SEEK_SET);
  std::string line, last, error;
  // Ends one line: blank ones are dropped, and a later error line replaces an earlier one.
  const auto take = [&] {
    const std::string text = Trim(line);
    if (!text.empty()) {
      last = text;
      if (TellsOfAnError(text)) error = text;
    }
    line.clear();
  };
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == '\n')
      take();
    else
      line.push_back((char)c);
  }
  // The last line may lack its line end.
  take();
  std::fclose(f);
  return error.empty() ? last : error;
}

void NoteTakenBackStop(const std::string& stopText) {
  std::lock_guard<std::mutex> g(NoteLock);
  TakenBack = stopText;
}

std::string StopTextOfThisStop() {
  const std::string text = LastStopText();
  std::lock_guard<std::mutex> g(NoteLock);
  return text == TakenBack ? std::string() : text;
}

std::string StatusSinceStart() {
  const std::string status = Trim(GetMessageText());
  std::lock_guard<std::mutex> g(NoteLock);
  return status == StatusAtStart ? std::string() : status;
}

std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    const char ch = c == '\n' || c == '\r' || c == '\t' ? ' ' : c;
    // A blank is kept only after a non-blank: "a\r\n b" gives "a b", as the first of three blanks
    // is added and two are skipped.
    if (ch != ' ' || (!line.empty() && line.back() != ' ')) line += ch;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

}  // namespace telvo
