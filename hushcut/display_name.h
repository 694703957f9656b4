#pragma once
// The tool's name as users read it: the window's caption (which counts the tracks left while a
// Trim runs), and the title of the tool's messages and of its run-time error report.

namespace hushcut {

inline constexpr const char* kDisplayName = "Hushcut";

}  // namespace hushcut
