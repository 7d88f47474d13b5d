/*
 * Sizes a plot's drawing area and maps world points into it. Constructing a frame derives the area
 * from the client size and the global PrintHeight, then puts the painter's origin at the
 * bottom-left corner. The plan constructor also stores the size in ViewState, where the world
 * transform reads it, so such a frame must come first.
 */
#include "gui/draw/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "gui/view/view_state.h"

namespace telvo {

Rgb ColourOf(StdPen pen) {
  switch (pen) {
    case StdPen::Black: return {0, 0, 0};
    case StdPen::Grey: return {128, 128, 128};
    case StdPen::Navy: return {0, 0, 128};
    case StdPen::Blue: return {0, 0, 255};
    case StdPen::Cyan: return {0, 255, 255};
    case StdPen::Green: return {0, 255, 0};
    case StdPen::LightRed: return {255, 128, 128};
    case StdPen::Red: return {255, 0, 0};
    case StdPen::DarkRed: return {128, 0, 0};
  }
  return {};
}

int TruncInt(double v) {
  constexpr double kFar = 1e9;
  // std::clamp would pass a NaN through, and casting that to int is undefined, so it is caught
  // first.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, -kFar, kFar));
}

bool PlotFrame::SetArea(Size client, bool wholeWidths) {
  if (client.width <= 0 || client.height <= 0) return false;
  const double Wc = client.width, Hc = client.height;
  if (PrintHeight > 1) {
    H_ = wholeWidths ? std::trunc(PrintHeight) : PrintHeight;
    // With PrintHeight 1000 and a 400 x 300 client, whole widths give 3 * 400 = 1200, the plain
    // form 1333.3.
    W_ = wholeWidths ? Wc * std::trunc(PrintHeight / Hc) : Wc * PrintHeight / Hc;
    w_ = static_cast<int>(std::max(0.5 * PrintHeight / Hc, 1.0));
  } else {
    H_ = Hc;
    W_ = Wc;
    w_ = 1;
  }
  empty_ = false;
  return true;
}

PlotFrame::PlotFrame(Painter& painter) : restorer_(painter) {
  if (!SetArea(painter.clientSize(), false)) return;
  ViewState.drawWidth = W_;
  ViewState.drawHeight = H_;
  painter.setWindowOrigin({0, -TruncInt(H_)});
}

PlotFrame::PlotFrame(Painter& painter, ProfileArea) : restorer_(painter) {
  if (SetArea(painter.clientSize(), true)) painter.setWindowOrigin({0, -TruncInt(H_)});
}

PlotFrame::~PlotFrame() = default;

WindowPos WorldToWindowPos(double x, double y) {
  const ViewStateRecord& s = ViewState;
  // With xMin 10, pixelScale 2, mapOffsetX 0.1 and drawWidth 400, x = 60 gives 100 + 40 = 140.
  return {(x - s.xMin) * s.pixelScale + s.mapOffsetX * s.drawWidth,
          (y - s.yMin) * s.pixelScale + s.mapOffsetY * s.drawHeight};
}

Point WorldToWindow(double x, double y) {
  const WindowPos p = WorldToWindowPos(x, y);
  return {TruncInt(p.x), TruncInt(p.y)};
}

}  // namespace telvo
