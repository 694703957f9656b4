#pragma once
// A fresh host folder for one test, removed afterwards. The platform's current folders are
// reset, and the process works in the new folder while it lives.

#include <filesystem>
#include <string>

namespace testing_support {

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

// A fresh folder under /dev/shm (a tmpfs on every Linux machine), removed afterwards: the other
// file system of tests that move files between file systems. Such a test skips, saying so, when
// /dev/shm is on the file system of the folder it compares with.
class OtherFileSystemFolder {
 public:
  OtherFileSystemFolder();
  ~OtherFileSystemFolder();
  OtherFileSystemFolder(const OtherFileSystemFolder&) = delete;
  OtherFileSystemFolder& operator=(const OtherFileSystemFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  bool IsOtherThan(const std::filesystem::path& folder) const;

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
