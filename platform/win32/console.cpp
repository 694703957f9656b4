#include "platform/console.h"

#include "system_calls.h"

namespace platform {

void UseUtf8Console() { win32::SetConsoleCodePage(CP_UTF8); }

}  // namespace platform
