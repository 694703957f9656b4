#pragma once
// The icons of the kit's windows: each tool's own (drawn by shared/shell/icons/make_icons.py, in
// the sizes a window and its taskbar button take, 16 to 128 pixels), and the kit's for a window
// that belongs to no tool.

#include <QIcon>
#include <QString>
#include <string_view>

namespace shell::qt {

// The tool's icon; the kit's for a name that has none of its own.
QIcon WindowIcon(std::string_view tool = "benchkit");

// The id of the tool's desktop entry (org.benchkit.TOOL, without ".desktop").
QString DesktopEntryId(std::string_view tool);

// Every window of the application shows the tool's icon, and the desktop finds the tool's
// entry for it (a Wayland compositor draws the taskbar button from the entry's icon).
void PresentAs(std::string_view tool);

}  // namespace shell::qt
