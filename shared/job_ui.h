#pragma once
// What a job may show while it runs, without knowing about windows: how far it has come, modal
// messages with an OK button, the window caption, and a chance for the window to repaint. The
// window implements it; tests pass a recording one.

#include <cstdint>
#include <string>

namespace shared {

enum class MessageIcon { None, Information, Error };

// What a message tells: that the tool refused or could not find something (a failed check, a
// missing file or entry), or a result. Windows show both alike; a headless run that showed a
// Failure ends with its own exit code, so a script can tell it from success.
enum class MessageKind { Failure, Success };

struct Message {
  std::string text;
  MessageIcon icon = MessageIcon::None;
  std::string title;
  MessageKind kind = MessageKind::Failure;

  bool operator==(const Message&) const = default;
};

// How far a job has come, in its own units: files for a job on a folder, bytes for a job on one
// big file. A window shows it on the taskbar while the job runs; without a window it goes
// nowhere. A job that says nothing is shown as running, without a measure.
class JobProgress {
 public:
  virtual ~JobProgress() = default;
  // `done` of `total` units are done.
  virtual void ShowProgress(std::int64_t done, std::int64_t total) = 0;
  // `done` of `total` bytes are done, and every byte the host layer writes from now on counts as
  // done too (platform::BytesWritten): a job says where a long copy starts, not each block.
  virtual void ShowByteProgress(std::int64_t done, std::int64_t total) = 0;
};

// The progress of a job that has no window to show it (job tests, jobs run on their own).
inline JobProgress& NoProgress() {
  struct Nowhere : JobProgress {
    void ShowProgress(std::int64_t, std::int64_t) override {}
    void ShowByteProgress(std::int64_t, std::int64_t) override {}
  };
  static Nowhere nowhere;
  return nowhere;
}

// How far a job is, as its window's taskbar button shows it.
struct Progress {
  enum class State {
    None,           // no job runs: nothing shown
    Indeterminate,  // a job runs that has not said how far it has come
    Normal,         // done of total
    Error,          // the job failed: the run-time error report is shown
  };
  State state = State::None;
  std::int64_t done = 0, total = 0;

  bool operator==(const Progress&) const = default;
};

class JobUi : public JobProgress {
 public:
  // Shows the message and returns once it is dismissed.
  virtual void ShowMessage(const Message& message) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Lets pending window events run (repaint, caption).
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace shared
