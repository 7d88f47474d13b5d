// The desktop's commands that read a file into the model (Read unstruc file,
// Read result file, Read compres/con2res, Geodata points, Bed levels, the
// koosurf imports, Make porosity file's look at `geodata`).  A reader's fatal refusal (a FIFO or a
// device in the file's place, a file larger than the memory left, a value
// the engine stops on) ends `telvo2-engine`; here it ends no program: the
// stop is taken back (model/boogie.h, UnwindFatalStops), its line stays in
// `boogie`, and the user is told in the warning box.
//
// Most readers check a whole file before they keep any of it, so a refusal
// mostly comes before anything changed: the box shows it and the program
// goes on with what it held.  Where the model had changed already (a grid
// whose cells were read before a companion file was refused), the box says
// what changed and that the files on disk are untouched, to be read again
// once the refused file is mended.
//
// The readers of the start-up are taken back the same way: the run letters
// of "F 2" that read (U, R, O, G, V, and `timei` before C, S and W) and
// `verify`, which the view reads as it is made.  No box can be shown where
// they run (the initial run's thread, a window not yet open): their boxes
// wait for the document, which shows them once the initial run has ended.
// A refused letter ends the letters, as a failed read of `telvo2-engine`
// does; the window opens with the case as far as it was read.
//
// The Compute menu's computations read `timei` on their own thread before
// they compute (the sediments check it against the M data sets too).  A
// refusal there comes before the computation has changed the model: the
// computation does not start, and the program goes on with every edit the
// user made.  The box waits for the document, which shows it once the
// computation's thread has ended.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/shell/unsaved_edits.h"

namespace telvo {

// Runs `read` (the command's whole reading work) with the fatal stops of
// this thread taken back.  True when it ran to its end, whatever it
// returned; false when a stop was taken back and told.  `files` names the
// files the command reads, for the box ("unstruc, koordina, koomin and
// bedrough").  What a refused read changed is no edit of the user's: it is
// not counted as unsaved.
bool RunReader(const char* files, const std::function<void()>& read);
// The same for a reader that also returns a refusal: a result below 0, its
// reason in the status text, is told in the same box as a stop, with the
// name of `reader` ("result") before a reason that does not name an error,
// and that line is made the last of `boogie` and the status text.
bool RunReturningReader(const char* reader, const char* files, const std::function<int()>& read);

// Whether the working folder holds the name in any form (a link that leads
// nowhere too): looked at, never opened, as a FIFO would wait.
bool FileThere(const char* name);

// Of the files a command reads ("unstruc, koordina, koomin and bedrough"),
// those the working folder holds, listed the same way: the box names no
// file the case does not have.  The list as it is where the folder holds
// none of them.
std::string FilesThere(const std::string& files);

// The box's text after a refusal `refused` (one line): with `changed` empty,
// that nothing was kept; else what changed, and that `files` on disk are
// untouched.
std::string ReaderRefusalText(const std::string& refused, const std::string& changed, const char* files);

// Before the engine starts: the initial run's reading letters (and its
// `timei`) take their fatal stops back.  A refused one leaves its box for
// TakeStartupRefusals, clears the status text (the box and the status line
// tell the reason, which is already the last line of `boogie`) and ends the
// letters.
void TakeBackInitialRunReaders();

// RunReader for a reader of the start-up on the interface thread (`verify`
// as the view is made): the box waits for TakeStartupRefusals.  False when
// the read was refused.
bool RunStartupReader(const char* files, const std::function<void()>& read);

// The files each reading command of the File menu reads, as its box names
// them; the run letter that reads the same files names them alike, so that
// a whole read of the command clears what a refused letter left mixed.
inline constexpr char UnstrucFiles[] = "unstruc, koordina, koomin and bedrough";
inline constexpr char ResultFiles[] = "bedres, result and resultb";
inline constexpr char RestartFiles[] = "compres, con2res and fracres";

// A reader's refusal: the status line, the box's text, what the read had
// replaced when it was refused and the files the read reads.
struct ReaderRefusal {
  std::string refused, text;
  std::vector<Unsaved> mixed = {};
  std::string files = {};
};
// Shows it in the warning box of the reader commands; what it had replaced
// is mixed from now on (NoteMixed).
void ShowReaderRefusal(const ReaderRefusal& r);

// A start-up reader's refusal, and whether it ended the run letters.
struct StartupRefusal {
  ReaderRefusal refusal;
  bool endedLetters = false;
};
// Keeps a refusal of the start-up (a reader's, or one of the initial run's
// own) for the document, which shows it once the initial run has ended.
void NoteStartupRefusal(StartupRefusal refusal);
// The refusals of the start-up's readers in the order they came, each once.
std::vector<StartupRefusal> TakeStartupRefusals();

// Before the first computation: the inputs its entry reads before it
// computes take their fatal stops back, and so does a refusal that returns
// (a value in `timei` that is not a number).  Nothing of a refused `timei`
// is kept.
void TakeBackComputationInputs();

// The refusal of the computation that ended last, once; none when its inputs
// were read.
std::optional<ReaderRefusal> TakeComputationRefusal();

}  // namespace telvo
