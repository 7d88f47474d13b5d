// A menu item that opens a submenu draws its arrow through the style with
// a palette changed for that one drawing (the highlighted text colour while
// the item is hovered).  The Fusion style keeps each arrow it has drawn in
// Qt's pixmap cache under the palette's identity, and a changed palette has
// a new identity each time: every hover of such an item ("Water quality",
// "Group no.", "Pause" ...) left one more arrow and its key cached, some
// 0.6 kB, for as long as the session lasted.  The style installed here hands
// each arrow one kept palette for each set of colours, so that the cache
// holds each arrow once.
#pragma once

class QStyle;

namespace telvo {

// Wraps the application's style once; call after the QApplication is made.
void KeepMenuArrowsCachedOnce();

// The style over `base` (which it takes), or over the application's default
// style when null.
QStyle* MenuArrowStyleOver(QStyle* base);

}  // namespace telvo
