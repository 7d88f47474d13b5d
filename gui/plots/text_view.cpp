#include "gui/plots/text_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gui/draw/contour_classes.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/vector_arrow.h"
#include "gui/plots/cell_value.h"
#include "gui/plots/shown_variable.h"
#include "gui/view/view_state.h"
#include "model/model.h"
#include "model/runstate.h"

namespace telvo {

namespace {

struct ResidualLine {
  int y;
  const char* format;
  int equation;
};
constexpr ResidualLine kResidualLines[] = {
    {50, "Residual x-velocity: %le", 1}, {70, "Residual y-velocity: %le", 2},  {90, "Residual z-velocity: %le", 3},
    {110, "Residual continuity: %le", 4}, {130, "Residual turb. k: %le", 5}, {150, "Residual epsilon: %le", 6},
};

std::string Title() {
  const char* title = TitleText + 1;
  return std::string(title, strnlen(title, TitleTextSize - 1));
}

// The lowest and highest contour values in use (the squares' after a
// Squares Map).
double ContourMin() { return ShownContourValues()[0]; }
double ContourMax() { return ShownContourValues()[ShownContourCount() - 1]; }

}  // namespace

namespace {

// The caption's own text, "min=" and "max=" naming the contour values.
std::optional<std::string> CaptionOverContourValues() {
  const double mn = ContourMin(), mx = ContourMax();
  // A value of 1e10 reads as 1.00e+10, not as a row of digits, and values of
  // little spread get the digits that tell them apart.
  const auto Format = [mn, mx](const char* f, auto... values) {
    return FormatTextBuffer(CaptionNumbers(f, mn, mx).c_str(), values...);
  };
  const auto FormatMm = [mn, mx](const char* f, auto... values) {
    return FormatTextBuffer(CaptionNumbers(f, 1000 * mn, 1000 * mx).c_str(), values...);
  };
  const int level = ViewLevel;
  switch (ViewVariable) {
    case 'U':
    case 'V':
      return FormatTextBuffer("Velocity vector plot");
    case 'g':
      return FormatTextBuffer("Plotting grid");
    case 'z':
      return Format("Bed levels, min=%7.2lf m, max=%7.2lf m", mn, mx);
    case 'y':
      return Format("Depth, min=%7.2lf m, max=%7.2lf m", mn, mx);
    case 'w':
      return Format("Vert. velocity, level %d, min=%7.4lf m/s, max=%7.4lf m/s", level, mn, mx);
    case 'v':
      return Format("Water levels, min=%7.2lf m, max=%7.2lf m", mn, mx);
    case 'u':
      return Format("Horiz. velocity, level %d, min=%7.4lf m/s, max=%7.4lf m/s ", level, mn, mx);
    case 't':
      return Format("Bed sediment thickness, min=%8.3lf m, max=%8.3lf m", mn, mx);
    case 's':
      return Format("Bed level changes, min=%7.4lf m, max=%7.4lf m ", mn, mx);
    case 'r':
      return Format("Roughness, min=%8.5lf m, max=%8.5lf m", mn, mx);
    case 'q':
      return Format("%30s, min=%12e, max=%12e", ViewConstituentName().c_str(), mn, mx);
    case 'p':
      return Format("Pressure, level %d, min=%10.3e, max=%10.3e", level, mn, mx);
    case 'm':
      return Format("Bed shear stress, min=%12e, max=%12e", mn, mx);
    case 'k':
      return Format("Turb. kin. en., level %d, min=%10.3e, max=%10.3e ", level, mn, mx);
    case 'i':
      return Format("Vertical number of cells, min=%7.3lf, max=%7.3lf ", mn, mx);
    case 'h':
      return Format("Roughness/Depth, min=%7.3lf, max=%7.3lf ", mn, mx);
    case 'e':
      if (TurbulenceModel == 15 || TurbulenceModel == 16)
        return Format("Omega, level %d, min=%10.3e, max=%10.3e", level, mn, mx);
      return Format("Epsilon, level %d, min=%10.3e, max=%10.3e", level, mn, mx);
    case 'd':
      return Format("Horizontal diffusivity, level %d, min=%10.3e, max=%10.3e ", level, mn, mx);
    case 'c':
      return Format("Concentration, level %d, size %d, min=%10.3e, max=%10.3e", level, ViewSedimentSize, mn,
                              mx);
    case 'b':
      return FormatMm("Bed form height, min=%8.2lf mm, max=%8.2lf mm", 1000 * mn, 1000 * mx);
    case 'a':
      // 100 x 0.29 lies just below 29: the label reads D28.
      return FormatMm("Bed grain size distribution, D%2d, min=%8.2lf mm, max=%8.2lf mm",
                              TruncInt(100 * SieveFraction), 1000 * mn, 1000 * mx);
    case 'P':
      return Format("Vegetation, min=%12e, max=%12e          ", mn, mx);
    case 'I':
      return Format("Vertical diffusivity, level %d, min=%10.3e, max=%10.3e ", level, mn, mx);
    case 'F':
      return Format("Froude number, min=%12e, max=%12e         ", mn, mx);
    case 'D':
      return Format("Depth-averaged velocity, min=%12e m/s, max=%12e m/s ", mn, mx);
    case 'B':
      return Format("Bed slope, min=%6.2lf deg., max=%7.2lf deg.        ", mn, mx);
    case 'A':
      return Format("Reynolds number, min=%12e, max=%12e         ", mn, mx);
    default:
      return std::nullopt;
  }
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// The Text view computes no field: its two numbers are the lowest and the
// highest contour value of the last plot, and the caption says so ("Depth,
// contours from    0.55 m to    0.95 m"), where the Map's caption gives the
// field's own least and greatest value.  Contour values of another field
// (another letter, size, constituent or level) are not shown under this
// one's name: the caption then says that none are drawn yet.
std::optional<std::string> TextViewCaption() {
  std::optional<std::string> caption = CaptionOverContourValues();
  if (!caption) return caption;
  // Only the plots that draw the field are named; a field the case does not
  // keep no plot draws, and the caption says why.
  if (const size_t at = caption->find(", min="); at != std::string::npos && !ContourValuesAreCurrent()) {
    const std::string name = caption->substr(0, at);
    if (const std::string why = WhyNotShown(ViewMap, name); !why.empty()) return why;
    const bool section = (PlotsThatDraw(ViewVariable) & ContourProfileDraws) != 0;
    return name + ": no contour values until " + (section ? "the Map or the ContourProfile" : "the Map") + " draws it";
  }
  ReplaceAll(*caption, ", min=", ", contours from ");
  ReplaceAll(*caption, ", max=", " to ");
  return caption;
}

void DrawTextView(Painter& painter) {
  PenRestorer restore(painter);
  // The title, the view variable and the contour values are the control-file
  // reader's until it has finished.
  const bool controlRead = InitDoneFlag.load() == 1;

  painter.setTextColor(ColourOf(StdPen::Black));
  if (controlRead) painter.textOut({10, 15}, Title());

  painter.setTextColor(ColourOf(StdPen::Blue));
  for (const ResidualLine& r : kResidualLines) {
    char line[120];
    std::snprintf(line, sizeof line, r.format, MaxResidual[r.equation]);
    painter.textOut({10, r.y}, line);
  }

  // Copies: a computation rewrites them while the view draws.
  painter.setTextColor(ColourOf(StdPen::Green));
  painter.textOut({10, 180}, GetModeText());
  // The status in red while it is a refusal or a failure the user was shown
  // in a box, and on as many lines as the view's width asks: a long refusal
  // must be read whole.  What follows moves down with it.
  const std::string status = GetMessageText();
  if (StatusIsAWarning(status)) painter.setTextColor(ColourOf(StdPen::Red));
  const std::vector<std::string> lines = WrapToWidth(status, std::max(painter.clientSize().width - 20, 100));
  for (size_t n = 0; n < lines.size(); ++n) painter.textOut({10, 200 + 20 * (int)n}, lines[n]);
  const int down = 20 * ((int)lines.size() - 1);

  painter.setTextColor(ColourOf(StdPen::Cyan));
  if (controlRead)
    if (std::optional<std::string> caption = TextViewCaption()) painter.textOut({10, 230 + down}, *caption);

  // The key: the highest class on top.
  painter.setTextColor(ColourOf(StdPen::DarkRed));
  for (int k = 0; k < NoClasses; ++k) {
    painter.selectPen({PenStyle::Solid, 1, ClassColour(NoClasses - 1 - k)});
    painter.moveTo({10, 300 + down + 10 * k});
    painter.lineTo({50, 300 + down + 10 * k});
  }
  painter.textOut({55, 290 + down}, "Max.");
  painter.setTextColor(ColourOf(StdPen::Navy));
  painter.textOut({55, 350 + down}, "Min.");

  const bool vectors = ViewVariable == 'U' || ViewVariable == 'V';
  if (controlRead && vectors && ViewState.vectorBase > 1e-10) {
    painter.selectPen({PenStyle::Solid, 1, ColourOf(StdPen::Black)});
    painter.setTextColor(ColourOf(StdPen::Black));
    StrokeArrow(painter, {210, 300 + down}, {270, 300 + down}, {250, 290 + down}, {250, 310 + down});
    painter.textOut({210, 320 + down}, ReferenceSpeedText());
  }
}

}  // namespace telvo
