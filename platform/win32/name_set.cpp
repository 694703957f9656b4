#include "platform/name_set.h"

#include "platform/case_fold.h"

namespace platform {

// A Windows file system takes "A.SFA" for "a.sfa".
std::string NameSet::KeyOf(std::string_view name) { return LowerAscii(name); }

}  // namespace platform
