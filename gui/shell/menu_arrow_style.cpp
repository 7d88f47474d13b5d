#include "gui/shell/menu_arrow_style.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <list>

namespace telvo {

namespace {

class MenuArrowStyle : public QProxyStyle {
 public:
  explicit MenuArrowStyle(QStyle* base) : QProxyStyle(base) {}

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!item || (element != PE_IndicatorArrowRight && element != PE_IndicatorArrowLeft)) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    QStyleOptionMenuItem kept = *item;
    kept.palette = Kept(item->palette);
    QProxyStyle::drawPrimitive(element, &kept, painter, widget);
  }

 private:
  // The palette kept for these colours; an assigned copy shares its
  // identity.  A menu draws its arrows in a few sets of colours (plain,
  // hovered, greyed): past a handful, something else changes the palettes,
  // and they are passed on as they come.
  const QPalette& Kept(const QPalette& palette) const {
    for (const QPalette& k : kept_)
      if (k == palette) return k;
    if (kept_.size() >= kMostKept) return palette;
    kept_.push_back(palette);
    return kept_.back();
  }

  static constexpr size_t kMostKept = 16;
  mutable std::list<QPalette> kept_;
};

}  // namespace

QStyle* MenuArrowStyleOver(QStyle* base) { return new MenuArrowStyle(base); }

void KeepMenuArrowsCachedOnce() {
  if (!qApp || dynamic_cast<MenuArrowStyle*>(QApplication::style())) return;
  QApplication::setStyle(MenuArrowStyleOver(nullptr));
}

}  // namespace telvo
