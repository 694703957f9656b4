#pragma once
// Files and folders handed to a window: dropped on it (each backend reports the drag in
// FormInput's words) or named on the program's command line. The rule is kept here once:
//
// - Of several items the first counts; an item that is no local file ("") is taken by no box.
// - The path box under the drop point takes it, if it takes that kind of path; a drop anywhere
//   else on the window (a label, a button, a box for a number, between the controls) goes to
//   the first path box in tab order that takes it. A disabled box takes nothing, and a box
//   under the point that refuses the item refuses the drop (the backend shows the no-drop
//   cursor while the item is dragged there).
// - What a box gets (DroppedText): a file box a file, a folder box a folder or the folder a
//   dropped file lies in, a prefix box that folder with a separator at its end, a box for
//   either the path as it stands. A path that names nothing yet goes in as it stands.
// - The box then holds the path as the "..." button's picker would put it: the whole text
//   replaced, the focus on the box (a box that selects on focus selects it all, so typing
//   replaces it again). A drop never presses a button, and while a handler runs (a job, or a
//   message box it shows) or the window is disabled no drop is taken.

#include <optional>
#include <string>

#include "controls.h"

namespace shell {

// The text a box of this kind gets for a dropped host path, or none when it does not take it.
std::optional<std::string> DroppedText(PathBox kind, const std::string& path);

}  // namespace shell
