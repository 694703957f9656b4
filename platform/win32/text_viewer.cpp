/*
 * Builds the Notepad call for a text, passing on only the second parameter.
 */
#include "platform/text_viewer.h"

namespace platform {

ProgramCall TextViewerCall(const std::string&, const std::string& name) { return {"NOTEPAD.EXE", {name}}; }

}  // namespace platform
