#include "platform/name_set.h"

namespace platform {

// A Linux file system tells every spelling apart.
std::string NameSet::KeyOf(std::string_view name) { return std::string(name); }

}  // namespace platform
