// Where the window toolkit is loaded: a headless run of any windowed tool maps no Qt library at
// all; a windowed start loads the Qt backend module from beside the program and shows its
// window.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/run_program.h"

extern char** environ;

namespace {

using testing_support::RunProgram;

const char* const kWindowedTools[] = {STACKBIND_EXE, HUSHCUT_EXE, DISCGRAFT_EXE, TRACKWELD_EXE,
                                      SEQMEND_EXE,   RATESIEVE_EXE, WRAPSWAP_EXE, TWINCLEAVE_EXE};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A program started with a window, ended however the test ends.
class WindowedStart {
 public:
  WindowedStart(const char* exe, std::vector<std::string> env) {
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (auto& e : env_ = std::move(env)) envp_.push_back(e.data());
    envp_.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(exe), nullptr};
    if (posix_spawn(&pid_, exe, &actions, nullptr, argv, envp_.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~WindowedStart() {
    if (Running()) kill(pid_, SIGKILL);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  pid_t Pid() const { return pid_; }
  bool Running() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    ended_ = waitpid(pid_, &status, WNOHANG) != 0;
    if (ended_) pid_ = -pid_;
    return !ended_;
  }

 private:
  std::vector<std::string> env_;
  std::vector<char*> envp_;
  pid_t pid_ = 0;
  bool ended_ = false;
};

TEST(WindowBackend, AHeadlessRunMapsNoQtLibrary) {
  for (const char* tool : kWindowedTools) {
    // The dynamic loader names every library it maps.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"--press", "cmdNone"}}) {
      const auto run = RunProgram(tool, args, {"LD_DEBUG=files"});
      EXPECT_TRUE(Contains(run.err, "libstdc++")) << tool << ": the loader's report is missing";
      EXPECT_FALSE(Contains(run.err, "libQt")) << tool;
      EXPECT_FALSE(Contains(run.err, "backends/qt.so")) << tool;
    }
  }
}

TEST(WindowBackend, AWindowedStartLoadsTheQtModuleFromBesideTheProgram) {
  WindowedStart program(STACKBIND_EXE, {"QT_QPA_PLATFORM=offscreen"});
  ASSERT_GT(program.Pid(), 0);
  // The window stays until it is closed: the program is ended once its maps show the module.
  const std::string maps = "/proc/" + std::to_string(program.Pid()) + "/maps";
  bool loaded = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!loaded && program.Running() && std::chrono::steady_clock::now() < deadline) {
    const std::string mapped = ReadWhole(maps);
    loaded = Contains(mapped, "/lib/benchkit/backends/qt.so") && Contains(mapped, "libQt6Widgets");
    if (!loaded) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(loaded) << (program.Running() ? "the module was not loaded within a minute" : "the program ended without showing its window");
  // Still running: the window is up, waiting for its user.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_TRUE(program.Running());
}

}  // namespace
