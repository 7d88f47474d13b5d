// The concentration and restart files: `compres` (the water-quality
// constituents of every cell), `con2res` (the suspended sediment of every
// size and cell, with their sum) and the input `fracres` (the grain-size
// fractions of the bed layers of every bed column).
#pragma once

#include "files/fracres.h"
#include "files/numbered_names.h"
#include "files/row_reader.h"

namespace telvo {

// The names the two writers below write.
WrittenName CompresWrittenName();
WrittenName Con2resWrittenName();

// Writes `compres` (the next free compres.N with "P 9").  0 written; 1 when
// the file cannot be opened ("cannot open file 'compres' " in the status
// text and `boogie`); -1 without constituents ("F 50" 0), nothing written;
// -3 when a write failed (where write failures return; elsewhere the process
// ends).  The file is written whole or not at all.
int WriteCompres();
// Writes `con2res` (the next free con2res.N with "P 9") after setting row 0
// of `Cconc` to the sum of the sizes.  0, or 1 as for `compres`.
int WriteCon2res();

// Reads `compres` (with constituents), `con2res` (with "F 37" above 0) and
// `fracres`, in this order, each whole or not at all, and stores them only
// when all three have been read and checked: a refusal changes nothing.  0
// after `fracres` was read; 2 when it is missing or there are no bed
// columns to put it in; 88 when a file is refused with its line (cut, a line
// with a value too few or too many, a number that is not sound, more lines
// than cells; a `fracres` line naming a grid point outside the grid): the
// reason in the status text and as the last line of `boogie`; -1 when
// `con2res` was written for another cell list or size count; -3 when a
// layer's fractions of `fracres` do not add up to 1 (the lines are in
// `boogie`).  An engine caller ends the process with a negative code and the
// run letters with 88; the interface shows the text and goes on.
int ReadCompresCon2res();

// The refusals of ReadCompresCon2res made ahead of letter O, with its texts
// and codes, as it would make them now: each file it reads is read whole,
// nothing is stored or numbered and none of its notes is said.  A file that
// is not `...Known` (a letter before O writes it, for the grid O reads it
// on) is left to the read; `fracres` is written by no letter.  The code
// ReadCompresCon2res would return when it refuses one of the others, else
// 0; `fracres` holds the lines of a `fracres` it would store.  A `compres`
// or `con2res` the read would take is kept for it (kept_read.h): letter O
// does not read it a second time.
int CheckCompresCon2res(bool compresKnown, bool con2resKnown, FracresLines& fracres);
// The refusals of ReadCompresCon2res that the files alone decide, whatever
// cell list O will find (a letter before O builds the cells anew): a
// `compres` or `con2res` that is there and cannot be opened, the first line
// of `con2res` (its counts read, not compared), and `fracres` whole
// (CheckFracresLinesStart), each as far as it is `...Known`.  The code
// ReadCompresCon2res would return, with its texts; 0 where none is made.
int CheckCompresCon2resStart(bool compresKnown, bool con2resKnown);
// Drops what CheckCompresCon2res kept (the run letters have ended).
void ForgetCheckedRestartFiles();

}  // namespace telvo
