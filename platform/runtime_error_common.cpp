// The run-time error numbers, their wording, the report, and the one table of errno values:
// the same on every host (on Windows errno comes from the C runtime, for the few failures that
// come from it).
#include "runtime_error.h"

#include <cerrno>

namespace platform {

// The switch has no default, so a compiler that checks enumerations can warn when a new
// ErrorNumber gets no wording here.
std::string_view DescriptionOf(ErrorNumber number) {
  switch (number) {
    case ErrorNumber::InvalidArgument: return "Invalid procedure call or argument";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::OutOfMemory: return "Out of memory";
    case ErrorNumber::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorNumber::DivisionByZero: return "Division by zero";
    case ErrorNumber::InternalError: return "Internal error";
    case ErrorNumber::BadFileNameOrNumber: return "Bad file name or number";
    case ErrorNumber::FileNotFound: return "File not found";
    case ErrorNumber::BadFileMode: return "Bad file mode";
    case ErrorNumber::FileAlreadyOpen: return "File already open";
    case ErrorNumber::DeviceIoError: return "Device I/O error";
    case ErrorNumber::FileAlreadyExists: return "File already exists";
    case ErrorNumber::DiskFull: return "Disk full";
    case ErrorNumber::InputPastEndOfFile: return "Input past end of file";
    case ErrorNumber::TooManyFiles: return "Too many files";
    case ErrorNumber::DeviceUnavailable: return "Device unavailable";
    case ErrorNumber::PermissionDenied: return "Permission denied";
    case ErrorNumber::DiskNotReady: return "Disk not ready";
    case ErrorNumber::RenameAcrossDrives: return "Can't rename with different drive";
    case ErrorNumber::PathFileAccessError: return "Path/File access error";
    case ErrorNumber::PathNotFound: return "Path not found";
  }
  // Reached only by a number outside the enumeration, such as one cast from an int.
  return "Application-defined or object-defined error";
}

namespace {
// Builds the full report once, for the exception to carry: 53 with the subject "a.txt" gives
// "Run-time error '53': File not found", a line feed, then "a.txt". An empty subject adds no
// second line.
std::string MessageOf(ErrorNumber number, const std::string& subject) {
  std::string text = "Run-time error '" + std::to_string(static_cast<int>(number)) + "': ";
  text += DescriptionOf(number);
  if (!subject.empty()) text += "\n" + subject;
  return text;
}
}  // namespace

// The base class is initialized first, so MessageOf reads `subject` before it is moved into the
// member.
RuntimeError::RuntimeError(ErrorNumber number, std::string subject)
    : std::runtime_error(MessageOf(number, subject)), number_(number), subject_(std::move(subject)) {}

// Copies the text built in the constructor; as what() is a C string, a subject holding a null
// character is cut there, while Subject() keeps it whole.
std::string RuntimeError::Report() const { return what(); }

// Several errno values share one number, so the errno cannot be recovered from the result. ENOENT
// gives 53 even when it is a folder of the path that does not exist; 76 comes only from ENOTDIR.
ErrorNumber ErrorNumberOf(int error) {
  switch (error) {
    case ENOENT: return ErrorNumber::FileNotFound;
    case ENOTDIR: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
#ifdef ETXTBSY
    case ETXTBSY:  // a program's file while it runs
#endif
      return ErrorNumber::PermissionDenied;
    case EEXIST:
    case ENOTEMPTY: return ErrorNumber::FileAlreadyExists;
    // A full disk, a used-up quota and a file grown past the size limit all end as 61. EDQUOT is
    // guarded because not every host defines it.
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return ErrorNumber::DiskFull;
    case EIO: return ErrorNumber::DeviceIoError;
    case EMFILE:
    case ENFILE: return ErrorNumber::TooManyFiles;
    case EBADF:
    case ENAMETOOLONG:
    case EILSEQ: return ErrorNumber::BadFileNameOrNumber;
    case EXDEV: return ErrorNumber::RenameAcrossDrives;
    case ENOMEM: return ErrorNumber::OutOfMemory;
    case EINVAL: return ErrorNumber::InvalidArgument;
    case ENODEV:
    case ENXIO: return ErrorNumber::DeviceUnavailable;
    // Any errno not listed, 0 included, becomes 75, so a caller always gets a number that has a
    // wording.
    default: return ErrorNumber::PathFileAccessError;
  }
}

void ThrowFromErrno(int error, const std::string& subject) { throw RuntimeError(ErrorNumberOf(error), subject); }

}  // namespace platform
