#include "file_event_log.h"

#include <algorithm>

#include "platform/file_events.h"

namespace testing_support {

namespace fs = std::filesystem;

FileEventLog::FileEventLog(fs::path base) : base_(std::move(base)) {
  platform::WatchFileEvents([this](platform::FileEvent event, const std::string& path, const std::string& target) {
    const auto shown = [this](const std::string& host) { return fs::path(host).lexically_normal().lexically_relative(base_).string(); };
    switch (event) {
      case platform::FileEvent::Flushed: lines_.push_back("flushed " + shown(path)); break;
      case platform::FileEvent::FolderFlushed: lines_.push_back("folder flushed " + shown(path)); break;
      case platform::FileEvent::Deleted: lines_.push_back("deleted " + shown(path)); break;
      case platform::FileEvent::Moved: lines_.push_back("moved " + shown(path) + " -> " + shown(target)); break;
    }
  });
}

FileEventLog::~FileEventLog() { platform::WatchFileEvents({}); }

int FileEventLog::IndexOf(const std::string& line) const {
  const auto found = std::find(lines_.begin(), lines_.end(), line);
  return found == lines_.end() ? -1 : static_cast<int>(found - lines_.begin());
}

}  // namespace testing_support
