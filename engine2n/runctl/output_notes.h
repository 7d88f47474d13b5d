// The warnings that say at the start of a run what its outputs leave out of
// what was asked for: the monitor items of `timei` that the `timeo` rows of
// its computations do not write (all of them in a steady run, which reads no
// `timei`), the entries of "G 24" that the files of
// "F 48" have no field for, values of "F 48" and "F 212" that choose no
// output, and the points of `interpol` past what a write reads.  Each line
// is said once a run, in `boogie` and on standard error; nothing is refused
// and every output stays as it was.
#pragma once

namespace telvo {

// Before the first letter of "F 2" that writes a file (once a run): for the
// computations the letters run (W, S, C), the notes on the monitor sets of
// `timei` read ahead; when a letter writes results (M, W, S), the result
// writer's notes.
void TellOutputNotesOfLetters();

// At the start of computation W, S or C (`runLetter`: the run letter, else
// the Compute command), after its own read of `timei` and before it writes:
// the notes on its rows, with the cells and constituents of the grid as it
// stands, and for W and S the result writer's.
void TellComputationNotes(char computation, bool runLetter);

}  // namespace telvo
