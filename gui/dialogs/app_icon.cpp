/*
 * Renders the icon from SVG text compiled into the program, once for each of three pixel sizes.
 */
#include "gui/dialogs/app_icon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace telvo {

namespace {
constexpr char kIconSvg[] = R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">
<rect width="32" height="32" fill="#ffffff"/>
<path d="M2 8 L9 26 L23 26 L30 8 Z" fill="#3a78c8"/>
<path d="M2 8 Q9 5 16 8 T30 8" fill="none" stroke="#1a3f7a" stroke-width="2"/>
<path d="M1 6 L9 27 L23 27 L31 6" fill="none" stroke="#7a5a2a" stroke-width="2"/>
</svg>)";
}  // namespace

QIcon AppIcon() {
  // Built on the first call and kept; QPixmap needs the QApplication, so no static initialiser may
  // call this.
  static const QIcon icon = [] {
    QSvgRenderer renderer{QByteArray(kIconSvg)};
    QIcon result;
    for (int size : {16, 32, 48}) {
      QPixmap pixmap(size, size);
      // A new QPixmap holds undefined pixels until it is filled.
      pixmap.fill(Qt::transparent);
      QPainter painter(&pixmap);
      renderer.render(&painter);
      painter.end();
      result.addPixmap(pixmap);
    }
    return result;
  }();
  return icon;
}

}  // namespace telvo
