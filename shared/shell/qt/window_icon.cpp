#include "window_icon.h"

#include <QDir>
#include <QGuiApplication>
#include <QString>

static void LoadIconResources() { Q_INIT_RESOURCE(icons); }

namespace shell::qt {

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Every size of an icon's folder of resources: SIZE.png.
QIcon IconIn(const QString& folder) {
  QIcon icon;
  for (const QString& file : QDir(folder).entryList({"*.png"}, QDir::Files)) {
    const int size = file.chopped(4).toInt();
    icon.addFile(folder + "/" + file, QSize(size, size));
  }
  return icon;
}

}  // namespace

QIcon WindowIcon(std::string_view tool) {
  [[maybe_unused]] static const bool loaded = [] {
    LoadIconResources();
    return true;
  }();
  const QString own = ":/benchkit/" + Text(tool);
  return IconIn(!tool.empty() && QDir(own).exists() ? own : ":/benchkit/benchkit");
}

QString DesktopEntryId(std::string_view tool) {
  return "org.benchkit." + Text(tool);
}

void PresentAs(std::string_view tool) {
  QGuiApplication::setWindowIcon(WindowIcon(tool));
  QGuiApplication::setDesktopFileName(DesktopEntryId(tool));
}

}  // namespace shell::qt
