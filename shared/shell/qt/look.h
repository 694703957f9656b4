#pragma once
// The look every window of the kit shares under Qt: the kit's style, an 8-point semi-condensed
// face that keeps every caption inside its control at the windows' pixel sizes (a condensed one
// for drop-down lists: "Silence to End" in 81 pixels), and the kit's window icon (a tool's
// windows show the tool's own: PresentAs in window_icon.h).

namespace shell::qt {

void ApplyLook();

}  // namespace shell::qt
