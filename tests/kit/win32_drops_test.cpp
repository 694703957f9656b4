// Files handed to the kit's windows through the Win32 backend: dragged as the shell drags them
// (OLE's DoDragDrop with CF_HDROP, the window's registered drop target answering), and real
// keys through SendInput after the drop.
#include <gtest/gtest.h>

#include "platform/win32/wide_text.h"
#include "support/drop_scenarios.h"
#include "support/win32/file_drag.h"
#include "support/win32/shown_window.h"

namespace {

using testing_support::DragFiles;

template <typename FormType>
class Win32Hand {
 public:
  explicit Win32Hand(const char* displayName) : shown_(displayName) {}

  FormType& Form() { return shown_.form; }
  testing_support::RecordingDialogs& Dialogs() { return *shown_.dialogs; }
  bool Over(const shell::Control* control, const std::vector<std::string>& paths) {
    return DragFiles(paths, At(control), false).effectShown != DROPEFFECT_NONE;
  }
  bool Drop(const shell::Control* control, const std::vector<std::string>& paths) {
    const bool dropped = DragFiles(paths, At(control)).dropped;
    testing_support::PumpMessages(*shown_.window);
    return dropped;
  }
  void PressEnter() { shown_.Press(VK_RETURN); }
  std::string Shows(const shell::TextBox* box) const { return platform::win32::Narrow(testing_support::TextOf(shown_.Handle(box))); }
  const shell::Control* Focused() const { return shown_.Focused(); }

 private:
  // The middle of the control's window; without a control, a corner where no window has one.
  POINT At(const shell::Control* control) const {
    if (control) return testing_support::MiddleOf(shown_.Handle(control));
    POINT corner{2, 2};
    ClientToScreen(shown_.window->Handle(), &corner);
    return corner;
  }

  testing_support::Win32Shown<FormType> shown_;
};

BENCHKIT_DROP_SCENARIO_TESTS(Win32Drops, Win32Hand)

}  // namespace
