#include "gui/plots/text_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "gui/draw/contour_classes.h"
#include "gui/draw/plot_frame.h"
#include "gui/draw/plot_text.h"
#include "gui/draw/vector_arrow.h"
#include "gui/plots/field_captions.h"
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

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// The Text view computes no field: its two numbers are the lowest and the
// highest contour value of the last plot, under the field's name as the
// plots give it (one table), and the caption names the plot and its level
// or line they come from ("Horiz. velocity, level 5, contours of the Map
// from  0.4426 m/s to  0.5299 m/s", "Horiz. velocity, contours of the
// ContourProfile along I at j = 2 from ..."), where the plots' captions give
// the field's own least and greatest value.  Contour values of another
// field (another letter, size, constituent or level) are not shown under
// this one's name: the caption then says that none are drawn yet.
std::optional<std::string> TextViewCaption() {
  const char letter = ViewVariable;
  if (letter == 'U' || letter == 'V') return FormatTextBuffer("Velocity vector plot");
  if (letter == 'g') return FormatTextBuffer("Plotting grid");
  if (!HasFieldCaption(letter)) return std::nullopt;
  const ContourSource source = CurrentContourSource();
  switch (source.kind) {
    case ContourSource::NotCurrent: {
      // Only the plots that draw the field are named; a field the case does
      // not keep no plot draws, and the caption says why.
      const std::string name = FieldName(letter, true);
      if (const std::string why = WhyNotShown(ViewMap, name); !why.empty()) return why;
      const bool section = (PlotsThatDraw(letter) & ContourProfileDraws) != 0;
      return name + ": no contour values until " + (section ? "the Map or the ContourProfile" : "the Map") +
             " draws it";
    }
    case ContourSource::NoValues:
      return FieldName(letter, source.viewType == ViewMap) + ": none in " + SourceName(source) + ", " +
             kNotSolvedHere;
    case ContourSource::Yours:
    case ContourSource::Plot:
      break;
  }
  const bool yours = source.kind == ContourSource::Yours;
  std::string caption = FieldCaption(letter, ContourMin(), ContourMax(), !yours && source.viewType == ViewMap);
  ReplaceAll(caption, ", min=", yours ? ", your contour values from " : ", contours of " + SourceName(source) + " from ");
  ReplaceAll(caption, ", max=", " to ");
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
