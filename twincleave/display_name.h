#pragma once
// The tool's name as users read it: the window's caption, and the title of the tool's
// messages and of its run-time error report.

namespace twincleave {

inline constexpr const char* kDisplayName = "Twincleave";

}  // namespace twincleave
