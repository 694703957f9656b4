#pragma once
// Pieces of the path functions that every host shares (paths.h has the functions), and what
// each host gives them.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Given by each host: the name, as stored on the disk, of the existing entry that the path text
// finds (as Resolve does), or none.
std::optional<std::string> StoredNameOf(std::string_view text);

}  // namespace platform
