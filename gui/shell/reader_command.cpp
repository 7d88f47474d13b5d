#include "gui/shell/reader_command.h"

#include <sys/stat.h>

#include <QString>
#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include "files/timei.h"
#include "gui/dialogs/cwarning.h"
#include "gui/shell/stop_reason.h"
#include "gui/shell/unsaved_edits.h"
#include "model/boogie.h"
#include "model/text_input.h"
#include "model/runstate.h"
#include "runctl/compute_refusals.h"
#include "runctl/compute_threads.h"
#include "runctl/startup.h"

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

// A refusal the reader returned, its reason in the status text (a file that
// cannot be opened): told as a fatal one is, the reader's name before a
// reason that does not begin with an error's own name, and the same line as
// the last of `boogie`, where a reader may have written its warning in
// other words.
std::string ReturnedRefusal(const char* reader, long logBefore) {
  std::string refused = OneLine(GetMessageText());
  if (refused.empty()) refused = ReasonLineSince(logBefore);
  if (refused.rfind("Error", 0) != 0) refused = std::string("Error reading ") + reader + " file: " + refused;
  if (OneLine(LastLogLine()) != refused) BoogieTryPrintf("%s\n", refused.c_str());
  SetMessageText("%s", refused.c_str());
  return refused;
}

// What a refused read had replaced by then.  No reader replaces the
// parameters of the dialogs, the NoMovePoints or the attractions: the base
// roughness that the reader of `bedrough` takes from the Strickler value, as
// every computation does, leaves no part of them mixed, and the user's
// edits of them stay unsaved.
std::vector<Unsaved> ReplacedSince(const ModelDigests& before) {
  std::vector<Unsaved> changed = ChangedSince(before);
  std::erase(changed, Unsaved::Parameters);
  return changed;
}

// The box of a refused read, with what the read had replaced by then.
bool Refused(const char* files, const ModelDigests& before, const std::string& refused) {
  const std::vector<Unsaved> changed = ReplacedSince(before);
  TakeReferenceOfAll();
  ShowReaderRefusal({refused, ReaderRefusalText(refused, Listed(changed), FilesThere(files).c_str()), changed, files});
  return false;
}

// Runs `read` with this thread's fatal stops taken back: nothing when it ran
// to its end, else the refusal, one line.
std::optional<std::string> TakeBackStops(const std::function<void()>& read) {
  const std::string stopBefore = LastStopText();
  const long logBefore = BoogieLength();
  const unsigned long long streams = InputStreamMark();
  try {
    UnwindFatalStops takeBack;
    read();
    return std::nullopt;
  } catch (const FatalStopUnwind&) {
    // The stop skipped the reader's close: its stream, the descriptor and
    // the file's text would stay at every refused read.
    CloseInputStreamsSince(streams);
  }
  // A later stop that writes no text of its own must not show this one's.
  NoteTakenBackStop(LastStopText());
  return RefusalOf(stopBefore, logBefore);
}

// The start-up's refusals, from the initial run's thread and the interface
// thread, until the document takes them.
std::mutex StartupLock;
std::vector<StartupRefusal> StartupRefusals;

// The reading letters with the files they read, as the File commands that
// read the same name them, and the letter's own action.
struct LetterReader {
  char letter;
  const char* files;
  LetterAction read = nullptr;
};
LetterReader LetterReaders[] = {
    {'U', UnstrucFiles},
    {'R', ResultFiles},
    {'O', RestartFiles},
    {'G', "wlinit"},
    {'V', "geodata"},
};
LetterReader TimeiReader{0, "timei"};

// On the initial run's thread.  The letter's own switches (ReadBusyFlag) are
// released as its normal end releases them.
int RunLetterReader(const char* files, const std::function<int()>& read) {
  const ModelDigests before = TakeModelDigests();
  int result = 0;
  const std::optional<std::string> refused = TakeBackStops([&read, &result] { result = read(); });
  if (!refused) return result;
  ReadBusyFlag = 0;
  const std::vector<Unsaved> changed = ReplacedSince(before);
  NoteStartupRefusal(
      {{*refused, ReaderRefusalText(*refused, Listed(changed), FilesThere(files).c_str()), changed, files}, true});
  // The reason is the last line of `boogie` already: an empty status text
  // adds no second one as the letters end.
  SetMessageText("%s", "");
  return 1;
}

template <size_t N>
int TakenBackLetter() {
  return RunLetterReader(LetterReaders[N].files, LetterReaders[N].read);
}

int TakenBackTimei() { return RunLetterReader(TimeiReader.files, TimeiReader.read); }

// The files of a reading letter checked before an earlier letter writes:
// refused as the letter itself refuses them.
int TakenBackCheck(char letter, const std::function<int()>& judge) {
  for (const LetterReader& r : LetterReaders)
    if (r.letter == letter) return RunLetterReader(r.files, judge);
  return judge();
}

