#pragma once
// The tool's name as users read it: the window's caption and the title of its run-time error
// report.

namespace trackweld {

inline constexpr const char* kDisplayName = "Trackweld";

}  // namespace trackweld
