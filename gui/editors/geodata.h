// The measured terrain points of `geodata` held by the view: read and shown
// by "Geodata points", edited with the mouse in modes 20 to 24 and written
// back by "Write geodata file".  The list itself (NoGeodata, GeoX, GeoY,
// GeoZ, GeoWindow, GeoWindowFlag, GeodataShown) is model state
// (model_editor.h), because engine routines read it too.
#pragma once

namespace telvo {

// Reads `geodata` into the list (files/geodata_list.h): the points scaled
// by "F 225", room for 5000 more, the level range, the S window, and then
// the drawing interval; the status text says how many were read.  A file
// that cannot be opened changes nothing: a missing one is said in the
// status text, one that is there but cannot be read (a link that leads
// nowhere, a file that may not be read) is refused in the box of the reader
// commands (gui/shell/reader_command.h).
// When the arrays cannot be allocated the old list stays, and the reason
// goes to standard error and to the warning.
void ReadGeodataIntoView();

// A press in mode 20 (delete the nearest point), 21 (add one at
// newPointLevel), 22 and 23 (five points between two) or 24 (take a point's
// level); each says in the status line what it did.  No point is added at
// the place of one held, the place as the file writes it (x and y in six
// decimals): a press repeated in mode 21 adds nothing, five points between
// two ends add those not there yet, none between an end and itself.
// Before any list was read, and but for mode 21 on an empty list, a press
// changes nothing and says why.
void GeodataPress(int mode);

// The commands.  "Geodata points" shows the list held again, hides it, or
// reads the file (a fatal refusal of the reader is told, as for every
// reader command, shell/reader_command.h); each way says what it did in
// the status text.
void OnGeodataPoints();
void OnSetDeleteGeodataMode();
void OnSetAddGeodataMode();
void OnWriteGeodataFile();

}  // namespace telvo
