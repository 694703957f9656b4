#pragma once
// A fresh host folder for one test, removed afterwards. The platform's current folders are
// reset, and the process works in the new folder while it lives.

#include <filesystem>
#include <string>

namespace testing_support {

// Makes a new, empty folder in `parent` (the system's folder for temporary files unless given),
// named `prefix` and a random part.
std::filesystem::path NewTempFolder(const std::string& prefix, const std::filesystem::path& parent = {});

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string Str() const { return path_.string(); }
  // Host path of a name inside the folder, as text.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

// A fresh folder on the host's OtherFileSystem() (/dev/shm, a tmpfs on every Linux machine; under
// wine the same through drive Z:), removed afterwards: the other file system of tests that move
// files between file systems. Such a test skips with kNoOtherFileSystem where there is none, or
// where it is the file system of the folder the test compares with.
class OtherFileSystemFolder {
 public:
  OtherFileSystemFolder();
  ~OtherFileSystemFolder();
  OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
  OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool IsOtherThan(const std::filesystem::path& folder) const;

 private:
  std::filesystem::path path_;  // empty where the host has no other file system
};

inline constexpr const char* kNoOtherFileSystem =
    "no other file system than the test folder's here (/dev/shm, or Z:\\dev\\shm under wine): no move between file systems to test";

}  // namespace testing_support
