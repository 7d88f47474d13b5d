// Grid-point files: `koordina` and `koomin` read after a grid is loaded, and
// the copies written after `unstruc`.
#pragma once

namespace telvo {

// Reads `koordina` when it exists; a missing file is no failure.  0, or -59
// when a line is not "i j x y bed surface" of finite numbers (the reason,
// with the line, is the status text and the last line of `boogie`).
int ReadKoordina();
// Reads `koomin`, or fills the non-erodible bed from "F 41" / "F 42" when it
// is missing.  0, or -58 when a point does not lie on the grid or a line is
// not "i j x y level" (the reason as for `koordina`).
int ReadKoomin();
// Writes `koomin.bed`, `koordina.t`, `koordina.si1`, `koordina.si2` (more
// than one block) and `kookant`, stopping at the first that cannot be opened.
void WriteGridPointFiles();

}  // namespace telvo
