#pragma once
// What tells two files or folders apart on Windows, whatever their names: the volume's serial
// number and the entry's index on it.

#include <optional>
#include <string>

#include "windows_api.h"

namespace platform::win32 {

struct EntryIdentity {
  DWORD volume = 0;
  DWORD indexHigh = 0;
  DWORD indexLow = 0;
  bool operator==(const EntryIdentity&) const = default;
};

std::optional<EntryIdentity> IdentityOf(HANDLE handle);

// Of an existing file or folder named by an absolute path; none when it cannot be opened.
std::optional<EntryIdentity> IdentityOf(const std::string& fullPath);

}  // namespace platform::win32
