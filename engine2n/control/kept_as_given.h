// Values a reader keeps as they were given, beside the setting it makes of
// them, so that control.new writes the data set as it was read: the angle
// of F 5 (the setting is its sine) and the pause number of F 156 (the
// setting is the shared pause number, which the desktop changes as it
// pauses and goes on).
#pragma once

namespace telvo {

inline double F5Angle = 0.0;
inline int F156Given = 0;

}  // namespace telvo
