/*
 * Cuts and joins path texts at their separators, each function returning a new string and leaving
 * its arguments as they are.
 */
#include "path_text.h"

#include "platform/paths.h"
#include "platform/runtime_error.h"

namespace shared {

using platform::IsSeparator;

std::string FileNameOf(std::string_view path) {
  const auto cut = platform::LastSeparatorAt(path);
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FolderOf(std::string_view path) {
  const auto cut = platform::LastSeparatorAt(path);
  return std::string(cut == std::string_view::npos ? path : path.substr(0, cut));
}

std::string AddBackslash(std::string_view path) {
  if (!path.empty() && IsSeparator(path.back())) return std::string(path);
  // A path without any separator, or with both kinds, gets the backslash: "disc" gives "disc\",
  // "a/b" gives "a/b/".
  const bool hostStyle = path.find('/') != std::string_view::npos && path.find('\\') == std::string_view::npos;
  return std::string(path) + (hostStyle ? "/" : "\\");
}

std::string WithExtension(std::string_view name, std::string_view extension) {
  // Without this test size() - 3 would wrap round to a huge count and the whole name would be
  // kept.
  if (name.size() < 3) throw platform::RuntimeError(platform::ErrorNumber::InvalidArgument, std::string(name));
  return std::string(name.substr(0, name.size() - 3)) + std::string(extension);
}

std::string FolderToEnter(std::string_view folder, std::string_view fullPath) {
  if (folder.size() == 2 && folder[1] == ':') return std::string(folder) + "\\";
  if (folder.empty() && platform::IsRooted(fullPath)) {
    return std::string(1, fullPath.front());
  }
  return std::string(folder);
}

}  // namespace shared
