#include "kit_style.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComplex>

namespace shell::qt {

namespace {

// Fusion's drop-down button is 19 pixels wide for an arrow of 8, and the text starts 5 pixels
// in from the list's edge.
constexpr int kButtonNarrowedBy = 8;
constexpr int kTextMovedLeftBy = 1;

class KitStyle : public QProxyStyle {
 public:
  KitStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // Captions close to their indicators, as the windows' narrow check boxes and options need.
    if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 3;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part, const QWidget* widget) const override {
    QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
    if (control != CC_ComboBox) return rect;
    const bool leftToRight = option->direction != Qt::RightToLeft;
    if (part == SC_ComboBoxArrow) {
      leftToRight ? rect.setLeft(rect.left() + kButtonNarrowedBy) : rect.setRight(rect.right() - kButtonNarrowedBy);
    } else if (part == SC_ComboBoxEditField) {
      rect.adjust(-kTextMovedLeftBy, 0, kButtonNarrowedBy, 0);
      if (!leftToRight) rect.translate(kTextMovedLeftBy - kButtonNarrowedBy, 0);
    }
    return rect;
  }
};

}  // namespace

QStyle* MakeKitStyle() { return new KitStyle; }

}  // namespace shell::qt
