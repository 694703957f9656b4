/*
 * Turns a host errno into one of the classic run-time error numbers, either returned as a value or
 * thrown at once with the subject. Several errnos share one number, so the original errno cannot
 * be told from the result.
 */
#include "runtime_error.h"

#include <cerrno>

namespace platform {

ErrorNumber ErrorNumberOf(int error) {
  // Stays the answer for an errno that no case names, 0 included, so each input yields a number.
  ErrorNumber number = ErrorNumber::PathFileAccessError;
  switch (error) {
    case ENOENT: number = ErrorNumber::FileNotFound; break;
    case ENOTDIR: number = ErrorNumber::PathNotFound; break;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: number = ErrorNumber::PermissionDenied; break;
    case EEXIST:
    case ENOTEMPTY: number = ErrorNumber::FileAlreadyExists; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: number = ErrorNumber::DiskFull; break;
    case EIO: number = ErrorNumber::DeviceIoError; break;
    case EMFILE:
    case ENFILE: number = ErrorNumber::TooManyFiles; break;
    case ENAMETOOLONG:
    case EILSEQ: number = ErrorNumber::BadFileNameOrNumber; break;
    case EXDEV: number = ErrorNumber::RenameAcrossDrives; break;
    case ENOMEM: number = ErrorNumber::OutOfMemory; break;
    case EINVAL: number = ErrorNumber::InvalidArgument; break;
    case ENODEV:
    case ENXIO: number = ErrorNumber::DeviceUnavailable; break;
    default: break;
  }
  return number;
}

void ThrowFromErrno(int error, const std::string& subject) { throw RuntimeError(ErrorNumberOf(error), subject); }

}  // namespace platform
