#pragma once
// Pieces of the pattern listings that every host shares (listing.h has the functions).

#include <string_view>
#include <utility>

namespace platform {

// Splits "D:\data\*.afs" into "D:\data\" and "*.afs", "D:*.afs" into "D:" and "*.afs".
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view path);

}  // namespace platform
