#include "path_text.h"

namespace shared {

namespace {
constexpr std::string_view kSeparators = "\\/";
}

std::string FileNameOf(std::string_view path) {
  const auto cut = path.find_last_of(kSeparators);
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string FolderOf(std::string_view path) {
  const auto cut = path.find_last_of(kSeparators);
  return std::string(cut == std::string_view::npos ? path : path.substr(0, cut));
}

std::string AddBackslash(std::string_view path) {
  if (!path.empty() && kSeparators.find(path.back()) != std::string_view::npos) return std::string(path);
  const bool hostStyle = path.find('/') != std::string_view::npos && path.find('\\') == std::string_view::npos;
  return std::string(path) + (hostStyle ? "/" : "\\");
}

std::string FolderToEnter(std::string_view folder, std::string_view fullPath) {
  if (folder.size() == 2 && folder[1] == ':') return std::string(folder) + "\\";
  if (folder.empty() && !fullPath.empty() && kSeparators.find(fullPath.front()) != std::string_view::npos) {
    return std::string(1, fullPath.front());
  }
  return std::string(folder);
}

}  // namespace shared
