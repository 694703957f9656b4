#include "record_keys.h"

#include "platform/runtime_error.h"

namespace discgraft {

namespace {

constexpr char kFilePrefix[] = {0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01};
constexpr char kFolderPrefix[] = {0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01};

std::string Key(const char (&prefix)[7], std::size_t identifierLength, std::string_view name) {
  // The length byte holds at most 255; a longer name cannot be stored in a record at all.
  if (identifierLength > 255) throw platform::RuntimeError(platform::ErrorNumber::InvalidArgument, std::string(name));
  std::string key(prefix, sizeof prefix);
  key += static_cast<char>(identifierLength);
  key += name;
  return key;
}

}  // namespace

std::string FileKey(std::string_view name) { return Key(kFilePrefix, name.size() + 2, name); }

std::string FolderKey(std::string_view name) { return Key(kFolderPrefix, name.size(), name); }

std::string SelfKey() { return Key(kFolderPrefix, 1, std::string_view("\x00", 1)); }

std::string ParentKey() { return Key(kFolderPrefix, 1, "\x01"); }

}  // namespace discgraft
