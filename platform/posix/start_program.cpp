#include "platform/start_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace platform {

bool StartProgram(const ProgramCall& call, const std::string& folder) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(call.program.c_str()));
  for (const std::string& argument : call.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  // The program runs as the grandchild of a child that ends at once: nobody has to wait for
  // it, and it outlives the tool. Its exec failure comes back through a pipe that a successful
  // exec closes.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    setsid();
    const pid_t program = fork();
    if (program == 0) {
      int failure = 0;
      if (folder.empty() || chdir(folder.c_str()) == 0) execvp(argv[0], argv.data());
      failure = errno;
      (void)!write(report[1], &failure, sizeof failure);
      _exit(127);
    }
    if (program < 0) {
      const int failure = errno;
      (void)!write(report[1], &failure, sizeof failure);
    }
    _exit(0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int failure = 0;
  ssize_t got;
  while ((got = read(report[0], &failure, sizeof failure)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  return got == 0;
}

}  // namespace platform
