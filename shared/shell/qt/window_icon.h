#pragma once
// The window icon every windowed tool of the kit shares (16 and 32 pixels).

#include <QIcon>

namespace shell::qt {
QIcon WindowIcon();
}  // namespace shell::qt
