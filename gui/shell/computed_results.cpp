#include "gui/shell/computed_results.h"

#include <QCoreApplication>
#include <QThread>
#include <array>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <iterator>
#include <utility>

#include "files/result_file.h"
#include "gui/shell/model_digest.h"
#include "gui/shell/reader_command.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/runstate.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

// The parts of the results, each held by a file of its own.
enum class Part { Flow, Compres, Con2res, Bed };
constexpr Part kParts[] = {Part::Flow, Part::Compres, Part::Con2res, Part::Bed};
constexpr int kPartCount = 4;

Unsaved KindOf(Part part) {
  switch (part) {
    case Part::Flow: return Unsaved::Flow;
    case Part::Compres:
    case Part::Con2res: return Unsaved::Concentrations;
    case Part::Bed: return Unsaved::Bed;
  }
  return Unsaved::Flow;
}

// What `result` and `resultb` hold: the six fields of every cell and the
// flux of every face.
std::uint64_t FlowDigest() {
  Digest d;
  for (const auto* a : {&Cvelx, &Cvely, &Cvelz, &Ckinen, &Cepsilon, &Pres, &Fflux}) d.Whole(*a);
  return d.Result();
}

// A case without constituents, or without a sediment mode, neither reads
// nor computes the part: it never changes.
std::uint64_t CompresDigest() {
  if (NoWq <= 0) return 0;
  Digest d;
  d.Whole(Cwq);
  return d.Result();
}

std::uint64_t Con2resDigest() {
  if (SedimentMode <= 0) return 0;
  Digest d;
  d.Whole(Cconc);
  return d.Result();
}

// What `bedres.t` holds: the levels of the grid points and, per bed column,
// the roughness, the bed-form height and the fractions of the layers.
std::uint64_t BedDigest() {
  if (SedimentMode == 0) return 0;
  Digest d;
  d.Whole(GridZ);
  d.Whole(Broughness);
  d.Whole(Bformheight);
  d.Whole(BSedDistrib);
  return d.Result();
}

std::uint64_t DigestOf(Part part) {
  switch (part) {
    case Part::Flow: return FlowDigest();
    case Part::Compres: return CompresDigest();
    case Part::Con2res: return Con2resDigest();
    case Part::Bed: return BedDigest();
  }
  return 0;
}

using Digests = std::array<std::uint64_t, kPartCount>;

Digests DigestsNow() {
  Digests d;
  for (Part part : kParts) d[static_cast<int>(part)] = DigestOf(part);
  return d;
}

struct PartState {
  bool heldKnown = false;  // a file was written or read whole since the start
  std::uint64_t held = 0;  // what the model held then
  bool unsaved = false;
  bool toTell = false;  // a computation left it unsaved, not told yet
};

// Written by the engine's threads (the writes they tell, the initial run's
// letters) and by the interface thread.
std::mutex Lock;
std::array<PartState, kPartCount> Parts;
Digests BeforeComputation{};
char ComputationLetter = 0;

PartState& StateOf(Part part) { return Parts[static_cast<int>(part)]; }

void Held(Part part, std::uint64_t digest) {
  std::lock_guard<std::mutex> g(Lock);
  PartState& s = StateOf(part);
  s.heldKnown = true;
  s.held = digest;
  s.unsaved = false;
  s.toTell = false;
}

// The parts the computation of `letter` computes.  Others it may change
// without computing them: the water quality starts the flow from its start
// values where none was computed or read, which is no result of its own.
bool Computes(char letter, Part part) {
  switch (letter) {
    case 'W': return part == Part::Flow || part == Part::Compres;  // the constituents beside the flow
    case 'C': return part == Part::Compres;
    default: return true;  // S: the flow, the sediment, the bed (and constituents beside them)
  }
}

// The parts the computation of `letter` changed since `before` are unsaved
// unless their file holds what it left.
void NoteChangedSince(char letter, const Digests& before) {
  const Digests now = DigestsNow();
  std::lock_guard<std::mutex> g(Lock);
  for (Part part : kParts) {
    const int p = static_cast<int>(part);
    if (now[p] == before[p] || !Computes(letter, part)) continue;
    PartState& s = StateOf(part);
    s.unsaved = !s.heldKnown || s.held != now[p];
    s.toTell = s.unsaved;
  }
}

// `result.003`: the stem, then digits only.
bool Numbered(const std::string& name, const char* stem) {
  const std::size_t n = std::strlen(stem);
  if (name.size() <= n || name.compare(0, n, stem) != 0) return false;
  return name.find_first_not_of("0123456789", n) == std::string::npos;
}

// The part a written file holds.  A computation's numbered writes hold
// nothing a Read command reads; the File menu's count under any name.
std::optional<Part> PartWrittenAs(const std::string& name, bool byUser) {
  if (name == ResultReadName() || (byUser && (name == "result" || Numbered(name, "result.")))) return Part::Flow;
  if (name == "bedres.t" || (byUser && Numbered(name, "bedres."))) return Part::Bed;
  if (name == "compres" || (byUser && Numbered(name, "compres."))) return Part::Compres;
  if (name == "con2res" || (byUser && Numbered(name, "con2res."))) return Part::Con2res;
  return std::nullopt;
}

// On the writing thread: the interface thread's writes are the File menu's.
void OutputReplaced(const std::string& name) {
  const QCoreApplication* app = QCoreApplication::instance();
  const bool byUser = app && QThread::currentThread() == app->thread();
  if (const std::optional<Part> part = PartWrittenAs(name, byUser)) Held(*part, DigestOf(*part));
}

// The initial run's letters that compute, and those that read a result back.
struct WatchedLetter {
  char letter;
  LetterAction action = nullptr;
};
WatchedLetter WatchedLetters[] = {{'W'}, {'S'}, {'C'}, {'R'}, {'O'}};

