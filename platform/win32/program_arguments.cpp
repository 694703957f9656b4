#include "platform/program_arguments.h"

#include "system_calls.h"

namespace platform {

std::vector<std::string> ProgramArguments(int, char**) {
  auto arguments = win32::Arguments().value_or(std::vector<std::string>{});
  if (!arguments.empty()) arguments.erase(arguments.begin());  // the program's own name
  return arguments;
}

}  // namespace platform
