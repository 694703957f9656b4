#pragma once
// Pieces of the pattern listings that every host shares (listing.h has the functions).

#include <string_view>
#include <utility>
#include <vector>

#include "listing.h"

namespace platform {

// Splits "D:\data\*.afs" into "D:\data\" and "*.afs", "D:*.afs" into "D:" and "*.afs".
std::pair<std::string_view, std::string_view> SplitPattern(std::string_view path);

// The order every listing comes in: names compared without letter case.
void SortInNameOrder(std::vector<FoundEntry>& found);

}  // namespace platform
