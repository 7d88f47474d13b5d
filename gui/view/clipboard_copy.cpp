/*
 * Draws the current plot twice, once into an SVG and once into a raster image, and puts both on
 * the clipboard together. Both drawings go through the view's DrawThrough with DrawForClipboard as
 * the callback, so they differ only in the paint device and the draw target. OnCopyToClipboard
 * touches the clipboard only after every picture has been made and encoded.
 */
#include "gui/view/clipboard_copy.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "gui/draw/qt_painter.h"
#include "gui/shell/desktop.h"
#include "gui/shell/router.h"
#include "gui/view/plot_dispatch.h"
#include "gui/view/telvo2_view.h"
#include "gui/view/view_state.h"

namespace telvo {

namespace {

// The plot of the view type, as the clipboard draws it: the RoughnessEditor
// (9) and the types beyond 8 give an empty picture.
void DrawForClipboard(Painter& painter) {
  if (ViewType >= 1 && ViewType <= 8) {
    ViewModes.toClipboard = 1;
    DrawCurrentPlot(painter);
  }
  // Reset on every path, because the flag is shared view state and would otherwise still be set at
  // the next drawing.
  ViewModes.toClipboard = 0;
}

bool DrawSvg(CTelvo2wView& view, QByteArray& svg) {
  const Size client = view.ClientSize();
  QBuffer buffer(&svg);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(client.width, client.height));
  generator.setViewBox(QRect(0, 0, client.width, client.height));
  QPainter device;
  if (!device.begin(&generator)) return false;
  device.fillRect(QRect(0, 0, client.width, client.height), Qt::white);
  QtPainter picture(device, client);
  view.DrawThrough(DrawTarget::ClipboardSvg, picture, DrawForClipboard);
  // The generator writes the document to the buffer when painting ends, so the size below can be
  // replaced only after end().
  if (!device.end() || svg.isEmpty()) return false;
  // The generator states the size in millimetres at its resolution; readers
  // are to take the picture at the window's size in pixels.
  static const QRegularExpression size(R"re(width="[^"]*" height="[^"]*")re");
  const QByteArray pixels = QString("width=\"%1\" height=\"%2\"").arg(client.width).arg(client.height).toUtf8();
  const QRegularExpressionMatch m = size.match(QString::fromUtf8(svg));
  if (!m.hasMatch()) return false;
  // Only the first match is replaced, the one in the root element: a window of 800 by 600 gets
  // width="800" height="600". The match position counts characters but serves as a byte offset,
  // which agrees because the text the generator writes before it is ASCII.
  svg.replace(m.capturedStart(), m.capturedLength(), pixels);
  return true;
}

bool DrawImage(CTelvo2wView& view, QImage& image) {
  const Size client = view.ClientSize();
  image = QImage(client.width, client.height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  image.fill(Qt::white);
  QPainter device;
  if (!device.begin(&image)) return false;
  QtPainter picture(device, client);
  view.DrawThrough(DrawTarget::ClipboardImage, picture, DrawForClipboard);
  return device.end();
}

}  // namespace

bool DrawClipboardPictures(QByteArray& svg, QImage& image) {
  CTelvo2wView* view = TheDesktop.view;
  if (!view) return false;
  const Size client = view->ClientSize();
  if (client.width <= 0 || client.height <= 0) return false;
  return DrawSvg(*view, svg) && DrawImage(*view, image);
}

void OnCopyToClipboard() {
  QByteArray svg;
  QImage image;
  if (!DrawClipboardPictures(svg, image)) return;
  QByteArray png;
  QBuffer pngBuffer(&png);
  if (!pngBuffer.open(QIODevice::WriteOnly) || !image.save(&pngBuffer, "PNG")) return;
  // The clipboard takes ownership of this object in setMimeData, so it is not deleted here.
  auto* data = new QMimeData;
  data->setData("image/svg+xml", svg);
  data->setData("image/png", png);
  data->setImageData(image);
  QGuiApplication::clipboard()->setMimeData(data);
}

namespace {
// The constant exists only so that its initialisation enters the command in the view's map.
const bool kViewCommands = RegisterCommands(CommandMap::View, {
                                                                  {32942, {OnCopyToClipboard, nullptr}},
                                                              });
}  // namespace

}  // namespace telvo
