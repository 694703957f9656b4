// The host-neutral failures on Windows: Win32 error codes at the calls of platform/win32/system_calls.h.
#include "support/injected_failures.h"

#include <optional>

#include "platform/win32/system_calls.h"
#include "platform/win32/win32_error.h"

namespace testing_support {

namespace {

using platform::win32::Call;

// None where Windows has no such call.
std::optional<Call> CallOf(HostCall call) {
  // The cases that break out reach the nullopt below, which Meets turns into false and
  // HostCallsMade into a count of 0.
  switch (call) {
    case HostCall::Open: return Call::OpenHandle;
    case HostCall::Read: return Call::Read;
    case HostCall::Write: return Call::Write;
    case HostCall::Flush: return Call::Flush;
    case HostCall::SetLength: return Call::SetLength;
    case HostCall::Close: return Call::Close;
    case HostCall::Look: return Call::Attributes;
    case HostCall::LookAtOpenFile: return Call::FileSize;
    case HostCall::Copy: return Call::Copy;
    case HostCall::Rename: return Call::Rename;
    case HostCall::Delete: return Call::Remove;
    case HostCall::MakeFolder: return Call::MakeFolder;
    case HostCall::ListFolder: return Call::FindFirst;
    case HostCall::ReadFolder: return Call::FindNext;
    case HostCall::FlushFileSystem:
    case HostCall::LookAtLink:
    case HostCall::Link: break;
  }
  return std::nullopt;
}

// InjectHostFailure and ReportedAs both take their code from here, so the error a test injects and
// the number it expects stay in step.
DWORD ErrorOf(Failure failure) {
  switch (failure) {
    case Failure::DeviceError: return ERROR_IO_DEVICE;
    case Failure::DiskFull: return ERROR_DISK_FULL;
    case Failure::Denied: return ERROR_ACCESS_DENIED;
    // 0 is no error code: a short count means fewer bytes moved, not a refused call.
    case Failure::ShortCount: return 0;
    case Failure::OtherFileSystem: return ERROR_NOT_SAME_DEVICE;
    // Meets answers false for these three, so the device error after the switch is only a fallback
    // for them.
    case Failure::Interrupted:
    case Failure::NotOffered:
    case Failure::NoReplaceFlag: break;
  }
  return ERROR_IO_DEVICE;
}

}  // namespace

bool Meets(HostCall call, Failure failure) {
  if (!CallOf(call)) return false;
  switch (failure) {
    case Failure::ShortCount: return call == HostCall::Read || call == HostCall::Write;
    case Failure::OtherFileSystem: return call == HostCall::Rename;
    case Failure::Interrupted:
    case Failure::NotOffered:
    case Failure::NoReplaceFlag: return false;
    // DeviceError, DiskFull and Denied can meet each call that CallOf maps.
    default: return true;
  }
}

// Ask Meets first: the optional is dereferenced unchecked, so a call without a counterpart, such
// as Link, must not come here. The failures fall on consecutive calls: nth 3 with count 2 injects
// at 3 and 4, and a count of 0 injects nothing.
void InjectHostFailure(HostCall call, int nth, Failure failure, int count) {
  for (int i = 0; i < count; ++i) platform::win32::InjectFailure(*CallOf(call), nth + i, ErrorOf(failure));
}

int HostCallsMade(HostCall call) {
  const auto each = CallOf(call);
  return each ? platform::win32::CallsMade(*each) : 0;
}

void ClearHostFailures() { platform::win32::ClearInjectedFailures(); }

platform::ErrorNumber ReportedAs(Failure failure) { return platform::win32::ErrorNumberOfWin32(ErrorOf(failure)); }

}  // namespace testing_support
