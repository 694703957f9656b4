// Where the window toolkit is loaded: a headless run of any windowed tool maps no Qt library at
// all; a windowed start loads the Qt backend module from beside the program and shows its
// window, with a path given to the program in its first box.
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

#include "support/afs_fixtures.h"
#include "support/file_fixtures.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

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

// Started with a path (a file manager's "Open with", a file dropped on the program, a desktop
// entry's %f), the real program opens its window with the path in its first box as a drop there
// would put it (a bare name with the current folder in front, a file's folder in a box for a
// folder), with the focus; nothing runs until Enter, which then builds from it. The window is
// read by a probe preloaded into the program.
TEST(WindowBackend, AProgramStartedWithAPathOpensItsWindowWithThePathInItsFirstBox) {
  testing_support::TempFolder folder;  // also the programs' current folder
  testing_support::WriteFile(folder.Path() / "a.bin", testing_support::Pattern(3000, 1));
  testing_support::WriteText(folder.Path() / "liste \u00e4.als", "a.bin\r\n");
  const std::string list = folder / "liste \u00e4.als", archive = folder / "liste \u00e4.afs", report = folder / "window.txt";
  // The probe is no sanitized library: a sanitized program lets it load first.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::vector<std::string> env{"LD_PRELOAD=" WINDOW_PROBE, "BENCHKIT_WINDOW_REPORT=" + report, "QT_QPA_PLATFORM=offscreen",
                                     "ASAN_OPTIONS=" + std::string(asan ? asan : "") + ":verify_asan_link_order=0"};
  const struct {
    const char* exe;
    std::string path;
    std::vector<std::string> shown;  // the report's lines
  } starts[] = {
      {STACKBIND_EXE, list, {"txtInput=" + list, "txtSize=2048", "focus=txtInput"}},
      {STACKBIND_EXE, "liste \u00e4.als", {"txtInput=" + list, "focus=txtInput"}},
      {HUSHCUT_EXE, list, {"txtInput=" + folder.Str(), "txtOutput=D:\\", "focus=txtInput"}},
  };
  for (const auto& start : starts) {
    SCOPED_TRACE(std::string(start.exe) + " " + start.path);
    const auto run = RunProgram(start.exe, {start.path}, env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string shown = ReadWhole(report);
    for (const std::string& line : start.shown) EXPECT_TRUE(Contains(shown, line + "\n")) << shown;
    EXPECT_FALSE(std::filesystem::exists(archive));  // nothing ran
  }
  std::vector<std::string> enter = env;
  enter.push_back("BENCHKIT_WINDOW_ENTER=1");
  const auto run = RunProgram(STACKBIND_EXE, {list}, enter);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_FALSE(Contains(ReadWhole(report), "dialog=")) << ReadWhole(report);
  EXPECT_EQ(testing_support::ReadFile(archive), testing_support::MakeStandardAfs({testing_support::Pattern(3000, 1)}));
}

}  // namespace
