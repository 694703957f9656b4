/*
 * Turns the host layer's file events into text lines, in the order they arrive. The constructor
 * registers a callback that holds this object's address, and the destructor replaces it with an
 * empty one, so no event reaches a log that is gone.
 */
#include "file_event_log.h"

#include "platform/file_events.h"
#include "support/host.h"

namespace testing_support {

namespace fs = std::filesystem;

FileEventLog::FileEventLog(fs::path base) : base_(SpeltAsStored(base.lexically_normal())) {
  platform::WatchFileEvents([this](platform::FileEvent event, const std::string& path, const std::string& target) {
    switch (event) {
      case platform::FileEvent::Flushed: lines_.push_back("flushed " + Shown(path)); break;
      case platform::FileEvent::FolderFlushed: lines_.push_back("folder flushed " + Shown(path)); break;
      case platform::FileEvent::Deleted: lines_.push_back("deleted " + Shown(path)); break;
      case platform::FileEvent::Moved: lines_.push_back("moved " + Shown(path) + " -> " + Shown(target)); break;
    }
  });
}

FileEventLog::~FileEventLog() { platform::WatchFileEvents({}); }

std::string FileEventLog::Shown(const fs::path& host) const {
  // As stored, with "/": Windows keeps a path in the letter case it was given, with its "\".
  const fs::path stored = SpeltAsStored(host.lexically_normal());
  // Both sides are normalised and spelt as stored, so they compare part by part: with base /tmp/t,
  // /tmp/t/out/a.sfa becomes out/a.sfa. The result is empty when the roots differ, and the whole
  // path is then shown.
  const fs::path relative = stored.lexically_relative(base_);
  return (relative.empty() ? stored : relative).generic_string();
}

}  // namespace testing_support
