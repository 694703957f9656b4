#include "platform/console.h"

namespace platform {

// A POSIX terminal shows the bytes as the user's locale says, which is UTF-8 where names are.
void UseUtf8Console() {}

}  // namespace platform
