// The menu bar follows the view type: at every drawing of the screen the
// top-level menus that do not act on the current view are emptied and
// disabled, the others named and enabled; the water-quality items carry the
// constituents' names, and "Black lines" names the mode it switches to.
#pragma once

namespace telvo {

class CMainFrame;

void RelabelMenus(CMainFrame& frame);

}  // namespace telvo
