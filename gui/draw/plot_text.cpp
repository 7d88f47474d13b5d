#include "gui/draw/plot_text.h"

#include <cstdarg>
#include <cstdio>

#include "gui/draw/plot_frame.h"
#include "gui/view/view_state.h"
#include "model/settings_view.h"

namespace telvo {

namespace {
std::string FormatInto(const char* fmt, va_list ap) {
  std::vsnprintf(ViewModes.textBuffer, sizeof ViewModes.textBuffer, fmt, ap);
  return ViewModes.textBuffer;
}
}  // namespace

std::string FormatTextBuffer(const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  std::string text = FormatInto(fmt, ap);
  va_end(ap);
  return text;
}

void DrawCaption(Painter& painter, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const std::string text = FormatInto(fmt, ap);
  va_end(ap);
  painter.textOut(FromWindow({10, 20}), text);
}

std::string ReferenceSpeedText() {
  return FormatTextBuffer("%7.4lf m/s", 60 / (VectorScale * ViewState.vectorBase + 1e-15));
}

}  // namespace telvo
