// The application's command map: the three computations, the file writers
// whose routines exist, the about box, New, Open, Save and Exit.  The commands run
// on the interface thread and do not redraw the view.  "Write result file",
// "Write compres/con2res" and "Make porosity file" (file_writer_commands.cpp),
// "Waterflow parameters" and "Print Setup" register with the modules that
// build them.
#include <QFileDialog>
#include <QMessageBox>
#include <string>

#include "control/control_new.h"
#include "files/unstruc.h"
#include "gui/commands/command_guard.h"
#include "gui/dialogs/about_dialog.h"
#include "gui/dialogs/cwarning.h"
#include "gui/dialogs/title_width.h"
#include "gui/editors/group_checks.h"
#include "gui/shell/case_folder.h"
#include "gui/shell/desktop.h"
#include "gui/shell/document.h"
#include "gui/shell/linked_outputs.h"
#include "gui/shell/main_frame.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/shell/stop_reason.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/shell/written_files.h"
#include "model/alloc.h"
#include "model/folder_lock.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/pause.h"
#include "runctl/compute_refusals.h"
#include "runctl/compute_threads.h"
#include "sediment/sediment_startup.h"

namespace telvo {

namespace {

// The settings a computation's start-up would end the whole program on (and
// with it the user's edits): asked first, and refused in a box.  The engine
// stops on the same checks with its exit codes.
std::string WaterflowSettings() {
  const char* refused = WaterFlowSettingsRefusal();
  return refused ? OneLine(refused) : std::string();
}
std::string SedimentSettings() {
  const SedimentStartRefusal r = SedimentSettingsRefusal();
  return r.code != 0 ? OneLine(r.text) : std::string();
}
std::string NoSettingsCheck() { return ""; }

// A computation runs over the blocks' cells.  The desktop computes on the
// grid in memory, which Delete last block may have left without a block
// while `unstruc` still holds one: the refusal names that grid, not the file
// the engine's words name ("unstruc gives none").
std::string NoBlockRefusal(char letter) {
  if (NoBlocks >= 1) return "";
  return std::string("No block in the grid in memory before ") + letter +
         ": Blocks > Add block and Size block make one, File > Read unstruc file reads those of unstruc";
}

// A computation is refused, with the same warning as the edits, while
// another one (or the initial run) holds the start guard, while an output it
// writes is a link onto an input, on an empty cell list, whose arrays it
// would otherwise read, on a grid its letter may not run on, and on settings
// its start-up stops on.  The guard is taken here and
// handed to the computation's thread, so that two quick starts cannot both
// pass.  A started computation changes the status texts: the Text view
// follows them.
void StartComputation(ThreadEntry entry, char letter, std::string (*settings)()) {
  if (!TakeComputationGuard()) {
    ShowWarning(ComputationRunningText);
    return;
  }
  // Looked at each time: the user may have mended the link since.
  if (const std::string linked = LinkedOutputRefusal(letter); !linked.empty()) {
    ReleaseComputationGuard();
    ShowWarning(linked.c_str());
    return;
  }
  if (!CellListArraysReady() || NoCells < 1) {
    ReleaseComputationGuard();
    ShowWarning(NoCellListText);
    return;
  }
  // Its log and its results go to the case folder.
  if (const std::string unwritable = CaseFolderUnwritable(); !unwritable.empty()) {
    ReleaseComputationGuard();
    ShowWarning((unwritable + ": a computation writes its log and results there").c_str());
    return;
  }
  std::string refused = NoBlockRefusal(letter);
  if (refused.empty()) refused = ComputeRefusal(letter);
  if (refused.empty()) refused = settings();
  if (!refused.empty()) {
    ReleaseComputationGuard();
    ShowWarning(refused.c_str());
    return;
  }
  // An engine may be computing in the same folder.
  if (!HoldCaseFolder()) {
    ReleaseComputationGuard();
    ShowWarning(CaseFolderBusyText().c_str());
    return;
  }
  // What the user changed so far stays unsaved; what the computation
  // changes is its result.
  NoteEditsBeforeComputation(letter);
  // The stop box shows what this computation writes, not what was before.
  NoteComputationStart();
  // One outer loop asked of a computation that ended first is not this one's.
  DropOuterLoopHold();
  // The outcome told at its end is this computation's.
  ErrorFlag = 0;
  ComputationThreadStarts();
  if (!StartHoldingGuard(entry)) {
    ComputationThreadEnded("");
    ShowWarning("Could not start the computation thread");
    return;
  }
  if (TheDesktop.document) TheDesktop.document->WatchComputation();
}

// A computation of the Compute menu returns from a write that fails: the
// old file stays, the program goes on with the computed flow in memory, and
// the document tells the user when the computation has ended (its thread
// has left the failure first).
template <ThreadEntry entry>
void ReturningOnWriteFailure(void* argument) {
  std::string failed;
  {
    ReturnOnWriteFailure keepRunning;
    entry(argument);
    failed = keepRunning.Failure();
  }
  ComputationThreadEnded(failed);
}

void OnWaterflow() { StartComputation(ReturningOnWriteFailure<WaterFlowThread>, 'W', WaterflowSettings); }
void OnSediments() { StartComputation(ReturningOnWriteFailure<SedimentThread>, 'S', SedimentSettings); }
void OnWaterquality() { StartComputation(ReturningOnWriteFailure<WaterQualityThread>, 'C', NoSettingsCheck); }

// control.new is no control file of the case: each write says what it holds
// and how its lines reach `control`.
void ShowControlNewContents() {
  QMessageBox box(QMessageBox::Information, AppTitle, ControlNewText, QMessageBox::Ok, TheDesktop.frame);
  KeepTitleWhole(box);
  box.exec();
}

void OnWriteUnstruc() {
  if (RefusedWhileComputing()) return;
  // Written even after the warning: the grid-point files are still of use.
  if (NoCells < 2) ShowWarning("3D Grid not generated. Grid data will not be in Unstruc file");
  if (!WriteAndTell([] { return WriteUnstrucFile() >= 0; })) return;
  MarkWritten(Unsaved::Grid);
  MarkWritten(Unsaved::DischargeGroups);
  // Written as the user left them, and said: a computation refuses a group
  // without a face, in this program and in the engine on the file, and the
  // engine computes with what control replaces.
  std::string said;
  if (const std::string empty = RecordsWithoutAreas(); !empty.empty())
    said += "unstruc is written with records that act without an area:\n" + empty;
  if (const std::string replaced = RecordsControlReplaces(); !replaced.empty())
    said += "The engine computes these with the values of control, not with those written:\n" + replaced;
  if (!said.empty()) {
    said.pop_back();
    // The status line keeps what was written; the box may say more than it holds.
    ShowWarning(GetMessageText().c_str(), QString::fromStdString(said));
  }
}

void OnWriteControlNew() {
  if (!WriteAndTell(WriteControlNew)) return;
  MarkWritten(Unsaved::Parameters);
  ShowControlNewContents();
}

void OnAbout() {
  CAboutDlg about;
  about.exec();
}

// The document holds no data and reads and writes no file: New, Open and
// Save change nothing, and each says in the status line which command does
// what the user may have wanted.
void OnFileNew() { SetMessageText("%s", FileNewText); }

void OnFileOpen() {
  QFileDialog::getOpenFileName(TheDesktop.frame, "Open");
  SetMessageText("%s", FileOpenText);
}

void OnFileSave() { SetMessageText("%s", FileSaveText().c_str()); }

void OnExit() {
  if (TheDesktop.frame) TheDesktop.frame->close();
}

const bool kApplicationCommands = RegisterCommands(CommandMap::Application,
                                                   {
                                                       {32785, {OnWaterflow, nullptr}},
                                                       {32786, {OnSediments, nullptr}},
                                                       {32787, {OnWaterquality, nullptr}},
                                                       {32775, {OnWriteUnstruc, UpdateWhenEngineReady}},
                                                       // Writes settings only, no arrays.
                                                       {32824, {OnWriteControlNew, UpdateWhenControlRead}},
                                                       {57664, {OnAbout, nullptr}},
                                                       {57600, {OnFileNew, nullptr}},
                                                       {57601, {OnFileOpen, nullptr}},
                                                       {57603, {OnFileSave, nullptr}},
                                                       {57665, {OnExit, nullptr}},
                                                   });

}  // namespace

}  // namespace telvo
