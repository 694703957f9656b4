#pragma once
// The few things a test does in its own way on each host (posix/ and win32/ beside this file):
// mapping a drive letter to a folder, hiding a file, the environment, finding installed
// programs.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace testing_support {

// True on Windows. Asked only by a test that can hold on one host alone; it says why it skips.
bool HostIsWindows();

// True under wine, the Windows of ./test.sh --windows. Asked only where wine is much slower than
// Windows or lacks one of its calls; the test says which.
bool UnderWine();

// Sets (with none: removes) an environment variable of this process and the programs it starts.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

// The host's empty device, for output a test throws away ("/dev/null", "NUL").
const char* NullDevice();

// An installed program found on PATH, or none.
std::optional<std::filesystem::path> FindProgram(const std::string& name);

// Hides a file as the host hides files: here by its name, which must begin with "."; on Windows
// by the hidden attribute.
void MakeHidden(const std::filesystem::path& path);

// Whether two paths name one existing file or folder. std::filesystem::equivalent cannot say on
// Windows for two drive letters (it compares the drive numbers first), so a drive mapped onto a
// folder never equals the folder there.
bool SameEntry(const std::filesystem::path& a, const std::filesystem::path& b);

// Bytes a file takes on the disk: less than its length where it has holes.
std::int64_t DiskBytes(const std::filesystem::path& path);

// Whether the file system of `folder` tells a program where the holes of a sparse file are, so
// that the kit leaves them unwritten (wine cannot tell a Windows program; Linux and NTFS can).
bool ListsHoles(const std::filesystem::path& folder);

// A folder on another file system than the folder for temporary files, in which a test may
// make a folder of its own (/dev/shm here, a tmpfs on every Linux machine; under wine the same
// through drive Z:), or none.
std::optional<std::filesystem::path> OtherFileSystem();

// Whether a file moved from folder `a` into folder `b` is renamed rather than copied: the two lie
// on one file system (here one device; on Windows, and under wine, whose drives need not
// follow the Linux file systems beneath them, a rename between them is tried).
bool OnOneFileSystem(const std::filesystem::path& a, const std::filesystem::path& b);

// The permission bits of a file (07777 of its mode). Windows files have only the read-only
// attribute, which its C library shows as 0444 against 0666.
unsigned PermissionBits(const std::filesystem::path& path);

// The path with each existing part spelt as the file system stores it: here the path itself;
// on Windows, which keeps a path in the letter case it was given, the stored names (also for a
// short 8.3 name).
std::filesystem::path SpeltAsStored(const std::filesystem::path& path);

// Drive `letter` names `folder` while the object lives. Here through the drive table
// (BENCHKIT_DRIVE_<X>); on Windows as a drive of the system, as subst makes one (under wine by
// its mount manager), which every process sees: tests that map drives there take turns, and a
// letter the machine already uses is refused.
class MappedDrive {
 public:
  MappedDrive(char letter, const std::filesystem::path& folder);
  ~MappedDrive();
  MappedDrive(const MappedDrive&) = delete;
  MappedDrive& operator=(const MappedDrive&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testing_support
