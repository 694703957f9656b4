#include "platform/console.h"

namespace platform {

// A POSIX terminal shows the bytes as the user's locale says, which is UTF-8 where names are.
void UseUtf8Console() {}

// A terminal belongs to the shell that started the program and stays open after it.
bool ConsoleClosesWithProgram() { return false; }

void DiscardKeysPressed() {}

void WaitForKeyPress() {}

}  // namespace platform
