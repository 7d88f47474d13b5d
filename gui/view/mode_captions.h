// The caption lines by which each editor names the modes armed: the edit
// mode (EditMode) and the connect mode of the Blocks menu, with what a press
// and a drag do in that editor, or, where the mode cannot act there or now,
// why.  A mode armed for another editor is named with its editor
// ("Mode: NoMovePoints, in the GridEditor"), and the press line says what a
// press does here instead.
#pragma once

#include <string>
#include <vector>

namespace telvo {

// The lines for the editor of view type `viewType` (GridEditor,
// DischargeEditor, RoughnessEditor): the mode's name, where the editor has
// no caption of its own for it (the GridEditor names NoMovePoints, the
// geodata modes, the surface points and the connect mode with their counts,
// "NoMovePoint Mode: 3"), then the press line.  None in the GridEditor while
// nothing is armed: its plain press picks a grid point and a drag moves it.
std::vector<std::string> EditModeCaptions(int viewType);

// "block corners", "NoMovePoints", "side discharge areas": a mode's name.
const char* EditModeName(int mode);

// "GridEditor", "DischargeEditor", "RoughnessEditor": the editor of a view
// type (EditorOfMode, view_state.h).
const char* EditorName(int viewType);

// The surface point that Set Surfacepoint added waits for the press that
// places it: until then it has no place, and no plot or generator takes it.
bool SurfacePointWaiting();

// Whether a `geodata` list is held (View > Geodata points read one), and
// whether it holds points: what the geodata modes act on, as their
// captions and the commands that arm them say.
bool GeodataListHeld();
bool GeodataPointsHeld();

}  // namespace telvo
