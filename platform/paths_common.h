#pragma once
// Pieces of the path functions that every host shares (paths.h has the functions), and what
// each host gives them.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the last part of a path text begins: behind its last separator, else behind "X:".
std::size_t LastPartStart(std::string_view text);

// Given by each host: the name, as stored on the disk, of the existing entry that the path text
// finds (as Resolve does), or none.
std::optional<std::string> StoredNameOf(std::string_view text);

}  // namespace platform
