// The menu bar follows the view type: at every drawing of the screen the
// top-level menus that do not act on the current view are emptied and
// disabled, the others named and enabled; the water-quality items carry the
// constituents' names (a case without constituents has a plain "Water
// quality" entry instead of their submenu, which says why it shows none),
// and "Black lines" names the mode it switches to.
#pragma once

namespace telvo {

class CMainFrame;

void RelabelMenus(CMainFrame& frame);

// What "Water quality" says in the status line in a case without
// constituents.
inline constexpr char NoWaterQualityText[] =
    "Water quality: this case computes no water quality (F 50 in control gives the number of constituents)";

}  // namespace telvo
