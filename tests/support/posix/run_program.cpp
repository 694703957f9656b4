/*
 * Runs a program to its end and returns its exit code with everything it wrote to standard output
 * and standard error. Both streams go to temporary files that are read back after the program has
 * ended, so it can write any amount without blocking on a full pipe.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "support/file_fixtures.h"

extern char** environ;

namespace testing_support {

ProgramResult RunProgram(const std::string& exe, const std::vector<std::string>& args, const std::vector<std::string>& env) {
  char outName[] = "/tmp/benchkit-out-XXXXXX";
  char errName[] = "/tmp/benchkit-err-XXXXXX";
  const int outFd = ::mkstemp(outName);
  // Passing on -1 when the first file failed lets the single check below cover both.
  const int errFd = outFd < 0 ? -1 : ::mkstemp(errName);
  if (errFd < 0) {
    if (outFd >= 0) {
      ::close(outFd);
      std::filesystem::remove(outName);
    }
    throw std::runtime_error("cannot make a file for the output of " + exe + " in /tmp");
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  posix_spawn_file_actions_adddup2(&actions, errFd, 2);

  std::vector<std::string> argStore{exe};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of argStore, so it must not change again before the spawn;
  // envp depends on envStore in the same way.
  for (auto& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore(env.begin(), env.end());  // first, so they win over inherited ones
  for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  // The path is used as given, with no search through PATH.
  const int spawned = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(outFd);
  ::close(errFd);
  if (spawned != 0) throw std::runtime_error("cannot start " + exe);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ProgramResult result;
  // A program ended by a signal reports 128 plus its number, as shells do: SIGKILL, 9, gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = ReadText(outName);
  result.err = ReadText(errName);
  std::filesystem::remove(outName);
  std::filesystem::remove(errName);
  return result;
}

}  // namespace testing_support
