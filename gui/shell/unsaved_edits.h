// What the user changed that no file holds yet.  The program compares the
// model with the state it last read or wrote, kind by kind, after every
// command and mouse edit: a kind that differs stays unsaved until the
// command that writes it has written it.  The main window shows an asterisk
// in its title while anything is unsaved, and asks before it closes.
//
// A computation changes the grid (a moving surface, a bed), the discharges
// (a time series) and the roughness (of a bed) as it computes: those are its
// results, not the user's edits.  So the state a computation leaves is
// taken as the new reference when it has ended; what the user changed before
// it started stays unsaved.  What it computed (the flow, the concentrations,
// the bed) is unsaved while no file holds it (computed_results.h): a run
// stopped before it wrote, a write that failed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace telvo {

enum class Unsaved {
  Grid,             // the block grid, its levels, the blocks and the cell list
  DischargeGroups,  // the discharge groups, their areas and the surface sources
  Roughness,        // the painted roughness of the bed columns
  Parameters,       // the water-flow parameters, NoMovePoints and attractions
  Geodata,          // the terrain points added or deleted in the view
  Flow,             // a computed flow that no file holds
  Concentrations,   // computed concentrations (constituents, suspended sediment) that no file holds
  Bed,              // a computed bed (levels, column roughness, fractions) that no file holds
};

// Neither the initial run nor a computation works: the model and the
// status text are the commands' own.
bool EngineAtRest();
// Before a command or a mouse edit: once the initial run or a computation
// has ended, the state it left becomes the reference.  Cheap.
void NoteReferenceIfDue();
// After a command or a mouse edit: every kind that differs from the
// reference becomes unsaved, and the reference follows.  Nothing is compared
// while a computation (or the initial run) works.
void NoteEdits();
// As a computation of `letter` (W, S or C) starts: NoteEdits, and the state
// the computation leaves will be the next reference.
void NoteEditsBeforeComputation(char letter);

// The state of `kind` as it is now is the one a file holds (after a write
// or a read of that file): no longer unsaved.
void MarkWritten(Unsaved kind);
// The state of `kind` as it is now is only the reference for later
// comparisons (a read or a derivation that is not the user's edit); an
// earlier edit stays unsaved.
void TakeReference(Unsaved kind);
void MarkUnsaved(Unsaved kind);
// Runs `edit` and marks `kind` unsaved when it changed that kind's state:
// for the edits allowed while a computation runs, which the comparisons
// after the commands do not see.
void TrackEdit(Unsaved kind, const std::function<void()>& edit);

// A digest of the cell list (its counts and points): what the values of
// the cells are numbered by.
std::uint64_t CellListDigest();

// The state of every kind, the computed flow included, before a reader
// command: a read that is refused part-way tells afterwards what it had
// replaced already.
struct ModelDigests {
  std::uint64_t of[8];
};
ModelDigests TakeModelDigests();
// What differs from `before`, as UnsavedWhat names it ("the computed flow"
// for the flow fields), in the order of the enum.
std::vector<Unsaved> ChangedSince(const ModelDigests& before);
// What a refused read left is no edit of the user's: every kind takes the
// state as it is now as its reference; earlier edits stay unsaved.
void TakeReferenceOfAll();

// A refused read of `files` (its command's list, "bedres, result and
// resultb") had replaced `kinds` in part when it was refused: what they hold
// is neither the files' nor what was there before, and an edit of the
// user's in them is gone.  They are mixed, and no longer the user's unsaved
// edits, until a read or a write of their file (MarkWritten) or a whole read
// of the same files (ClearMixedLeftBy).
void NoteMixed(const std::vector<Unsaved>& kinds, const std::string& files);
// A whole read of `files` has replaced again all that a refused read of the
// same files had replaced: the marks that read left go; a mark that another
// read left stays (`bedres` read whole puts back the column roughness, not
// the roughness map that a refused `bedrough` filled in part).  Unlike
// MarkWritten an edit of the user's that the read left in place (a paint
// the roughness map still holds) stays unsaved.
void ClearMixedLeftBy(const std::string& files);
// The mixed kinds, in the order of the enum.
std::vector<Unsaved> MixedKinds();

// The kinds unsaved now, in the order of the enum.
std::vector<Unsaved> UnsavedEdits();
bool AnythingUnsaved();

// "the grid (blocks, grid points, levels, cells)" and the like.
const char* UnsavedWhat(Unsaved kind);
// The command that writes it: "File > Write unstruc file".
const char* UnsavedWrittenBy(Unsaved kind);

// The list of the unsaved kinds for a question, one line each:
// "- the discharge groups ... (File > Write unstruc file)".
std::string UnsavedList();

// What File Save (Ctrl+S), which writes nothing, tells in the status line:
// the File commands that write the changes not written yet, or that there
// are none.
std::string FileSaveText();

// Before a read of `files` (quoted as the question names them: "'unstruc'",
// "'bedres' and 'result'") that replaces `kinds` in memory: true when none
// of them is unsaved, or when the user, asked, reads all the same.
bool AskBeforeReplacing(const std::vector<Unsaved>& kinds, const char* files);
// The same question for a command that drops `kinds` otherwise: `lead`
// before the list ("3D Grid builds a new cell list: ..."), `question` after
// it, and the button `act` that goes on; Cancel is the default.
bool AskBeforeDropping(const std::vector<Unsaved>& kinds, const std::string& lead, const char* question,
                       const char* act);

// Runs the command's writer of each unsaved kind, as the File menu does (the
// unstruc file once for the grid and the groups); false, after the writer's
// refusal was shown in the warning box, when one failed: the kinds not
// written stay unsaved.
bool WriteUnsavedEdits();

}  // namespace telvo
