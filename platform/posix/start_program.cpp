/*
 * Starts a program without waiting for its end; true means only that its exec succeeded.
 */
#include "platform/start_program.h"

#include "system_calls.h"

namespace platform {

bool StartProgram(const ProgramCall& call, const std::string& folder) {
  std::vector<std::string> argv{call.program};
  argv.insert(argv.end(), call.arguments.begin(), call.arguments.end());
  return posix::Spawn(argv, folder) == 0;
}

}  // namespace platform
