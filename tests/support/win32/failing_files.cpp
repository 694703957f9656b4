#include "support/failing_files.h"

#include <stdexcept>

#include "platform/unicode.h"
#include "platform/win32/windows_api.h"

namespace testing_support {

namespace fs = std::filesystem;

bool FileSizeLimits() { return false; }

ProgramResult RunWithFileSizeLimit(const std::string&, const std::vector<std::string>&, std::uintmax_t, const std::vector<std::string>&) {
  throw std::logic_error("Windows limits no process's file sizes: ask FileSizeLimits() first");
}

ProcessFileSizeLimit::ProcessFileSizeLimit(std::uintmax_t) {
  throw std::logic_error("Windows limits no process's file sizes: ask FileSizeLimits() first");
}

ProcessFileSizeLimit::~ProcessFileSizeLimit() = default;

HeldOpen::HeldOpen(const fs::path& path) {
  // Read and written by others, never deleted.
  const HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + platform::Utf8OfPath(path));
  handle_ = handle;
}

HeldOpen::~HeldOpen() {
  if (handle_) CloseHandle(handle_);
}

namespace {
// The read-only attribute stops writes to a file, its deletion and its replacement; it does not
// stop a rename, and on a folder it stops nothing.
bool SetReadOnly(const fs::path& path, bool on) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return SetFileAttributesW(path.c_str(), on ? attributes | FILE_ATTRIBUTE_READONLY : attributes & ~FILE_ATTRIBUTE_READONLY);
}
}  // namespace

Immutable::Immutable(fs::path path) : path_(std::move(path)), held_(SetReadOnly(path_, true)) {}

const char* Immutable::Refusal() { return "Run-time error '75': Path/File access error"; }

Immutable::~Immutable() {
  if (held_) SetReadOnly(path_, false);
}

}  // namespace testing_support
