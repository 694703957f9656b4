/*
 * Turns what the form layer asks of its window and control peers into lines of text in two logs.
 * Window and control calls share `calls`, which keeps their order relative to each other, while
 * busy state, pumps and progress go to `jobCalls`. The NameOf overloads supply the words, and
 * Count matches whole entries, so spelling and spacing matter.
 */
#include "recording_window.h"

namespace testing_support {

namespace {

// Holds references only: window and control must both outlive the last call on the peer.
class RecordingPeer : public shell::ControlPeer {
 public:
  RecordingPeer(RecordingWindow& window, shell::Control& control) : window_(window), control_(control) {}
  void Changed(shell::Property property) override { window_.calls.push_back(NameOf(property) + " " + control_.Name()); }
  void TakeFocus(shell::FocusCause cause) override { window_.calls.push_back("TakeFocus " + control_.Name() + " " + NameOf(cause)); }

 private:
  RecordingWindow& window_;
  shell::Control& control_;
};

}  // namespace

std::string NameOf(shell::FocusCause cause) {
  using shell::FocusCause;
  switch (cause) {
    case FocusCause::Tab: return "Tab";
    case FocusCause::BackTab: return "BackTab";
    case FocusCause::Click: return "Click";
    case FocusCause::Arrow: return "Arrow";
    case FocusCause::Code: return "Code";
    case FocusCause::WindowActivated: return "WindowActivated";
    case FocusCause::ContextMenu: return "ContextMenu";
    case FocusCause::Restored: return "Restored";
  }
  return "?";
}

std::string NameOf(shell::Property property) {
  using shell::Property;
  switch (property) {
    case Property::Caption: return "Caption";
    case Property::Text: return "Text";
    case Property::Enabled: return "Enabled";
    case Property::Checked: return "Checked";
    case Property::Items: return "Items";
    case Property::ListIndex: return "ListIndex";
    case Property::Selection: return "Selection";
    case Property::LooksDefault: return "LooksDefault";
  }
  return "?";
}

// The window owns the peer. The raw pointer stays valid as the vector grows, because the peer
// itself lives on the heap and no peer is removed before the window goes.
shell::ControlPeer* RecordingWindow::MakeControl(shell::Control& control) {
  peers_.push_back(std::make_unique<RecordingPeer>(*this, control));
  return peers_.back().get();
}

// The name is fixed, whatever form is shown.
void RecordingWindow::Changed(shell::Property property) { calls.push_back(NameOf(property) + " frmMain"); }

void RecordingWindow::DropFocus() { calls.push_back("DropFocus"); }

// Only notes the request: the peers stay usable, and a second Close adds a second entry.
void RecordingWindow::Close() {
  calls.push_back("Close");
  closed = true;
}

void RecordingWindow::ShowBusy(bool shown) {
  busy = shown;
  jobCalls.push_back(shown ? "Busy" : "NotBusy");
}

void RecordingWindow::Pump() {
  jobCalls.push_back("Pump");
  // An empty std::function throws when called, hence the test.
  if (atPump) atPump();
}

void RecordingWindow::ShowProgress(const shared::Progress& progress) { jobCalls.push_back("Progress " + NameOf(progress)); }

std::string NameOf(const shared::Progress& progress) {
  // Joined as text, not divided, so a total of 0 simply gives "0/0".
  const std::string measure = std::to_string(progress.done) + "/" + std::to_string(progress.total);
  switch (progress.state) {
    case shared::Progress::State::None: return "None";
    case shared::Progress::State::Indeterminate: return "Indeterminate";
    case shared::Progress::State::Normal: return measure;
    case shared::Progress::State::Error: return "Error " + measure;
  }
  return "?";
}

}  // namespace testing_support
