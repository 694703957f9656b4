#include "platform/text_viewer.h"

namespace platform {

ProgramCall TextViewerCall(const std::string& folder, const std::string& name) { return {"xdg-open", {folder + "/" + name}}; }

}  // namespace platform
