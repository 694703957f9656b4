#pragma once
// What a job may show while it runs, without knowing about windows: modal messages with an OK
// button, the window caption, and a chance for the window to repaint. The window implements
// it; tests pass a recording one.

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

class JobUi {
 public:
  virtual ~JobUi() = default;
  // Shows the message and returns once it is dismissed.
  virtual void ShowMessage(const Message& message) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  // Lets pending window events run (repaint, caption).
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace shared
