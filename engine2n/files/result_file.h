// The result file: the computed flow of every cell (U, V, W, k, epsilon,
// pressure) and the mass flux of every face, as text (`result`) or, with
// "F 48" 15, as a binary copy of the arrays (`resultb`), and its reader.
#pragma once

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

// Reads the bed file (with "F 37") and the result file back (`resultb` with
// "F 48" 15).  0; the bed file's -3 or -7 (nothing else is read then); -1 when
// `result` is missing or was written for another cell list (the fields
// read before the count record stay); -3 when `resultb` is missing; -4 when
// `resultb` does not hold every array complete (nothing changed).
int readres();

}  // namespace telvo
