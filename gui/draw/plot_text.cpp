#include "gui/draw/plot_text.h"

#include <QFontMetrics>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "gui/draw/plot_frame.h"
#include "gui/draw/qt_painter.h"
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

std::string ReadableNumbers(const char* fmt, double largest) {
  std::string f = fmt;
  if (!(std::fabs(largest) >= 1e7)) return f;
  // "%[width][.precision]lf" or "...f": the conversion letter becomes e.
  for (size_t at = f.find('%'); at != std::string::npos; at = f.find('%', at + 1)) {
    size_t k = at + 1;
    while (k < f.size() && (std::isdigit((unsigned char)f[k]) || f[k] == '.')) ++k;
    if (f.compare(k, 2, "lf") == 0)
      f.replace(k, 2, "e");
    else if (k < f.size() && f[k] == 'f')
      f[k] = 'e';
  }
  return f;
}

std::vector<std::string> WrapToWidth(const std::string& text, int width) {
  const QFontMetrics metrics(QtPainter::TextFont());
  const auto fits = [&](const std::string& line) {
    return metrics.horizontalAdvance(QString::fromLocal8Bit(line.data(), (qsizetype)line.size())) <= width;
  };
  // A text that fits stays as it is, blanks and all.
  if (fits(text)) return {text};
  std::vector<std::string> lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    const size_t blank = text.find(' ', at);
    const size_t end = blank == std::string::npos ? text.size() : blank;
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (line.empty() || fits(longer)) {
      line = longer;
    } else {
      lines.push_back(line);
      line = word;
    }
    at = end + 1;
  }
  lines.push_back(line);
  return lines;
}

std::string ReferenceSpeedText() {
  return FormatTextBuffer("%7.4lf m/s", 60 / (VectorScale * ViewState.vectorBase + 1e-15));
}

}  // namespace telvo
