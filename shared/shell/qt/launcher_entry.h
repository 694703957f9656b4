#pragma once
// A job's progress on the tool's entry in the desktop's task manager or dock: the
// com.canonical.Unity.LauncherEntry signal on the session bus, which KDE Plasma's task manager
// and GNOME's docks read, keyed by the tool's desktop entry (QGuiApplication::desktopFileName).
// Nothing is sent without a session bus, or without a desktop entry to key it by.

#include "shared/job_ui.h"

namespace shell::qt {

class LauncherEntry {
 public:
  void Show(const shared::Progress& progress);

 private:
  bool Connected();

  bool looked_ = false, connected_ = false;
  bool sent_ = false;
  double fraction_ = 0;
  bool visible_ = false, urgent_ = false;
};

}  // namespace shell::qt