// The refusal of the last computation's inputs, until the document takes it.
std::mutex ComputationRefusalLock;
std::optional<ReaderRefusal> LastComputationRefusal;

// On the computation's thread, before it computes.  A refusal that returns
// has left its line as the status text, as a stop leaves it in `boogie`.
int TakenBackInputs(EntryInputs inputs) {
  int result = 0;
  std::optional<std::string> refused = TakeBackStops([inputs, &result] { result = inputs(); });
  if (!refused && result > 0) refused = OneLine(GetMessageText());
  if (!refused) return result;
  // The rows read before the refusal are no series: the next computation
  // reads the file afresh.
  ClearTimei();
  std::lock_guard<std::mutex> g(ComputationRefusalLock);
  LastComputationRefusal = ReaderRefusal{*refused, ReaderRefusalText(*refused, "", "timei")};
  return std::max(result, 1);
}

// A letter without an action stays without one.
template <size_t... N>
void InstallLetterReaders(std::index_sequence<N...>) {
  const LetterAction wrappers[] = {TakenBackLetter<N>...};
  for (size_t n = 0; n < sizeof...(N); ++n) {
    LetterAction& action = LetterTable[(unsigned char)LetterReaders[n].letter].action;
    if (!action) continue;
    LetterReaders[n].read = action;
    action = wrappers[n];
  }
}

}  // namespace

void NoteStartupRefusal(StartupRefusal refusal) {
  std::lock_guard<std::mutex> g(StartupLock);
  StartupRefusals.push_back(std::move(refusal));
}

bool FileThere(const char* name) {
  struct stat st;
  return lstat(name, &st) == 0;
}

std::string FilesThere(const std::string& files) {
  std::vector<std::string> there;
  // The names stand between ", " and " and ".
  for (size_t from = 0; from <= files.size();) {
    const size_t comma = files.find(", ", from), word = files.find(" and ", from);
    const size_t end = std::min({comma, word, files.size()});
    const std::string name = files.substr(from, end - from);
    // A name that is there in any form (a link that leads nowhere too) is
    // one the reader met.
    if (!name.empty() && FileThere(name.c_str())) there.push_back(name);
    from = end + (end == comma ? 2 : end == word ? 5 : 1);
  }
  if (there.empty()) return files;
  std::string named;
  for (size_t k = 0; k < there.size(); ++k)
    named += (k == 0 ? "" : k + 1 == there.size() ? " and " : ", ") + there[k];
  return named;
}

std::string ReaderRefusalText(const std::string& refused, const std::string& changed, const char* files) {
  if (changed.empty()) return refused + "\n\nNothing of it was kept: the program goes on with what it held.";
  return refused + "\n\nThe model had changed already when the file was refused: " + changed +
         ". What it holds now is neither the files' nor what was loaded before. The files on disk are untouched (" +
         files + "): mend the refused file and read them again, and write none of them before.";
}

bool RunReader(const char* files, const std::function<void()>& read) {
  const ModelDigests before = TakeModelDigests();
  const std::optional<std::string> refused = TakeBackStops(read);
  return refused ? Refused(files, before, *refused) : true;
}

bool RunReturningReader(const char* reader, const char* files, const std::function<int()>& read) {
  const ModelDigests before = TakeModelDigests();
  const long logBefore = BoogieLength();
  int result = 0;
  std::optional<std::string> refused = TakeBackStops([&read, &result] { result = read(); });
  if (!refused && result >= 0) return true;
  if (!refused) refused = ReturnedRefusal(reader, logBefore);
  return Refused(files, before, *refused);
}

void ShowReaderRefusal(const ReaderRefusal& r) {
  NoteMixed(r.mixed, r.files);
  ShowWarning(r.refused.c_str(), QString::fromLatin1(r.text.c_str()));
}

void TakeBackInitialRunReaders() {
  // Once: a second call would wrap the wrappers.
  static const bool installed = [] {
    InstallLetterReaders(std::make_index_sequence<std::size(LetterReaders)>());
    TimeiReader.read = TimeiFirstRoutine;
    if (TimeiFirstRoutine) TimeiFirstRoutine = TakenBackTimei;
    ReaderCheckRoutine = TakenBackCheck;
    return true;
  }();
  (void)installed;
}

bool RunStartupReader(const char* files, const std::function<void()>& read) {
  const std::optional<std::string> refused = TakeBackStops(read);
  if (!refused) return true;
  NoteStartupRefusal({{*refused, ReaderRefusalText(*refused, "", files)}, false});
  return false;
}

std::vector<StartupRefusal> TakeStartupRefusals() {
  std::lock_guard<std::mutex> g(StartupLock);
  return std::exchange(StartupRefusals, {});
}

void TakeBackComputationInputs() { EntryInputsRoutine = TakenBackInputs; }

std::optional<ReaderRefusal> TakeComputationRefusal() {
  std::lock_guard<std::mutex> g(ComputationRefusalLock);
  return std::exchange(LastComputationRefusal, std::nullopt);
}

}  // namespace telvo
