// The surface sources in the discharge editor: a press in edit mode 103
// adds the nearest top cell to the current source unless the source holds
// it, and says so; Surface source > Values and Remove last area.  Every
// change of a source holds the one-computation guard.
#pragma once

namespace telvo {

// The press of mode 103 (after StorePress).
void SurfaceSourcePress();

// Surface source > Values: the dialog shows the record's values, so OK
// stores what it shows; OK also arms the adding of cells to that record.
// Cancel changes nothing, not even the mode.
void SurfaceSourceValues();
// Surface source > Remove last area: the source's last cell, in mode 103;
// says what it removed, and when the source keeps a discharge with no cell
// left.
void RemoveLastSourceCell();

}  // namespace telvo
