#pragma once
// The tool's name as users read it: the window's caption, and the title of the tool's
// messages and of its run-time error report.

namespace stackbind {

inline constexpr const char* kDisplayName = "Stackbind";

}  // namespace stackbind
