// Dialogs wide enough for their captions: a window manager cuts a caption
// that its title bar has no room for ("Give r… in cm"), and some captions say
// what no field does (the roughness unit).
#pragma once

class QDialog;
class QMessageBox;

namespace telvo {

// The width a title bar needs for `dialog`'s caption: the caption in a bold
// face of the application's font, with room for the window icon and the
// title bar's buttons.
int TitleBarWidth(const QDialog& dialog);

// Makes the dialog at least that wide, once its layout holds every control
// (its own minimum size is kept when it is wider).
void KeepTitleWhole(QDialog& dialog);

// The same for a message box, which sets its own size when it is shown: a
// short text ("Enter a number.") would make it narrower than its caption.
void KeepTitleWhole(QMessageBox& box);

}  // namespace telvo
