#include "support/failing_files.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace testing_support {

namespace fs = std::filesystem;

bool FileSizeLimits() { return true; }

ProgramResult RunWithFileSizeLimit(const std::string& exe, const std::vector<std::string>& args, std::uintmax_t limit,
                                   const std::vector<std::string>& env) {
  const std::string size = std::to_string(limit);
  std::vector<std::string> limited{"--fsize=" + size + ":" + size, "--", exe};
  limited.insert(limited.end(), args.begin(), args.end());
  return RunProgram("/usr/bin/prlimit", limited, env);
}

ProcessFileSizeLimit::ProcessFileSizeLimit(std::uintmax_t limit) {
  struct rlimit limits {};
  ::getrlimit(RLIMIT_FSIZE, &limits);
  saved_ = limits.rlim_cur;
  // A write past the limit fails with EFBIG instead of ending the process.
  previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
  limits.rlim_cur = limit;
  ::setrlimit(RLIMIT_FSIZE, &limits);
}

ProcessFileSizeLimit::~ProcessFileSizeLimit() {
  struct rlimit limits {};
  ::getrlimit(RLIMIT_FSIZE, &limits);
  limits.rlim_cur = saved_;
  ::setrlimit(RLIMIT_FSIZE, &limits);
  ::signal(SIGXFSZ, previousHandler_);
}

HeldOpen::HeldOpen(const fs::path&) {}  // Linux deletes an open file

HeldOpen::~HeldOpen() = default;

namespace {
// The inode flag chattr sets, through the same ioctl, so any name works. It needs
// CAP_LINUX_IMMUTABLE and a file system that keeps the flag; false where either is missing.
bool SetImmutable(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);  // a folder opens too
  if (fd < 0) return false;
  int flags = 0;  // the kernel reads and writes an int, whatever the header's declaration says
  bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (set) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    set = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return set;
}
}  // namespace

Immutable::Immutable(fs::path path) : path_(std::move(path)), held_(SetImmutable(path_, true)) {}

const char* Immutable::Refusal() { return "Run-time error '70': Permission denied"; }

Immutable::~Immutable() {
  if (held_) SetImmutable(path_, false);
}

}  // namespace testing_support
