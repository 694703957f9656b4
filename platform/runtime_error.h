#pragma once
// The run-time error every tool ends with when a failure is not one its job checks:
// a classic error number with its description, plus what it happened to.

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

enum class ErrorNumber : int {
  InvalidArgument = 5,
  Overflow = 6,
  OutOfMemory = 7,
  SubscriptOutOfRange = 9,
  DivisionByZero = 11,
  InternalError = 51,
  BadFileNameOrNumber = 52,
  FileNotFound = 53,
  BadFileMode = 54,
  FileAlreadyOpen = 55,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  RenameAcrossDrives = 74,
  PathFileAccessError = 75,
  PathNotFound = 76,
};

// The classic wording for a number ("File not found" for 53).
std::string_view DescriptionOf(ErrorNumber number);

class RuntimeError : public std::runtime_error {
 public:
  // `subject` names what failed (a path, an operation); it may be empty.
  explicit RuntimeError(ErrorNumber number, std::string subject = {});

  ErrorNumber Number() const { return number_; }
  int Code() const { return static_cast<int>(number_); }
  std::string_view Description() const { return DescriptionOf(number_); }
  const std::string& Subject() const { return subject_; }
  // "Run-time error '53': File not found" followed by the subject on a line of its own.
  std::string Report() const;

 private:
  ErrorNumber number_;
  std::string subject_;
};

// The run-time error a Windows tool would raise for a host errno.
ErrorNumber ErrorNumberOf(int error);

// Maps a host errno from an operation on `subject` to the run-time error a Windows tool would raise.
[[noreturn]] void ThrowFromErrno(int error, const std::string& subject);

}  // namespace platform
