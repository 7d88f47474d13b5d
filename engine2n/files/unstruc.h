// The cell-list grid file `unstruc`: the writers, the reader and the set-up
// that follows a read.
#pragma once

namespace telvo {

// Writes `unstruc` (`unstruc.dbg` once "F 257" has reached 2) with the saved
// counts, then the grid-point companion files, each whole or not at all.  1;
// -4 when the grid file cannot be opened, -3 when a companion cannot (or a
// file cannot be written, where write failures return); the status text says
// which.
int WriteUnstrucFile();
// Writes the next free unstruc.N with the live counts, at the steps that the
// first "F 101" value selects; a copy that cannot be made ends the process
// with -3.
void WriteUnstrucSeries();
// Reads `unstruc` into the cell list and runs the set-up, which with "F 68"
// 1 and 3 appends the depth-averaged block after the grid, as a build does.
// 0, or a negative code: -1 allocation, -4 no file, -5 a value that is
// missing, not a finite number or does not fit (or no room for the
// depth-averaged block), -6 a block line without its 19 values, -54 / -55 a
// block beyond "G 1", -58 a `koomin` point off the grid or a `koomin` line
// refused, -59 a `koordina` line refused, -7 a failed rebuild on reading
// ("F 112").  Every failure leaves its reason, with the file's line, in the
// status text and as the last line of `boogie`.
int ReadUnstrucFile();
// The set-up after the records have been read (run by ReadUnstrucFile).
int SetUpAfterUnstrucRead();
// The discharge of group k (1 to 9) once the set-up has applied "F 237":
// that value in l/s where it is above 0, else the file's.
double DischargeAfterRead(int k);

// Extent of the grid points rebuilt from the cells while the bottom-cell grid
// was read; the `koomin` reader takes its tolerance from it.
struct GridPointExtent {
  double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
};
inline GridPointExtent UnstrucExtent;

}  // namespace telvo
