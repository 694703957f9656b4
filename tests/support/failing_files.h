#pragma once
// Ways to make the file system fail part-way under a program being tested, for tests that
// check what a failure leaves behind. Tests run as root, so permissions stop nothing; these do:
// - a file-size limit on the child process (RLIMIT_FSIZE through prlimit): a write past it
//   fails as a full disk would;
// - the immutable flag (chattr +i, set here through its ioctl, FS_IOC_SETFLAGS), which keeps
//   even root from changing, deleting or renaming a file, or from adding to or removing from a
//   folder.
// On Windows (win32/failing_files.cpp) no process has a file-size limit, and a file is made
// immutable by the read-only attribute, which stops its changes and its deletion but not a
// rename; a folder cannot be made immutable there.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace testing_support {

// Whether this host can limit the size of the files a program writes (a test skips if not,
// saying kNoFileSizeLimits).
bool FileSizeLimits();
inline constexpr const char* kNoFileSizeLimits = "this host limits no program's file sizes";

// Runs exe with args as RunProgram does, with no file it writes allowed past `limit` bytes.
ProgramResult RunWithFileSizeLimit(const std::string& exe, const std::vector<std::string>& args, std::uintmax_t limit,
                                   const std::vector<std::string>& env = {});

// Limits the size of the files this process writes while the object lives: a write past
// `limit` bytes fails as on a full disk. Only where FileSizeLimits() says so.
class ProcessFileSizeLimit {
 public:
  explicit ProcessFileSizeLimit(std::uintmax_t limit);
  ~ProcessFileSizeLimit();
  ProcessFileSizeLimit(const ProcessFileSizeLimit&) = delete;
  ProcessFileSizeLimit& operator=(const ProcessFileSizeLimit&) = delete;

 private:
  std::uintmax_t saved_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

// Keeps a file from being deleted while the object lives, as Windows does for a file another
// program holds open without sharing its deletion. Held() is false where an open file can be
// deleted all the same (Linux); a test then skips.
class HeldOpen {
 public:
  explicit HeldOpen(const std::filesystem::path& path);
  ~HeldOpen();
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  bool Held() const { return handle_ != nullptr; }

 private:
  void* handle_ = nullptr;
};

// Makes a file or folder immutable while it lives, and changeable again afterwards (so the
// test's folder can be removed). Held() is false where the file system has no such flag; a
// test then skips.
class Immutable {
 public:
  explicit Immutable(std::filesystem::path path);
  ~Immutable();
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;

  bool Held() const { return held_; }
  // The run-time error a tool reports for a file it may not delete or replace so: 70 for the
  // immutable flag here, 75 for the read-only attribute that stands for it on Windows.
  static const char* Refusal();

 private:
  std::filesystem::path path_;
  bool held_ = false;
};

}  // namespace testing_support
