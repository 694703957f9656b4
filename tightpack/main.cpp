#include <cstdio>

#include "command_line.h"
#include "platform/console.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
  // Asked first, while the console holds only the processes that started with this one:
  // started from Explorer, the console closes with the program, so the lines stay until the
  // user has read them.
  const bool consoleCloses = platform::ConsoleClosesWithProgram();
  platform::UseUtf8Console();
  const int code = tightpack::Run(platform::ProgramArguments(argc, argv), stdout);
  if (consoleCloses) {
    // Keys pressed while it ran are forgotten before the prompt shows, not after: a key pressed
    // as soon as it shows counts.
    platform::DiscardKeysPressed();
    std::fputs("\nPress any key to close this window.", stdout);
    std::fflush(stdout);
    platform::WaitForKeyPress();
  }
  return code;
}
