// The Qt backend as the module a windowed tool loads to show its window: the application, the
// kit's look, the window's peers and Qt's dialogs.
#include <QApplication>

#include "look.h"
#include "qt_dialogs.h"
#include "qt_window.h"
#include "window_icon.h"

namespace shell::qt {

namespace {

class QtBackend : public Backend {
 public:
  QtBackend(int& argc, char** argv, const char* tool) : application_(argc, argv) {
    ApplyLook();
    PresentAs(tool);
  }

  std::unique_ptr<WindowPeer> MakeWindow(Form& form, FormInput& input) override { return std::make_unique<QtWindow>(form, input); }

  int Run(WindowPeer& window) override {
    static_cast<QtWindow&>(window).show();
    return QApplication::exec();
  }

  ToolkitDialogs& Dialogs() override { return dialogs_; }

 private:
  QApplication application_;
  QtDialogs dialogs_;
};

}  // namespace

}  // namespace shell::qt

// The module's one entry: the program's arguments stay alive as long as the backend; tool is
// the program's name (its icon and desktop entry).
extern "C" __attribute__((visibility("default"))) shell::Backend* benchkit_qt_backend(int* argc, char** argv, const char* tool) {
  return new shell::qt::QtBackend(*argc, argv, tool);
}
