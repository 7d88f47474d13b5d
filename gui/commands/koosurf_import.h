// Blocks imported from the point files `koosurf`, `koosurf.nes` and
// `koosurf.ne2` ("Blocks" menu): a plain copy of the points, or a nested
// block moved, scaled and turned into place by the file's header, with the
// "G 13" line for its outblocked area appended to `control.nes` or
// `control.ne2` and the outblocking record added in memory.
#pragma once

namespace telvo {

enum class KoosurfFile { Plain, Nested, NestedLevel2 };

// One import, as the command runs it (without the guard): every refusal is
// tested after the first reading and before anything changes, and shows its
// lines in Cwarning after writing them to `boogie`.  A missing file does
// nothing.
void ImportKoosurf(KoosurfFile which);

}  // namespace telvo
