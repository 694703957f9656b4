#include "launcher_entry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileInfo>
#include <QGuiApplication>
#include <QVariantMap>
#include <cmath>
#include <cstdlib>

namespace shell::qt {

namespace {

// Where libdbus finds the session bus: the address it is given, else the user's bus socket.
// Without either there is none, and asking for one would have libdbus start a bus of its own.
bool SessionBusNamed() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address && *address) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime && QFileInfo::exists(QString::fromLocal8Bit(runtime) + "/bus");
}

}  // namespace

bool LauncherEntry::Connected() {
  if (!looked_) {
    looked_ = true;
    connected_ = !QGuiApplication::desktopFileName().isEmpty() && SessionBusNamed() && QDBusConnection::sessionBus().isConnected();
  }
  return connected_;
}

void LauncherEntry::Show(const shared::Progress& progress) {
  using State = shared::Progress::State;
  const bool visible = progress.state == State::Normal || progress.state == State::Error;
  const bool urgent = progress.state == State::Error;  // the entry asks for attention: the report shows
  const double fraction = visible && progress.total > 0 ? static_cast<double>(progress.done) / static_cast<double>(progress.total) : 0;
  // A signal per thousandth at most: a job that writes a few bytes per pulse sends nothing new.
  if (sent_ && visible == visible_ && urgent == urgent_ && std::abs(fraction - fraction_) < 0.001) return;
  if (!Connected()) return;
  const QString entry = QGuiApplication::desktopFileName();
  QString path = "/" + entry;
  path.replace('.', '/');
  QDBusMessage update = QDBusMessage::createSignal(path, "com.canonical.Unity.LauncherEntry", "Update");
  QVariantMap properties;
  properties.insert("progress", fraction);
  properties.insert("progress-visible", visible);
  properties.insert("urgent", urgent);
  update << QString("application://" + entry + ".desktop") << properties;
  QDBusConnection::sessionBus().send(update);
  sent_ = true;
  fraction_ = fraction;
  visible_ = visible;
  urgent_ = urgent;
}

}  // namespace shell::qt
