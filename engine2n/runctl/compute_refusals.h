// The checks made before a computation or a grid writer starts, shared by the
// run letters of "F 2" and the desktop's Compute menu (which asks before it
// starts a worker thread and shows the reason in a box).
#pragma once

#include <functional>

#include <string>

namespace telvo {

// "" when the letter may run; otherwise the reason it is refused, one line
// ("No grid: give letter U or Y before W").  The letters that compute on the
// cells or write them (W, S, C, N, I, M, E, F) need a grid with cells, and the
// computations a block; H needs a grid, read or built; C needs a constituent
// ("F 50").  The desktop asks with
// W (Waterflow), S (Sediments) and C (Waterquality).
std::string ComputeRefusal(char letter);

// A refusal of a run letter that the settings of `control` alone decide,
// whatever the letters before it do: W with "F 37" (exit -5); S without a
// time step (-7), with 20 sizes or more (1) or without "F 37" (-7); W with
// "F 36" 5 or 6 in a steady run (its driver's refusal) and C without a
// constituent ("F 50"), which end the letters (exit 1) as a letter without a
// grid does.  Code 0: none.
struct SettingsRefusal {
  int code = 0;       // the exit code
  std::string text;   // the stop's text in `boogie`, or the reason that ends the letters
  bool stop = true;   // false: the letters end, the process goes on
};
SettingsRefusal LetterSettingsRefusal(char letter);

// Made for every letter of "F 2" that runs (those before an X) before the
// first of them runs, so that no letter replaces a file and a later one is
// refused: a stop ends the process with the letter's own text and code; a
// refusal of the letters leaves its reason in the status text and `boogie`
// and returns false.  A letter that a note on the F 2 line gives is named
// with its word after the text ("...; letter S of F 2 on line 5 is taken
// from 'STEADY'").  The letters keep their own checks: a caller may run
// them itself, and a setting may change while they run (a dialog of the
// desktop, the time steps of `timei`).
bool RefuseLettersBySettings();

// Made before each letter of "F 2" that writes a file (H, M, E, F, V and the
// computations W, S, C), in every pass: the refusals that the grid and the
// settings decide (no grid, the block of "F 188", the depth-averaged block
// of "F 68", the reference cells of "G 6", a group with a discharge and no
// face, a flow's unbalanced groups under a fixed surface, the bed columns,
// the wlinit fill, and the sediment inflow of `timei` and the M data sets),
// with `timei` read ahead once a run for a transient computation (its own
// refusals and the groups' discharges it gives), and those of the files the
// reading letters read where no letter before them writes the file
// (`result` and `bedres` of R, `compres`, `con2res` and `fracres` of O, the
// layers S starts from after `fracres`, `geodata` of V, `wlinit` of G), each
// checked by a form of its reader that stores nothing, for the letter at
// place `from` and the later ones that find the grid and the state as they
// are now: up to and with the first letter that, under the settings in
// force, changes the cells or what the refusals look at (U, Y, S, a flow
// with a moving surface, R with "F 112" 1, ...); the letters before it are
// looked past, with what they write (a reader's file that one of them
// writes is left to its reader, letter_outputs.h) and the bed layers O and
// R store.  A flow after a transient computation of the stretch is judged
// once that one has run.  The letters of the pass after the stretch are
// judged on what the start decides, whatever grid they find: the files of R,
// O, G and V that no letter before them writes, as far as their refusals do
// not look at the cells (CheckReadresStart, CheckCompresCon2resStart,
// `wlinit`, `geodata`), and `timei` with the sediment inflow it gives; the
// rest once the stretch's last letter has run.  Each is made as its letter
// makes it, with its text and code; a stop ends the process, a refusal of
// the letters returns false with its reason told.  `through`: the end of the
// stretch, so that a caller asks again only for the letters after it.  The
// letters keep their own checks for callers that run them directly.
bool RefuseLettersByGrid(int pass, int from, int& through);
// True when whether `letter` writes a file that a reading letter reads
// depends on how it ends (a flow writes the result at convergence, its
// numbered and dump writes at iterations it may not reach): the letters
// after it are judged again once it has run, before the next letter that
// writes, on the files as it left them.
bool OutcomeDecidesWrites(char letter);
// Runs the judgement of a reading letter's files (R, O, G, V) made ahead of
// it: `judge` returns non-zero when the letters end.  The desktop takes the
// stops of those files back here as it does at the letter itself (the
// program goes on); null: `judge` runs as it is.
inline int (*ReaderCheckRoutine)(char letter, const std::function<int()>& judge) = nullptr;

// The letters that write a file, before which the grid's refusals are made.
bool WritesFiles(char letter);

}  // namespace telvo
