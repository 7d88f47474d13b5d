// The redraw that the view, variable, selection, zoom and pan commands and
// the editors' presses end with: the document's update of all views, which
// repaints the view before the handler returns.
#pragma once

#include "gui/shell/desktop.h"
#include "gui/shell/document.h"

namespace telvo {

inline void Redraw() {
  if (TheDesktop.document) TheDesktop.document->UpdateAllViews();
}

}  // namespace telvo
