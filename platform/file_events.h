#pragma once
// What the host layer does to files that cannot be undone or that makes data safe: deletes,
// moves and flushes, reported in the order they happen. Tests watch it to show that a tool
// puts a file's new content on the disk before it deletes the old one.

#include <functional>
#include <string>

namespace platform {

enum class FileEvent {
  Flushed,        // path: the file's content is on the disk
  FolderFlushed,  // path: a folder; the names made, renamed or removed in it are on the disk
  Deleted,        // path: the file is gone
  Moved,          // path: the file's old name; target: its new one
};

// Host paths of what happened. Only one watcher at a time; an empty function stops watching.
using FileEventWatcher = std::function<void(FileEvent event, const std::string& path, const std::string& target)>;
void WatchFileEvents(FileEventWatcher watcher);
// Whether anyone watches: what an event costs to find out is spent only then.
bool WatchingFileEvents();

// Called by the host layer after each event, by the call that did it (a flush is reported by
// the flush call itself, once it succeeded). A path may be relative to the process's folder;
// the watcher gets it absolute.
void ReportFileEvent(FileEvent event, const std::string& path, const std::string& target = {});

}  // namespace platform
