#include "file_events.h"

#include <utility>

namespace platform {

namespace {

FileEventWatcher& Watcher() {
  static FileEventWatcher watcher;
  return watcher;
}

}  // namespace

void WatchFileEvents(FileEventWatcher watcher) { Watcher() = std::move(watcher); }

void ReportFileEvent(FileEvent event, const std::string& path, const std::string& target) {
  if (const auto& watcher = Watcher()) watcher(event, path, target);
}

}  // namespace platform
