#include "gui/shell/unsaved_edits.h"

#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gui/dialogs/cwarning.h"
#include "gui/dialogs/title_width.h"
#include "gui/shell/computed_results.h"
#include "gui/shell/desktop.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/model_digest.h"
#include "gui/shell/router.h"
#include "model/model.h"
#include "model/runstate.h"
#include "runctl/startup.h"

namespace telvo {

namespace {

constexpr int kKinds = 8;
static_assert(sizeof(ModelDigests::of) / sizeof(std::uint64_t) == kKinds);

int Clamped(int n, int high) { return n < 0 ? 0 : n > high ? high : n; }

// The records with an int before a double are added field by field, not as
// their bytes: the padding between the two holds whatever the last
// assignment of the whole record left there, which is no change of the
// user's.
void AddBlocks(Digest& d, int count) {
  for (int b = 1; b <= count; ++b) {
    const BlockRecord& r = Blocks[b];
    d.Add(&r, offsetof(BlockRecord, LastPoint) + sizeof r.LastPoint);
    d.Value(r.BlockDepth);
    d.Value(r.BlockLevel);
  }
}

void AddAttractions(Digest& d, int count) {
  for (int n = 1; n <= count; ++n) {
    const Attraction& a = Attractions[n];
    d.Value(a.i);
    d.Value(a.j);
    d.Value(a.type);
    d.Value(a.coef1);
    d.Value(a.coef2);
  }
}

std::uint64_t GridDigest() {
  Digest d;
  d.Whole(GridX);
  d.Whole(GridY);
  d.Whole(GridZ);
  const int blocks = Clamped(NoBlocks, MaxBlockRecords - 1);
  d.Value(NoBlocks);
  AddBlocks(d, blocks);
  d.Value(NoConnections);
  d.Add(Connections, sizeof(Connection) * Clamped(NoConnections, MaxConnections));
  // The cell list that 3D Grid built from them.
  d.Value(CellListDigest());
  return d.Result();
}

std::uint64_t DischargeDigest() {
  Digest d;
  for (int g = 1; g < NoDischargeGroupRecords; ++g) {
    const DischargeGroup& r = DischargeGroups[g];
    d.Value(r.Inflow);
    d.Value(r.ZeroGradient);
    d.Value(r.Component);
    d.Value(r.LevelFrom);
    d.Value(r.LevelTo);
    d.Value(r.Discharge);
    d.Value(r.Concentration);
    d.Value(r.NoSurfaces);
    d.Add(r.Surfaces, sizeof(int) * Clamped(r.NoSurfaces, MaxGroupSurfaces));
    d.Value(r.NoPoints);
    d.Add(r.X, sizeof(double) * Clamped(r.NoPoints, MaxGroupPoints));
    d.Add(r.Y, sizeof(double) * Clamped(r.NoPoints, MaxGroupPoints));
  }
  for (const SurfSource& s : SurfSources) {
    d.Value(s.Component);
    d.Value(s.Discharge);
    d.Value(s.NoCells);
    d.Add(&s.Cells[1], sizeof(int) * Clamped(s.NoCells, MaxSurfSourceCells));
  }
  return d.Result();
}

std::uint64_t RoughnessDigest() {
  Digest d;
  d.Whole(Broughness);
  d.Whole(RoughnessGrid);
  return d.Result();
}

// What Write control.new keeps of the dialogs' and the grid editor's
// settings.
std::uint64_t ParametersDigest() {
  Digest d;
  d.Value(Relax);
  d.Value(SolverIterations);
  d.Value(SolverMode);
  d.Value(SOUFlag);
  d.Value(TimeStep);
  d.Value(InnerIterMax);
  d.Value(iterGlobalMax);
  d.Value(Roughness);
  d.Value(AllOutflowCorr);
  d.Value(RhieChowRelaxation);
  d.Value(WallLawSides);
  d.Value(BlockCorrection2);
  const int points = Clamped(NoMovePointCount, MaxMovePoints - 1);
  d.Value(NoMovePointCount);
  d.Add(&NoMovePointI[1], sizeof(int) * points);
  d.Add(&NoMovePointJ[1], sizeof(int) * points);
  d.Value(NoAttractions);
  AddAttractions(d, Clamped(NoAttractions, MaxAttractions));
  return d.Result();
}

std::uint64_t GeodataDigest() {
  Digest d;
  d.Value(NoGeodata);
  d.Entries(GeoX, 0, NoGeodata);
  d.Entries(GeoY, 0, NoGeodata);
  d.Entries(GeoZ, 0, NoGeodata);
  return d.Result();
}

// The computed fields a reader may replace (`result`, `compres`, `con2res`).
std::uint64_t FlowDigest() {
  Digest d;
  for (const auto* a : {&Cvelx, &Cvely, &Cvelz, &Pres, &Ckinen, &Cepsilon}) d.Whole(*a);
  d.Whole(Cconc);
  d.Whole(Cwq);
  return d.Result();
}

// The computed results have no digest here: only a computation marks them
// (computed_results.h).
std::uint64_t DigestOf(Unsaved kind) {
  switch (kind) {
    case Unsaved::Grid: return GridDigest();
    case Unsaved::DischargeGroups: return DischargeDigest();
    case Unsaved::Roughness: return RoughnessDigest();
    case Unsaved::Parameters: return ParametersDigest();
    case Unsaved::Geodata: return GeodataDigest();
    case Unsaved::Flow:
    case Unsaved::Concentrations:
    case Unsaved::Bed: return 0;
  }
  return 0;
}

struct KindState {
  std::uint64_t reference = 0;
  bool unsaved = false;
  std::vector<std::string> mixedBy;  // the files of the refused reads, see NoteMixed
};
std::array<KindState, kKinds> Kinds;
// The reference belongs to the state after the computation numbered so; -1
// before the initial run has ended.
int ComputationsStarted = 0;
int ReferenceAfter = -1;

constexpr Unsaved kAll[kKinds] = {Unsaved::Grid,          Unsaved::DischargeGroups, Unsaved::Roughness,
                                  Unsaved::Parameters,    Unsaved::Geodata,         Unsaved::Flow,
                                  Unsaved::Concentrations, Unsaved::Bed};

KindState& StateOf(Unsaved kind) { return Kinds[static_cast<int>(kind)]; }

bool IsUnsaved(Unsaved kind) { return StateOf(kind).unsaved || (IsComputedKind(kind) && ResultUnsaved(kind)); }

// Only a change is sent: every setWindowModified sends the window's title
// and icon text to the X server anew, and while XCB reads the replies Xlib
// keeps a record of each such request (after every command, most of what
// stayed allocated from one round of mixed work to the next).
void ShowInTitle() {
  if (TheDesktop.frame && TheDesktop.frame->isWindowModified() != AnythingUnsaved())
    TheDesktop.frame->setWindowModified(AnythingUnsaved());
}

}  // namespace

std::uint64_t CellListDigest() {
  Digest d;
  d.Value(NoCells);
  d.Value(NoSurfaces);
  d.Value(NoPoints);
  d.Entries(Pointx, 0, (long long)NoPoints + 1);
  d.Entries(Pointy, 0, (long long)NoPoints + 1);
  d.Entries(Pointz, 0, (long long)NoPoints + 1);
  return d.Result();
}

// The initial run and every computation hold the start guard.
bool EngineAtRest() { return InitialRunEnded() && ComputationRunning.load() == 0; }

void NoteReferenceIfDue() {
  if (!EngineAtRest() || ReferenceAfter == ComputationsStarted) return;
  for (Unsaved kind : kAll) StateOf(kind).reference = DigestOf(kind);
  // After a computation of the Compute menu (the initial run's letters are
  // watched as they run): what it computed is unsaved where no file holds it.
  if (ReferenceAfter >= 0) NoteResultsAfterComputation();
  ReferenceAfter = ComputationsStarted;
  ShowInTitle();
}

void NoteEdits() {
  if (!EngineAtRest()) return;
  if (ReferenceAfter != ComputationsStarted) {
    // The first look after a computation: what it left is its result.
    NoteReferenceIfDue();
    return;
  }
  for (Unsaved kind : kAll) {
    KindState& s = StateOf(kind);
    const std::uint64_t now = DigestOf(kind);
    if (now != s.reference) s.unsaved = true;
    s.reference = now;
  }
  ShowInTitle();
}

void NoteEditsBeforeComputation(char letter) {
  NoteEdits();
  NoteResultsBeforeComputation(letter);
  ++ComputationsStarted;
}

void MarkWritten(Unsaved kind) {
  StateOf(kind) = {DigestOf(kind), false, {}};
  if (IsComputedKind(kind)) MarkResultHeld(kind);
  ShowInTitle();
}

void TakeReference(Unsaved kind) { StateOf(kind).reference = DigestOf(kind); }

void MarkUnsaved(Unsaved kind) {
  if (IsComputedKind(kind))
    MarkResultUnsaved(kind);
  else
    StateOf(kind).unsaved = true;
  ShowInTitle();
}

void TrackEdit(Unsaved kind, const std::function<void()>& edit) {
  const std::uint64_t before = DigestOf(kind);
  edit();
  const std::uint64_t after = DigestOf(kind);
  if (after == before) return;
  MarkUnsaved(kind);
  // While a computation works its end sets the next reference.
  if (EngineAtRest()) StateOf(kind).reference = after;
}

ModelDigests TakeModelDigests() {
  ModelDigests d;
  for (Unsaved kind : kAll) d.of[static_cast<int>(kind)] = kind == Unsaved::Flow ? FlowDigest() : DigestOf(kind);
  return d;
}

std::vector<Unsaved> ChangedSince(const ModelDigests& before) {
  const ModelDigests now = TakeModelDigests();
  std::vector<Unsaved> changed;
  for (Unsaved kind : kAll)
    if (now.of[static_cast<int>(kind)] != before.of[static_cast<int>(kind)]) changed.push_back(kind);
  return changed;
}

void TakeReferenceOfAll() {
  for (Unsaved kind : kAll) TakeReference(kind);
}

void NoteMixed(const std::vector<Unsaved>& kinds, const std::string& files) {
  for (Unsaved kind : kinds) {
    KindState& s = StateOf(kind);
    s.reference = DigestOf(kind);
    s.unsaved = false;
    if (IsComputedKind(kind)) DropResult(kind);
    if (std::find(s.mixedBy.begin(), s.mixedBy.end(), files) == s.mixedBy.end()) s.mixedBy.push_back(files);
  }
  ShowInTitle();
}

void ClearMixedLeftBy(const std::string& files) {
  for (Unsaved kind : kAll) {
    KindState& s = StateOf(kind);
    if (std::erase(s.mixedBy, files) == 0) continue;
    s.reference = DigestOf(kind);
  }
  ShowInTitle();
}

std::vector<Unsaved> MixedKinds() {
  std::vector<Unsaved> kinds;
  for (Unsaved kind : kAll)
    if (!StateOf(kind).mixedBy.empty()) kinds.push_back(kind);
  return kinds;
}

std::vector<Unsaved> UnsavedEdits() {
  std::vector<Unsaved> kinds;
  for (Unsaved kind : kAll)
    if (IsUnsaved(kind)) kinds.push_back(kind);
  return kinds;
}

bool AnythingUnsaved() { return !UnsavedEdits().empty(); }

const char* UnsavedWhat(Unsaved kind) {
  switch (kind) {
    case Unsaved::Grid: return "the grid (blocks, grid points, bed and water levels, cells)";
    case Unsaved::DischargeGroups: return "the discharge groups, their areas and the surface sources";
    case Unsaved::Roughness: return "the painted roughness";
    case Unsaved::Parameters: return "the water-flow parameters, NoMovePoints and attractions";
    case Unsaved::Geodata: return "the geodata points";
    case Unsaved::Flow: return "the computed flow";
    case Unsaved::Concentrations: return "the computed concentrations";
    case Unsaved::Bed: return "the computed bed";
  }
  return "";
}

const char* UnsavedWrittenBy(Unsaved kind) {
  switch (kind) {
    case Unsaved::Grid:
    case Unsaved::DischargeGroups: return "File > Write unstruc file";
    case Unsaved::Roughness: return "File > Write bedrough.t file";
    case Unsaved::Parameters: return "File > Write control.new";
    case Unsaved::Geodata: return "File > Write geodata file";
    case Unsaved::Flow:
    case Unsaved::Bed: return "File > Write result file";
    case Unsaved::Concentrations: return "File > Write compres/con2res";
  }
  return "";
}

std::string UnsavedList() {
  std::string list;
  for (Unsaved kind : UnsavedEdits()) {
    if (!list.empty()) list += "\n";
    list += std::string("- ") + UnsavedWhat(kind) + " (" + UnsavedWrittenBy(kind) + ")";
  }
  return list;
}

std::string FileSaveText() {
  NoteEdits();
  std::string writers;
  for (Unsaved kind : UnsavedEdits()) {
    const std::string by = UnsavedWrittenBy(kind);
    if (writers.find(by) == std::string::npos) writers += (writers.empty() ? "" : ", ") + by;
  }
  if (writers.empty()) return "Save writes no file: every change is written already";
  return "Save writes no file: the changes not written are written by " + writers;
}

bool AskBeforeReplacing(const std::vector<Unsaved>& kinds, const char* files) {
  return AskBeforeDropping(kinds,
                           "Reading " + std::string(files) + " replaces these changes, which are not written to a file:",
                           "Read it all the same?", "Read");
}

bool AskBeforeDropping(const std::vector<Unsaved>& kinds, const std::string& lead, const char* question,
                       const char* act) {
  NoteEdits();
  std::string list;
  for (Unsaved kind : kinds)
    if (IsUnsaved(kind)) list += std::string("\n- ") + UnsavedWhat(kind) + " (" + UnsavedWrittenBy(kind) + ")";
  if (list.empty()) return true;
  const QString text = QString::fromStdString(lead + list + "\n\n" + question);
  QMessageBox box(QMessageBox::Warning, AppTitle, text, QMessageBox::NoButton, TheDesktop.frame);
  QPushButton* go = box.addButton(act, QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(cancel);
  box.setEscapeButton(cancel);
  KeepTitleWhole(box);
  box.exec();
  return box.clickedButton() == go;
}

bool WriteUnsavedEdits() {
  // The command ids of the writers, in the order of the kinds.
  constexpr int kWriter[kKinds] = {32775, 32775, 33064, 32824, 32832, 32826, 32828, 32826};
  for (Unsaved kind : kAll) {
    if (!IsUnsaved(kind)) continue;
    // The unstruc file writes the grid and the groups at once, the result
    // file the flow and the bed.
    if (!Router().Run(kWriter[static_cast<int>(kind)])) {
      ShowWarning((std::string(UnsavedWrittenBy(kind)) + " cannot run now: " + UnsavedWhat(kind) +
                   " not written").c_str());
      return false;
    }
    if (!IsUnsaved(kind)) continue;
    // A writer that refused has shown why; one that cannot write this part
    // (no `bedres.t` beside a binary result) says it here.
    if (const std::string why = ResultNotWritableReason(kind); !why.empty()) ShowWarning(why.c_str());
    return false;
  }
  return true;
}

}  // namespace telvo
