#include "window_icon.h"

static void LoadIconResources() { Q_INIT_RESOURCE(icons); }

namespace shell::qt {

QIcon WindowIcon() {
  static const QIcon icon = [] {
    LoadIconResources();
    QIcon made;
    made.addFile(":/benchkit/benchkit-16.png", QSize(16, 16));
    made.addFile(":/benchkit/benchkit-32.png", QSize(32, 32));
    return made;
  }();
  return icon;
}

}  // namespace shell::qt
