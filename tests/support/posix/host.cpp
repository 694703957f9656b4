/*
 * The Linux side of the host helpers, built on stat and environment variables. Questions about
 * file systems are answered by comparing device numbers. Drive mapping is nothing more than an
 * environment variable set for a while, so it reaches this process and the programs it starts
 * afterwards.
 */
#include "support/host.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

bool HostIsWindows() { return false; }

bool UnderWine() { return false; }

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

const char* NullDevice() { return "/dev/null"; }

std::optional<fs::path> FindProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  // The fallback serves only an unset PATH; one that is set but empty has no folders, and nothing
  // is found.
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    // An empty part of PATH stands for the current folder. The first folder with a match wins.
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / name;
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

void MakeHidden(const fs::path& path) {
  // Nothing is changed on the disk; a wrong name is a mistake in the test, hence logic_error.
  if (path.filename().string().rfind('.', 0) != 0) throw std::logic_error(path.string() + ": a hidden file's name begins with '.' here");
}

bool SameEntry(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // A missing path sets ec, so the answer is false rather than an exception.
  return fs::equivalent(a, b, ec) && !ec;
}

std::int64_t DiskBytes(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path.string());
  // st_blocks counts units of 512 bytes whatever the file system's own block size: 8 means 4096
  // bytes.
  return static_cast<std::int64_t>(info.st_blocks) * 512;
}

bool ListsHoles(const fs::path&) { return true; }  // SEEK_HOLE

std::optional<fs::path> OtherFileSystem() {
  struct stat shm {}, temp {};
  if (::stat("/dev/shm", &shm) != 0 || !S_ISDIR(shm.st_mode) || ::stat(fs::temp_directory_path().c_str(), &temp) != 0) return std::nullopt;
  // Where both are on one device, a move between them would be a plain rename, so there is no
  // other file system to offer.
  if (shm.st_dev == temp.st_dev) return std::nullopt;
  return fs::path("/dev/shm");
}

bool OnOneFileSystem(const fs::path& a, const fs::path& b) {
  struct stat first {}, second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev;
}

unsigned PermissionBits(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw std::runtime_error("cannot stat " + path.string());
  return info.st_mode & 07777;
}

fs::path SpeltAsStored(const fs::path& path) { return path; }

// `previous` stays empty when the variable was not set, and the destructor then removes it.
struct MappedDrive::State {
  std::string variable;
  std::optional<std::string> previous;
};

MappedDrive::MappedDrive(char letter, const fs::path& folder) : state_(std::make_unique<State>()) {
  // 'q' and 'Q' both give BENCHKIT_DRIVE_Q. The cast is needed because toupper() is undefined for
  // negative values.
  state_->variable = std::string("BENCHKIT_DRIVE_") + static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  // Copied before the variable is set, as setenv() may invalidate what getenv() returned. Two
  // mappings of one letter must end in reverse order to restore the first value.
  if (const char* previous = std::getenv(state_->variable.c_str())) state_->previous = previous;
  SetEnvironment(state_->variable, folder.string());
}

MappedDrive::~MappedDrive() { SetEnvironment(state_->variable, state_->previous); }

}  // namespace testing_support
