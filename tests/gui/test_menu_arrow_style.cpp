// The submenu arrows of the menus: the style hands the arrow of a menu item
// one kept palette for each set of colours, so that the style beneath,
// which caches the arrow under the palette's identity, finds it again
// instead of caching it anew at every hover.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <memory>
#include <vector>

#include "gui/shell/menu_arrow_style.h"
#include "support/gui_child.h"

using namespace telvo;
using namespace telvo::test;

namespace {

// Below the style: notes the identity of each palette an arrow comes with.
class PaletteNotes : public QProxyStyle {
 public:
  explicit PaletteNotes(std::vector<qint64>& keys) : keys_(keys) {}
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_IndicatorArrowRight) keys_.push_back(option->palette.cacheKey());
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

 private:
  std::vector<qint64>& keys_;
};

}  // namespace

TEST(MenuArrowStyle, AnArrowOfTheSameColoursComesWithTheSamePalette) {
  MakeApplication();
  std::vector<qint64> keys;
  std::unique_ptr<QStyle> style(MenuArrowStyleOver(new PaletteNotes(keys)));
  QImage image(40, 40, QImage::Format_ARGB32);
  QPainter painter(&image);
  // Each hovered drawing changes a copy of the palette as the menus do: the
  // same colours, a new identity each time; then other colours.
  const QPalette plain = QApplication::palette();
  const auto draw = [&](QColor text) {
    QStyleOptionMenuItem item;
    item.rect = QRect(0, 0, 9, 9);
    item.palette = plain;
    item.palette.setColor(QPalette::WindowText, text);
    style->drawPrimitive(QStyle::PE_IndicatorArrowRight, &item, &painter, nullptr);
  };
  const QColor hovered = plain.highlightedText().color();
  for (int k = 0; k < 3; ++k) draw(hovered);
  draw(Qt::red);
  draw(Qt::red);
  ASSERT_EQ(keys.size(), 5u);
  EXPECT_EQ(keys[0], keys[1]);
  EXPECT_EQ(keys[1], keys[2]);
  EXPECT_EQ(keys[3], keys[4]);
  EXPECT_NE(keys[0], keys[3]);
}
