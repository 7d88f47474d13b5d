#include "gui/draw/plot_text.h"

#include <QFontMetrics>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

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

namespace {

// One printf conversion of a real: where its precision starts and ends in
// the format, its width, its precision (-1 when not given) and its letter.
struct RealConversion {
  size_t widthAt = 0, precisionEnd = 0;
  int width = 0, precision = -1;
  char letter = 0;
};

// The conversion that begins at fmt[at] == '%'; false for "%%", integers,
// texts and characters.
bool ParseReal(const std::string& f, size_t at, RealConversion& c, size_t& end) {
  size_t k = at + 1;
  while (k < f.size() && std::strchr("-+ #0", f[k])) ++k;
  c.widthAt = k;
  c.width = 0;
  while (k < f.size() && std::isdigit((unsigned char)f[k])) c.width = 10 * c.width + (f[k++] - '0');
  c.precision = -1;
  if (k < f.size() && f[k] == '.') {
    c.precision = 0;
    for (++k; k < f.size() && std::isdigit((unsigned char)f[k]); ++k) c.precision = 10 * c.precision + (f[k] - '0');
  }
  c.precisionEnd = k;
  while (k < f.size() && (f[k] == 'l' || f[k] == 'L')) ++k;
  end = k;
  if (k >= f.size()) return false;
  c.letter = f[k];
  return std::strchr("fFeEgG", c.letter) != nullptr;
}

// The precision a conversion needs for a resolution of `step` among values
// as large as `largest`: decimals for f, decimals of the mantissa for e,
// significant digits for g.
int PrecisionFor(char letter, double step, double largest) {
  const double stepDigits = -std::floor(std::log10(step));  // the decimal place of the step's first digit
  const double magnitude = largest > 0 ? std::floor(std::log10(largest)) : 0;
  switch (letter) {
    case 'f':
    case 'F': return (int)stepDigits;
    case 'e':
    case 'E': return (int)(magnitude + stepDigits);
    default: return (int)(magnitude + stepDigits + 1);
  }
}

}  // namespace

std::string DigitsForSpread(const std::string& fmt, double low, double high) {
  const double spread = std::fabs(high - low), largest = std::max(std::fabs(low), std::fabs(high));
  // No spread, or one lost in the values' own rounding: nothing to show.
  if (!(spread > 1e-12 * largest) || !std::isfinite(spread) || !std::isfinite(largest)) return fmt;
  // At most twelve more digits than a double's own fifteen or so carry.
  constexpr int kMostAdded = 12;
  std::string f = fmt;
  for (size_t at = f.find('%'); at != std::string::npos; at = f.find('%', at + 1)) {
    if (at + 1 < f.size() && f[at + 1] == '%') {
      ++at;
      continue;
    }
    RealConversion c;
    size_t end;
    if (!ParseReal(f, at, c, end)) continue;
    const int given = c.precision >= 0 ? c.precision : 6;
    const int need = std::min(PrecisionFor(c.letter, spread / 10, largest), given + kMostAdded);
    if (need <= given) continue;
    const std::string widened = (c.width > 0 ? std::to_string(c.width + need - given) : std::string()) + "." +
                                std::to_string(need);
    f.replace(c.widthAt, c.precisionEnd - c.widthAt, widened);
  }
  return f;
}

std::string CaptionNumbers(const char* fmt, double low, double high) {
  return DigitsForSpread(ReadableNumbers(fmt, std::max(std::fabs(low), std::fabs(high))), low, high);
}

// A tenth of the spread from 0 to ten lengths is the length itself.
std::string DigitsForLength(const char* fmt, double length) { return DigitsForSpread(fmt, 0, 10 * length); }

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
