/*
 * Makes file operations fail on Linux for tests. A child program gets its size limit through
 * prlimit, while the test's own process lowers its soft limit and restores it on destruction. The
 * immutable flag is set by running chattr, and is taken off again only if setting it worked.
 */
#include "failing_files.h"

#include <signal.h>
#include <sys/resource.h>

#include <cstdlib>

namespace testing_support {

namespace fs = std::filesystem;

bool FileSizeLimits() { return true; }

ProgramResult RunWithFileSizeLimit(const std::string& exe, const std::vector<std::string>& args, std::uintmax_t limit,
                                   const std::vector<std::string>& env) {
  const std::string size = std::to_string(limit);
  // The limit is given as soft:hard, e.g. --fsize=4096:4096. The "--" ends prlimit's own options,
  // so options in args reach exe.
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
  // The hard limit stays as read, so the destructor can raise the soft one again without
  // privilege.
  limits.rlim_cur = limit;
  ::setrlimit(RLIMIT_FSIZE, &limits);
}

ProcessFileSizeLimit::~ProcessFileSizeLimit() {
  struct rlimit limits {};
  ::getrlimit(RLIMIT_FSIZE, &limits);
  // The limit goes back up before SIGXFSZ gets its old handler, so no write meets the low limit
  // with the signal active.
  limits.rlim_cur = saved_;
  ::setrlimit(RLIMIT_FSIZE, &limits);
  ::signal(SIGXFSZ, previousHandler_);
}

// handle_ stays null, so Held() is false here.
HeldOpen::HeldOpen(const fs::path&) {}  // Linux deletes an open file

HeldOpen::~HeldOpen() = default;

namespace {
bool SetImmutable(const fs::path& path, bool on) {
  const std::string command = std::string("chattr ") + (on ? "+i" : "-i") + " '" + path.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}
}  // namespace

// path_ is declared before held_, so it is already filled when SetImmutable reads it.
Immutable::Immutable(fs::path path) : path_(std::move(path)), held_(SetImmutable(path_, true)) {}

Immutable::~Immutable() {
  if (held_) SetImmutable(path_, false);
}

}  // namespace testing_support
