// The host-neutral failures on the POSIX host: errnos at the calls of platform/posix/system_calls.h.
#include "support/injected_failures.h"

#include <cerrno>

#include "platform/posix/system_calls.h"

namespace testing_support {

namespace {

using platform::posix::Call;

// Translates the host-neutral call into the one the POSIX layer counts and fails.
// InjectHostFailure and HostCallsMade both go through it, so a failure is placed on the same call
// whose count a test reads.
Call CallOf(HostCall call) {
  switch (call) {
    case HostCall::Open: return Call::Open;
    case HostCall::Read: return Call::Read;
    case HostCall::Write: return Call::Write;
    case HostCall::Flush: return Call::Fsync;
    case HostCall::FlushFileSystem: return Call::Syncfs;
    case HostCall::SetLength: return Call::Ftruncate;
    case HostCall::Close: return Call::Close;
    case HostCall::Look: return Call::Stat;
    case HostCall::LookAtLink: return Call::Lstat;
    case HostCall::LookAtOpenFile: return Call::Fstat;
    case HostCall::Copy: return Call::CopyFileRange;
    case HostCall::Rename: return Call::Rename;
    case HostCall::Link: return Call::Link;
    case HostCall::Delete: return Call::Unlink;
    case HostCall::MakeFolder: return Call::Mkdir;
    case HostCall::ListFolder: return Call::OpenFolder;
    case HostCall::ReadFolder: return Call::ReadFolder;
  }
  // Reached only by a value outside the cases above. With no default in the switch, a compiler can
  // still warn when a new HostCall lacks its case.
  return Call::Count;
}

int ErrnoOf(Failure failure) {
  switch (failure) {
    case Failure::DeviceError: return EIO;
    case Failure::DiskFull: return ENOSPC;
    case Failure::Denied: return EACCES;
    // Zero is no errno, which keeps a short count apart from the real errors in this table.
    case Failure::ShortCount: return 0;
    case Failure::Interrupted: return EINTR;
    case Failure::OtherFileSystem: return EXDEV;
    case Failure::NotOffered: return ENOSYS;
    case Failure::NoReplaceFlag: return EINVAL;
  }
  return EIO;
}

}  // namespace

// Tells which pairs of call and failure go together. A short count shares the answer of an
// interruption: reads, writes and copies. Device error, full disk and denial fall to the default
// and go with every call.
bool Meets(HostCall call, Failure failure) {
  switch (failure) {
    case Failure::ShortCount:
    case Failure::Interrupted: return call == HostCall::Read || call == HostCall::Write || call == HostCall::Copy;
    case Failure::OtherFileSystem: return call == HostCall::Copy || call == HostCall::Rename;
    case Failure::NotOffered: return call == HostCall::Copy;
    case Failure::NoReplaceFlag: return call == HostCall::Rename;
    default: return true;
  }
}

// Registers one failure for each of count consecutive calls: nth 3 with count 2 fails calls 3 and
// 4. A count of zero or less registers nothing. Meets is not consulted here, so choosing a
// sensible pair is up to the caller.
void InjectHostFailure(HostCall call, int nth, Failure failure, int count) {
  for (int i = 0; i < count; ++i) platform::posix::InjectFailure(CallOf(call), nth + i, ErrnoOf(failure));
}

int HostCallsMade(HostCall call) { return platform::posix::CallsMade(CallOf(call)); }

void ClearHostFailures() { platform::posix::ClearInjectedFailures(); }

// Takes the errno from the same table as the injection, so the expected number follows any change
// made there.
platform::ErrorNumber ReportedAs(Failure failure) { return platform::ErrorNumberOf(ErrnoOf(failure)); }

}  // namespace testing_support
