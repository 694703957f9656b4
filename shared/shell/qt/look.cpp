/*
 * Sets the style, fonts and window icon for the whole application; combo boxes get a narrower
 * stretch of the same 8-point font.
 */
#include "look.h"

#include <QApplication>
#include <QFont>

#include "kit_style.h"
#include "window_icon.h"

namespace shell::qt {

void ApplyLook() {
  QApplication::setStyle(MakeKitStyle());
  QFont font = QApplication::font();
  font.setPointSize(8);
  font.setStretch(QFont::SemiCondensed);
  QApplication::setFont(font);
  font.setStretch(QFont::Condensed);
  QApplication::setFont(font, "QComboBox");
  QApplication::setWindowIcon(WindowIcon());
}

}  // namespace shell::qt
