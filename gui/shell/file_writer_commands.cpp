// The File menu's writers of the current fields: "Write result file",
// "Write compres/con2res" and "Make porosity file" (application map), and the
// exports for other tools (document map).  Each holds the one-computation
// guard while it writes, so that no computation changes the fields under the
// file; a writer that fails (a file that cannot be opened, or a write that
// fails and leaves the old file as it was) leaves the reason in the status
// text, and the command shows it in a box and goes on.  One that wrote names
// its files in the status text.
#include <functional>

#include "files/bedrough.h"
#include "files/cell_tables.h"
#include "files/paraview_export.h"
#include "files/porosity_file.h"
#include "files/restart_files.h"
#include "files/result_file.h"
#include "files/stl_export.h"
#include "files/tecplot_export.h"
#include "gui/commands/command_guard.h"
#include "gui/dialogs/cwarning.h"
#include "gui/shell/reader_command.h"
#include "gui/shell/readiness.h"
#include "gui/shell/router.h"
#include "gui/shell/unsaved_edits.h"
#include "gui/shell/written_files.h"
#include "model/boogie.h"
#include "model/model.h"
#include "model/output_file.h"
#include "model/runstate.h"

namespace telvo {

namespace {

// True when the writer wrote.
bool GuardedWrite(const std::function<bool()>& write) {
  CommandGuard guard;
  return guard.Held() && WriteAndTell(write);
}

void OnWriteResult() {
  const bool written = GuardedWrite([] {
    WriterBusyFlag = 1;
    const int r = WriteResultFile();
    // A complete write clears the flag itself; a failed one must not leave it set.
    WriterBusyFlag = 0;
    return r >= 0;
  });
  if (written) MarkWritten(Unsaved::Flow);
}

// Exactly one of the two files: the constituents when there are any.
void OnWriteRestart() {
  GuardedWrite([] { return (NoWq > 0 ? WriteCompres() : WriteCon2res()) == 0; });
}

// The maker leaves its reason as the last line of its log `boogie.por`.  It
// reads `geodata`, whose fatal refusal is told as a reader command's.
bool MakePorosityOrSayWhy() {
  if (MakePorosityFile() == 0) return true;
  const std::string reason = LastLogLine("boogie.por");
  if (reason.empty())
    SetMessageText("Porosity file not made, see boogie.por");
  else
    SetMessageText("Porosity file not made: %s", reason.c_str());
  return false;
}

void OnMakePorosityFile() {
  RunReader("geodata", [] { GuardedWrite(MakePorosityOrSayWhy); });
}

// Without a roughness on the bed columns there is nothing to export: said,
// rather than an empty command.
void OnWriteBedroughT() {
  const bool written = GuardedWrite([] {
    if (HasColumnRoughness()) return WriteBedroughT();
    SetMessageText("No roughness on the bed columns: bedrough.t not written");
    return false;
  });
  if (written) MarkWritten(Unsaved::Roughness);
}

CommandHandler Export(bool (*writer)()) {
  return {[writer] { GuardedWrite(writer); }, UpdateWhenEngineReady};
}

const bool kFileWriterCommands =
    RegisterCommands(CommandMap::Application, {
                                                  {32826, {OnWriteResult, UpdateWhenEngineReady}},
                                                  {32828, {OnWriteRestart, UpdateWhenEngineReady}},
                                                  {32831, {OnMakePorosityFile, UpdateWhenEngineReady}},
                                              }) &&
    RegisterCommands(CommandMap::Document, {
                                               {32958, Export(ExportTecplotParaView2D)},
                                               {32961, Export(ExportTecplot3D)},
                                               {32987, Export(ExportParaView3D)},
                                               {33006, Export(ExportNagelPkt)},
                                               {33031, Export(ExportGeometryStl)},
                                               {33064, {OnWriteBedroughT, UpdateWhenEngineReady}},
                                           });

}  // namespace

}  // namespace telvo
