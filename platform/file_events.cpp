#include "file_events.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "unicode.h"

namespace platform {

namespace {

FileEventWatcher& Watcher() {
  static FileEventWatcher watcher;
  return watcher;
}

// A path relative to the process's folder (an empty one is that folder) as an absolute one.
std::string Absolute(const std::string& path) {
  const std::filesystem::path given = PathOfUtf8(path);
  if (given.is_absolute()) return path;
  std::error_code ec;
  const std::filesystem::path here = std::filesystem::current_path(ec);
  return Utf8OfPath(given.empty() ? here : here / given);
}

}  // namespace

void WatchFileEvents(FileEventWatcher watcher) { Watcher() = std::move(watcher); }

bool WatchingFileEvents() { return static_cast<bool>(Watcher()); }

void ReportFileEvent(FileEvent event, const std::string& path, const std::string& target) {
  if (const auto& watcher = Watcher()) watcher(event, Absolute(path), target.empty() ? target : Absolute(target));
}

}  // namespace platform
