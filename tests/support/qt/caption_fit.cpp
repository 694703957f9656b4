#include "caption_fit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace testing_support {

namespace {

std::string NameOf(const QWidget* control) { return control->objectName().toStdString(); }

// How wide and high a text shows in a widget: its extent in the widget's font, and, where the
// window is drawn at a scale (QT_SCALE_FACTOR, a monitor at 125 %), its extent in the font as
// hinted at the scaled size, brought back to the window's pixels: whichever is larger. A
// fractional scale rounds each glyph's advance at its own size, which can make a caption wider
// than its control's share of the scaled pixels.
QSize TextSize(const QWidget& widget, const QString& text) {
  const QFontMetrics metrics = widget.fontMetrics();
  QSize size(metrics.horizontalAdvance(text), metrics.height());
  const qreal scale = widget.devicePixelRatioF();
  if (scale != 1) {
    QFont scaled = widget.font();
    scaled.setPointSizeF(scaled.pointSizeF() * scale);
    const QFontMetricsF drawn(scaled);
    size = size.expandedTo(QSize(static_cast<int>(std::ceil(drawn.horizontalAdvance(text) / scale)),
                                 static_cast<int>(std::ceil(drawn.height() / scale))));
  }
  return size;
}

void ExpectButtonFits(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  const QRect contents = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
  EXPECT_LE(TextSize(button, button.text()).width(), contents.width()) << NameOf(&button);
  EXPECT_LE(TextSize(button, button.text()).height(), contents.height()) << NameOf(&button);
}

// The caption beside the indicator, and the frame drawn around it while it has the focus.
void ExpectIndicatorCaptionFits(const QAbstractButton& button, QStyle::SubElement contents, QStyle::SubElement focusFrame) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.state |= QStyle::State_HasFocus;
  const QRect text = button.style()->subElementRect(contents, &option, &button);
  EXPECT_LE(TextSize(button, button.text()).width(), text.width()) << NameOf(&button);
  EXPECT_LE(TextSize(button, button.text()).height(), text.height()) << NameOf(&button);
  EXPECT_TRUE(button.rect().contains(button.style()->subElementRect(focusFrame, &option, &button))) << NameOf(&button);
}

void ExpectListFits(QComboBox& list) {
  QStyleOptionComboBox option;
  option.initFrom(&list);
  option.editable = list.isEditable();
  option.frame = list.hasFrame();
  // The closed list draws its item one pixel in from each side of the edit field.
  const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
  const int inset = field.left() + 1;
  int widestOpened = 0;
  for (int i = 0; i < list.count(); ++i) {
    const QString item = list.itemText(i);
    EXPECT_LE(TextSize(list, item).width(), field.width() - 2) << NameOf(&list) << ": " << item.toStdString();
    widestOpened = std::max(widestOpened, TextSize(*list.view(), item).width());
  }
  EXPECT_LE(TextSize(list, "Ág").height(), field.height()) << NameOf(&list);
  // The opened list gives its items at least the room the closed one gives its own.
  list.showPopup();
  EXPECT_LE(widestOpened + 2 * inset, list.view()->viewport()->width()) << NameOf(&list) << ": opened list";
  list.hidePopup();
}

}  // namespace

void ExpectCaptionsFit(QWidget& window) {
  window.ensurePolished();  // gives each control the font of its kind
  for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      ExpectButtonFits(*button);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      ExpectIndicatorCaptionFits(*check, QStyle::SE_CheckBoxContents, QStyle::SE_CheckBoxFocusRect);
    } else if (auto* option = qobject_cast<QRadioButton*>(control)) {
      ExpectIndicatorCaptionFits(*option, QStyle::SE_RadioButtonContents, QStyle::SE_RadioButtonFocusRect);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      const QSize text = label->sizeHint().expandedTo(TextSize(*label, label->text()));
      EXPECT_LE(text.width(), label->width()) << NameOf(label);
      EXPECT_LE(text.height(), label->height()) << NameOf(label);
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      ExpectListFits(*list);
    }
  }
}

}  // namespace testing_support
