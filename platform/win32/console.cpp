#include "platform/console.h"

#include "windows_api.h"

namespace platform {

void UseUtf8Console() {
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
}

}  // namespace platform
