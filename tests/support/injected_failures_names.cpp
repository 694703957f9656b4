// The names of the host-neutral calls and failures, for the tests' messages: the same on every host.
#include "support/injected_failures.h"

namespace testing_support {

// Returns string literals, so the pointer stays valid for the whole run and the caller frees
// nothing.
const char* NameOf(HostCall call) {
  // There is no default case, so a compiler that checks switches over enums can warn when a new
  // HostCall has no name here.
  switch (call) {
    case HostCall::Open: return "open";
    case HostCall::Read: return "read";
    case HostCall::Write: return "write";
    case HostCall::Flush: return "flush";
    case HostCall::FlushFileSystem: return "file-system flush";
    case HostCall::SetLength: return "set length";
    case HostCall::Close: return "close";
    case HostCall::Look: return "look";
    case HostCall::LookAtLink: return "look at a link";
    case HostCall::LookAtOpenFile: return "look at an open file";
    case HostCall::Copy: return "system copy";
    case HostCall::Rename: return "rename";
    case HostCall::Link: return "link";
    case HostCall::Delete: return "delete";
    case HostCall::MakeFolder: return "make folder";
    case HostCall::ListFolder: return "list folder";
    case HostCall::ReadFolder: return "read folder";
  }
  // Reached only by a value that is none of the enumerators, such as a cast integer; the caller
  // still gets printable text, not null.
  return "?";
}

const char* NameOf(Failure failure) {
  // Works as the overload for HostCall does: a new Failure needs its own case, or it is shown as
  // "?".
  switch (failure) {
    case Failure::DeviceError: return "device error";
    case Failure::DiskFull: return "disk full";
    case Failure::Denied: return "denied";
    case Failure::ShortCount: return "short count";
    case Failure::Interrupted: return "interrupted";
    case Failure::OtherFileSystem: return "other file system";
    case Failure::NotOffered: return "not offered";
    case Failure::NoReplaceFlag: return "no no-replace flag";
  }
  return "?";
}

}  // namespace testing_support
