// The result file: the computed flow of every cell (U, V, W, k, epsilon,
// pressure) and the mass flux of every face, as text (`result`) or, with
// "F 48" 15, as a binary copy of the arrays (`resultb`), and its reader.
#pragma once

#include "files/bedres.h"
#include "files/numbered_names.h"
#include "files/row_reader.h"

namespace telvo {

// Writes the result file (or `result.csh` once "F 257" has reached 2, or the
// next free numbered name with "P 10" or "P 15") and, for the text layout,
// the side outputs.  0, or -3 with "cannot open file 'result' " in the status
// text when the file cannot be opened (or the side file's text when one of
// those cannot, and then nothing after it is written): an engine caller ends
// the process with it, the interface shows the text.  Every file is written
// whole or not at all; a failed write ends the process inside (or returns -3
// with "cannot write file 'NAME' " where write failures return).  The caller
// sets `ResultTitle`.
int WriteResultFile();

// The name WriteResultFile writes: `result.csh` once "F 257" has reached 2,
// numbered with "P 10" or "P 15", else `resultb` with "F 48" 15 or
// `result`.  Only the text layout writes the side outputs (`bedres.t` among
// them); `ResultReadName` is the file readres reads.
WrittenName ResultWrittenName();
bool ResultWriteHasSideFiles();
const char* ResultReadName();

// True when "F 48" = f48 gives a result write an output of its own: 1 to 5
// and 14 `interres` (5 also `habitat`), 7 to 11 the Tecplot and VTK files,
// 12 the section along `interpol`, 13 `NagelPkt.dat`, 15 `resultb` in
// place of `result`, 22 `beddata.sim`.  0 asks for none; the other values
// are read and choose none.
bool ResultFormatChoosesOutput(int f48);

// Reads the bed file (with "F 37") and the result file back (`resultb` with
// "F 48" 15), each whole or not at all: a file that is cut, holds a line that
// is not its record, a number that is not sound, or a record out of place is
// refused with its line (the status text and the last line of `boogie`) and
// changes nothing.  0; the bed file's -3 (another grid) or -7 (a rebuild
// failed), or its -1 (refused; nothing else is read then); -1 when `result`
// is missing, was written for another cell list or is refused; -3 when
// `resultb` is missing; -1 when `resultb` is not the seven arrays whole or
// holds a value that is not finite.
int readres();

// The refusals of readres, made ahead of letter R with its texts (the status
// text and `boogie`) and codes, as it would make them now: the whole of each
// file is read, nothing is stored or changed and none of the read's notes
// is said.  A file that is not `...Known` (a letter before R writes it) is
// left to the read, and so is the result file after a bed file read with
// "F 112" 1, whose rebuilds of the grid decide what is refused after it:
// kLeftToTheRead then, where nothing is refused before.  Otherwise the code
// readres would return when it refuses, 0 when it would read both.  Of the
// bed file, `stored` is told the layers the read would store
// (CheckBedres).  A result file the read would take is kept for it
// (kept_read.h): letter R does not read it a second time.
int CheckReadres(bool bedresKnown = true, bool resultKnown = true, const BedLayerVisit& stored = nullptr);
// The refusals of readres that the files alone decide, whatever cell list R
// will find (a letter before R builds the cells anew): of the bed file
// (with "F 37", where `bedresKnown`) its header (CheckBedresHeader), of
// `result` the lines before its records, the count record read but not
// compared, and of `resultb` that it opens (where `resultKnown`).  Texts and
// codes as readres makes them; 0 where none is made; nothing is kept.
int CheckReadresStart(bool bedresKnown, bool resultKnown);
// Drops what CheckReadres kept (the run letters have ended).
void ForgetCheckedResult();

}  // namespace telvo
