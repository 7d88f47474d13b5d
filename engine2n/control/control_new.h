// WriteControlNew: the settings in memory written back to `control.new` in
// the syntax of the control file, so that the file, read as `control` in
// the same folder, gives the same settings: every data set whose settings
// differ from the reader's defaults, in an order in which each reads as it
// was read (the comments, the notes and the order of `control` are not
// kept, nor a data set whose settings all hold their defaults).  One quirk
// of the reader is kept as it is: a capital B inside a text that its second
// pass reads as a B data set (a title beyond its 30th place, a letter of
// G 24) gave a blocked area, which is written as a B line and read again
// from the text, so that it stands twice.
#pragma once

namespace telvo {

// True when the file was written.  When it cannot be created the status
// text names it and the process goes on (the command runs beside
// computations on the interface thread).
bool WriteControlNew();

// Keeps the defaults the reader has just given every setting, for
// WriteControlNew to leave out what holds them (kread, after the defaults).
void KeepSettingDefaults();
// Keeps what the file gave the settings that a computation's start turns
// into what they stand for (the roughness of a negative F 16, in metres),
// for WriteControlNew to write what the file gave (kread, after the file).
void KeepSettingsAsRead();

}  // namespace telvo