// What letter R read whole: the flow, and the bed where `bedres` was there
// for a sediment case.
void ResultFilesHeld(bool bed) {
  Held(Part::Flow, DigestOf(Part::Flow));
  if (bed) Held(Part::Bed, DigestOf(Part::Bed));
}

template <size_t N>
int WatchedLetterAction() {
  const WatchedLetter& w = WatchedLetters[N];
  if (w.letter == 'R') {
    const bool bed = SedimentMode != 0 && FileThere("bedres");
    const int r = w.action();
    if (r == 0) ResultFilesHeld(bed);
    return r;
  }
  if (w.letter == 'O') {
    const int r = w.action();
    // 2: no `fracres`, the others read.
    if (r == 0 || r == 2) MarkRestartFilesHeld();
    return r;
  }
  const Digests before = DigestsNow();
  const int r = w.action();
  NoteChangedSince(w.letter, before);
  return r;
}

template <size_t... N>
void InstallWatchedLetters(std::index_sequence<N...>) {
  const LetterAction wrappers[] = {WatchedLetterAction<N>...};
  for (size_t n = 0; n < sizeof...(N); ++n) {
    LetterAction& action = LetterTable[(unsigned char)WatchedLetters[n].letter].action;
    if (!action) continue;
    WatchedLetters[n].action = action;
    action = wrappers[n];
  }
}

std::vector<Unsaved> KindsWhere(bool PartState::*flag) {
  std::vector<Unsaved> kinds;
  std::lock_guard<std::mutex> g(Lock);
  for (Unsaved kind : {Unsaved::Flow, Unsaved::Concentrations, Unsaved::Bed})
    for (Part part : kParts)
      if (KindOf(part) == kind && StateOf(part).*flag) {
        kinds.push_back(kind);
        break;
      }
  return kinds;
}

}  // namespace

void WatchComputedResults() {
  // Once: a second call would wrap the wrappers.
  static const bool installed = [] {
    InstallWatchedLetters(std::make_index_sequence<std::size(WatchedLetters)>());
    OutputReplacedRoutine = OutputReplaced;
    return true;
  }();
  (void)installed;
}

bool IsComputedKind(Unsaved kind) {
  return kind == Unsaved::Flow || kind == Unsaved::Concentrations || kind == Unsaved::Bed;
}

bool ResultUnsaved(Unsaved kind) {
  std::lock_guard<std::mutex> g(Lock);
  for (Part part : kParts)
    if (KindOf(part) == kind && StateOf(part).unsaved) return true;
  return false;
}

void NoteResultsBeforeComputation(char letter) {
  BeforeComputation = DigestsNow();
  ComputationLetter = letter;
}

void NoteResultsAfterComputation() { NoteChangedSince(ComputationLetter, BeforeComputation); }

std::vector<Unsaved> TakeUnwrittenToTell() {
  std::vector<Unsaved> kinds = KindsWhere(&PartState::toTell);
  std::lock_guard<std::mutex> g(Lock);
  for (PartState& s : Parts) s.toTell = false;
  return kinds;
}

void MarkResultHeld(Unsaved kind) {
  for (Part part : kParts)
    if (KindOf(part) == kind) Held(part, DigestOf(part));
}

void MarkRestartFilesHeld() {
  if (NoWq > 0 && FileThere("compres")) Held(Part::Compres, DigestOf(Part::Compres));
  if (SedimentMode > 0 && FileThere("con2res")) Held(Part::Con2res, DigestOf(Part::Con2res));
}

void MarkResultUnsaved(Unsaved kind) {
  std::lock_guard<std::mutex> g(Lock);
  for (Part part : kParts)
    if (KindOf(part) == kind) StateOf(part).unsaved = true;
}

void DropResult(Unsaved kind) {
  std::lock_guard<std::mutex> g(Lock);
  for (Part part : kParts)
    if (KindOf(part) == kind) StateOf(part).unsaved = StateOf(part).toTell = false;
}

std::string ResultNotWritableReason(Unsaved kind) {
  std::lock_guard<std::mutex> g(Lock);
  if (kind == Unsaved::Bed && StateOf(Part::Bed).unsaved && ResultFormat == 15)
    return "The computed bed is not written: with F 48 15 the result file is resultb, and no bedres.t is written "
           "beside it";
  if (kind == Unsaved::Concentrations && StateOf(Part::Con2res).unsaved && NoWq > 0)
    return "The computed sediment concentrations are not written: in a case with water-quality constituents "
           "File > Write compres/con2res writes compres";
  return "";
}

bool RestartReadReplacesUnsaved() {
  const bool compres = NoWq > 0 && FileThere("compres");
  const bool con2res = SedimentMode > 0 && FileThere("con2res");
  std::lock_guard<std::mutex> g(Lock);
  return (compres && StateOf(Part::Compres).unsaved) || (con2res && StateOf(Part::Con2res).unsaved);
}

std::string UnwrittenResultsText(const std::vector<Unsaved>& kinds) {
  std::string text;
  for (Unsaved kind : kinds)
    text += std::string(text.empty() ? "Not written to a file: " : "; ") + UnsavedWhat(kind) + " (" +
            UnsavedWrittenBy(kind) + ")";
  return text;
}

void TellUnwrittenResults(const std::vector<Unsaved>& kinds) {
  if (kinds.empty()) return;
  std::string status = GetMessageText();
  while (!status.empty() && (status.back() == ' ' || status.back() == '.')) status.pop_back();
  const std::string told = UnwrittenResultsText(kinds);
  SetMessageText("%s", status.empty() ? told.c_str() : (status + ". " + told).c_str());
}

}  // namespace telvo
