// The application icon (a channel cross-section with its water surface),
// shown by the main window and the about box.
#pragma once

#include <QIcon>

namespace telvo {

QIcon AppIcon();

}  // namespace telvo
