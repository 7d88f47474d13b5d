// Grid-point files: `koordina` and `koomin` read after a grid is loaded, and
// the copies written after `unstruc`.
#pragma once

namespace telvo {

// Reads `koordina` when it exists; a missing file is no failure.  0, or -59
// when a line is not "i j x y bed surface" of finite numbers (the reason,
// with the line, is the status text and the last line of `boogie`).
int ReadKoordina();
// The cell rule of the first build after `koordina` was read may put other
// levels in the place of the file's: the fixed-level rules ("F 64" 0 and 30)
// move each bed onto the "G 3" level at or below it and flatten each column
// onto its lowest corner, and they and several others put the surface at the
// top level.  Around that build: KoordinaBeforeBuild forgets the points whose
// levels something else (letter V's terrain, for one) has changed since the
// read; ReportKoordinaReplaced then names in `boogie` the points whose bed or
// surface the build replaced, and forgets them all, so that only the first
// build is reported.
void KoordinaBeforeBuild();
void ReportKoordinaReplaced();
// Reads `koomin`, or fills the non-erodible bed from "F 41" / "F 42" when it
// is missing.  0, or -58 when a point does not lie on the grid or a line is
// not "i j x y level" (the reason as for `koordina`).
int ReadKoomin();
// Writes `koomin.bed`, `koordina.t`, `koordina.si1`, `koordina.si2` (more
// than one block) and `kookant`, each whole or not at all; false at the first
// that cannot be opened (or written, where write failures return).
bool WriteGridPointFiles();

}  // namespace telvo
