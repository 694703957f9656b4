// One file or folder under two names: the same volume and the same file index.
#include "platform/file_identity.h"

#include "entry_identity.h"
#include "full_path.h"
#include "open_file.h"
#include "system_calls.h"
#include "win32_error.h"

namespace platform {

namespace win32 {

// None when the system gives no information on the handle; SameFile then takes the reason from
// GetLastError, so nothing may run in between.
std::optional<EntryIdentity> IdentityOf(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!FileInformation(handle, &info)) return std::nullopt;
  return EntryIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

std::optional<EntryIdentity> IdentityOf(const std::string& fullPath) {
  // Opened only to be told apart; FILE_FLAG_BACKUP_SEMANTICS opens folders too.
  const HANDLE handle =
      OpenHandle(fullPath, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const auto identity = IdentityOf(handle);
  Close(handle);
  return identity;
}

}  // namespace win32

namespace {

// Both must be there before they are compared: two empty optionals are equal, so two missing names
// would otherwise count as one entry.
bool SameExisting(const std::string& a, const std::string& b) {
  const auto first = win32::IdentityOf(a);
  const auto second = win32::IdentityOf(b);
  return first && second && *first == *second;
}

}  // namespace

bool SameFile(const BinaryFile& a, const BinaryFile& b) {
  const auto first = win32::IdentityOf(win32::HandleOf(a));
  // Thrown before b is asked, whose call could overwrite the error of a.
  if (!first) win32::ThrowLastError(a.Name());
  const auto second = win32::IdentityOf(win32::HandleOf(b));
  if (!second) win32::ThrowLastError(b.Name());
  return *first == *second;
}

// Only the parents are opened, so a and b need not exist: "C:\x\a" and "C:\x\b" both compare
// "C:\x". False when a parent cannot be opened.
bool InSameFolder(std::string_view a, std::string_view b) {
  return SameExisting(win32::ParentOf(win32::FullPath(a)), win32::ParentOf(win32::FullPath(b)));
}

bool SameFolder(std::string_view a, std::string_view b) {
  const std::string first = win32::FullPath(a);
  const DWORD attributes = win32::Attributes(first);
  // Without this test a file would match itself. Testing a is enough, as b must then be the same
  // entry.
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  return SameExisting(first, win32::FullPath(b));
}

// False while newName does not exist yet; true for a second hard link to the same file.
bool IsSameEntry(std::string_view path, std::string_view newName) { return SameExisting(win32::FullPath(path), win32::FullPath(newName)); }

}  // namespace platform
