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

}  // namespace testing_support
