#include "gui/shell/xlib_records.h"

#include <QGuiApplication>

// Last: Xlib's macros (None, Bool, Status) would clash with Qt's names.
#include <X11/Xlib.h>

namespace telvo {

void ReleaseXlibRecords() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (Display* display = x11 ? x11->display() : nullptr) XSync(display, False);
}

}  // namespace telvo
