// What a computation leaves in memory that no file holds: the flow, the
// concentrations, the bed.  A file holds a result when the command that
// would read it back reads that file: `result` (`resultb` with "F 48" 15)
// for the flow, `compres` for the constituents and `con2res` for the
// suspended sediment, and for the bed `bedres.t`, the one file any writer
// writes it to (read as `bedres` once copied, as `koordina.t` is for the
// grid).  A numbered write of a computation (`result.003` of "P 10") is no
// such file: Read result file does not read it.  A write of the File
// menu's own counts under any name it gives: the user asked for it and the
// status line names it.
//
// The program cannot see what a file holds, so it keeps, per part of the
// results, a digest of what the model held when its file was last written
// whole (the engine tells each file it replaces, on the writing thread) or
// read whole.  A computation that changes a part leaves it unsaved when the
// part then differs from that digest; the initial run's computing letters
// (W, S, C) count as computations, its reading letters (R, O) as reads.
// Only a computation marks a part: a result read, derived (letter I) or
// left as the arrays start is no work of anybody's.
#pragma once

#include <string>
#include <vector>

#include "gui/shell/unsaved_edits.h"

namespace telvo {

// Before the engine starts: the files the engine writes are told here, and
// the initial run's computing and reading letters are watched.
void WatchComputedResults();

// Flow, Concentrations and Bed.
bool IsComputedKind(Unsaved kind);
// True when a computation left the kind's result (a part of it) in memory
// that no file holds.  Cheap: no digest is taken.
bool ResultUnsaved(Unsaved kind);

// As a computation of the Compute menu starts (on the interface thread, the
// start guard held): the state it starts from, and its letter (W, S or C),
// which says what it computes.
void NoteResultsBeforeComputation(char letter);
// Once it has ended: every part it changed is unsaved unless its file holds
// what it left.
void NoteResultsAfterComputation();

// The kinds that a computation (one of the Compute menu, or a letter of the
// initial run) left unsaved and that no status has told yet, in the order
// of the enum; each once.
std::vector<Unsaved> TakeUnwrittenToTell();

// Every part of `kind` as memory holds it now is what a file holds: after a
// read of its files, or a write of the File menu.
void MarkResultHeld(Unsaved kind);
// The parts of Read compres/con2res that its files hold now: `compres` with
// constituents, `con2res` with a sediment mode, where they are there.
void MarkRestartFilesHeld();
// A write of the result failed: the kind is unsaved whatever its digest.
void MarkResultUnsaved(Unsaved kind);
// What memory holds of `kind` is no computed result any more (the user let a
// command replace it, or a refused read mixed it): no longer unsaved, and no
// file holds it either.
void DropResult(Unsaved kind);

// Why the File menu's writer of `kind` cannot write the part of it that is
// unsaved, "" when it can: a bed where the result is binary ("F 48" 15
// writes no `bedres.t`), the suspended sediment where the case has
// constituents (Write compres/con2res then writes `compres`).
std::string ResultNotWritableReason(Unsaved kind);

// Read compres/con2res replaces the concentrations only where one of its
// files is there to read; true when a part it would read is unsaved.
bool RestartReadReplacesUnsaved();

// The words the status line adds after a computation that left `kinds`
// unsaved: "Not written to a file: the computed flow (File > Write result
// file)"; "" for none.
std::string UnwrittenResultsText(const std::vector<Unsaved>& kinds);
// Adds them to the status text.
void TellUnwrittenResults(const std::vector<Unsaved>& kinds);

}  // namespace telvo
