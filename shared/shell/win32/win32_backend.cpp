// The window backend on Windows: the system's own controls, dialog manager and dialogs.
#include "shared/shell/window_backend.h"
#include "win32_dialogs.h"
#include "win32_window.h"

namespace shell::win32 {

namespace {

class Win32Backend : public Backend {
 public:
  Win32Backend() {
    // The common controls of version 6 (the application manifest asks for them): tooltips,
    // and the extended classes the windows' lists belong to.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_USEREX_CLASSES | ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&classes);
    // COM for the pickers, with OLE on top for the shell's drag and drop of files. A thread
    // whose COM was set up otherwise keeps it (and its window takes no drops): only a call that
    // succeeded (S_FALSE too) is balanced.
    oleInitialised_ = SUCCEEDED(OleInitialize(nullptr));
  }
  ~Win32Backend() override {
    if (oleInitialised_) OleUninitialize();
  }

  std::unique_ptr<WindowPeer> MakeWindow(Form& form, FormInput& input) override { return std::make_unique<Win32Window>(form, input); }

  int Run(WindowPeer& peer) override {
    auto& window = static_cast<Win32Window&>(peer);
    window.Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      if (IsWindow(window.Handle()) && window.Translate(message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
  }

  ToolkitDialogs& Dialogs() override { return dialogs_; }

 private:
  Win32Dialogs dialogs_;
  bool oleInitialised_ = false;
};

}  // namespace

}  // namespace shell::win32

namespace shell {

// Each program's window takes the icon of the program's own resources.
std::unique_ptr<Backend> LoadWindowBackend(int&, char**, const std::string&, std::string*) { return std::make_unique<win32::Win32Backend>(); }

}  // namespace shell
