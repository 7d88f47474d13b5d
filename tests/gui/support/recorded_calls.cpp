/*
 * Turns a painter's recorded calls into texts, line segments and arrows that tests can compare, or
 * into readable lines. DrawnAt makes such calls by running a plot on a painter of its own. Texts
 * are kept at device points, while WindowLinesOf and ArrowsOf give window points.
 */
#include "support/recorded_calls.h"

#include <sstream>

namespace telvo::test {

std::vector<TextAt> TextsOf(const std::vector<DrawCall>& calls) {
  std::vector<TextAt> out;
  for (const DrawCall& c : CallsOf(calls, DrawOp::Text)) out.push_back({c.text, DevicePoint(c, 0), c.textColour});
  return out;
}

const TextAt* TextAtPoint(const std::vector<TextAt>& texts, Point at) {
  // The result points into `texts` and is valid only as long as that vector; the first match wins.
  for (const TextAt& t : texts)
    if (t.at == at) return &t;
  return nullptr;
}

std::string TextAtWindow(const std::vector<DrawCall>& calls, Point window, int h) {
  const std::vector<TextAt> texts = TextsOf(calls);
  // Window y counts from the bottom: with h 600, window y 10 is sought at device y 590, and only
  // an exact match is found.
  const TextAt* t = TextAtPoint(texts, {window.x, h - window.y});
  return t ? t->text : "";
}

std::vector<DrawCall> DrawnAt(void (*plot)(Painter&), int w, int h) {
  RecordingPainter painter({w, h});
  plot(painter);
  return painter.Calls();
}

std::vector<LineSeg> WindowLinesOf(const std::vector<DrawCall>& calls) {
  std::vector<LineSeg> out;
  for (const DrawCall& c : CallsOf(calls, DrawOp::LineTo)) out.push_back({WindowPoint(c, 0), WindowPoint(c, 1), c.pen});
  return out;
}

std::vector<LineSeg> DeviceLinesOf(const std::vector<DrawCall>& calls) {
  std::vector<LineSeg> out;
  for (const DrawCall& c : CallsOf(calls, DrawOp::LineTo)) out.push_back({DevicePoint(c, 0), DevicePoint(c, 1), c.pen});
  return out;
}

std::vector<Arrow> ArrowsOf(const std::vector<DrawCall>& calls) {
  std::vector<Arrow> arrows;
  // An arrow is five calls in a row: move to the tail, line to the tip, line on to one barb's end,
  // move to the other's, line back to the same tip. Lists shorter than five calls give none.
  for (size_t k = 0; k + 4 < calls.size(); ++k) {
    const DrawCall *c = &calls[k];
    if (c[0].op != DrawOp::MoveTo || c[1].op != DrawOp::LineTo || c[2].op != DrawOp::LineTo ||
        c[3].op != DrawOp::MoveTo || c[4].op != DrawOp::LineTo || WindowPoint(c[4], 1) != WindowPoint(c[1], 1))
      continue;
    arrows.push_back({WindowPoint(c[0], 0), WindowPoint(c[1], 1), c[1].pen.colour});
  }
  return arrows;
}

std::string Describe(const DrawCall& call) {
  // Indexed by the value of DrawOp, so the names must stay in that enum's order.
  static const char* kNames[] = {"origin", "move", "line", "polyline", "bezier", "polygon", "text", "textcolour", "pen"};
  std::ostringstream s;
  s << kNames[static_cast<int>(call.op)];
  for (Point p : call.points) s << " (" << p.x << "," << p.y << ")";
  if (!call.text.empty()) s << " \"" << call.text << "\"";
  s << " pen " << call.pen.colour.r << "/" << call.pen.colour.g << "/" << call.pen.colour.b << " w" << call.pen.width
    << (call.pen.style == PenStyle::Dotted ? " dotted" : "");
  s << " text " << call.textColour.r << "/" << call.textColour.g << "/" << call.textColour.b;
  s << " origin (" << call.origin.x << "," << call.origin.y << ")";
  return s.str();
}

std::string Describe(const std::vector<DrawCall>& calls) {
  std::string out;
  for (const DrawCall& c : calls) out += Describe(c) + "\n";
  return out;
}

}  // namespace telvo::test
