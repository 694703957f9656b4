#pragma once
// The tool's name as users read it: the window's caption while "ADX to SFA" is chosen ("SFA to
// ADX" turns it round), and the title of the tool's run-time error report.

namespace wrapswap {

inline constexpr const char* kDisplayName = "Wrapswap";

}  // namespace wrapswap
