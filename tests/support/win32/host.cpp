#include "support/host.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/unicode.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/windows_api.h"

namespace testing_support {

// Paths and texts reach the system as wide text, so folders named outside ASCII work as well.
namespace fs = std::filesystem;
using platform::Utf8OfPath;
using platform::win32::Wide;

bool HostIsWindows() { return true; }

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
  // The C runtime's copy (getenv) and the process's (GetEnvironmentVariable, child processes).
  _putenv_s(name.c_str(), value ? value->c_str() : "");
  SetEnvironmentVariableW(Wide(name).c_str(), value ? Wide(*value).c_str() : nullptr);
}

const char* NullDevice() { return "NUL"; }

std::optional<fs::path> FindProgram(const std::string& name) {
  wchar_t found[MAX_PATH];
  if (SearchPathW(nullptr, Wide(name).c_str(), L".exe", MAX_PATH, found, nullptr) == 0) return std::nullopt;
  return fs::path(found);
}

void MakeHidden(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !SetFileAttributesW(path.c_str(), attributes | FILE_ATTRIBUTE_HIDDEN)) {
    throw std::runtime_error("cannot hide " + Utf8OfPath(path));
  }
}

bool SameEntry(const fs::path& a, const fs::path& b) {
  const auto identity = [](const fs::path& path) -> std::optional<std::array<DWORD, 3>> {
    const HANDLE entry = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(entry, &info);
    CloseHandle(entry);
    if (!known) return std::nullopt;
    return std::array<DWORD, 3>{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  };
  const auto first = identity(a), second = identity(b);
  return first && second && *first == *second;
}

std::int64_t DiskBytes(const fs::path& path) {
  const HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  FILE_STANDARD_INFO info{};
  const bool known = file != INVALID_HANDLE_VALUE && GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  if (!known) throw std::runtime_error("cannot tell the size on disk of " + Utf8OfPath(path));
  return info.AllocationSize.QuadPart;
}

bool ListsHoles(const fs::path& folder) {
  const fs::path probe = folder / "holes.probe";
  const HANDLE file = CreateFileW(probe.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  FILE_ALLOCATED_RANGE_BUFFER query{}, range{};
  query.Length.QuadPart = 1;
  const bool lists = DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr) &&
                     DeviceIoControl(file, FSCTL_QUERY_ALLOCATED_RANGES, &query, sizeof query, &range, sizeof range, &returned, nullptr);
  CloseHandle(file);
  return lists;
}

std::optional<fs::path> OtherFileSystem() {
  // The prefix's drive C: (temporary files) lies on the build's disk, /dev/shm on a tmpfs.
  const fs::path shm = "Z:\\dev\\shm";
  std::error_code ec;
  if (!UnderWine() || !fs::is_directory(shm, ec)) return std::nullopt;
  return shm;
}

bool OnOneFileSystem(const fs::path& a, const fs::path& b) {
  // Volume serial numbers cannot say under wine (its drive C: and Z:\tmp differ on one Linux
  // file system): a rename without MOVEFILE_COPY_ALLOWED says, as it says for the kit.
  static int probes = 0;
  const std::string name = "benchkit-probe-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++probes);
  const fs::path from = a / name, to = b / name;
  const HANDLE probe = CreateFileW(from.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot make a file in " + Utf8OfPath(a));
  CloseHandle(probe);
  const bool renamed = MoveFileExW(from.c_str(), to.c_str(), 0);
  const DWORD error = renamed ? ERROR_SUCCESS : GetLastError();
  DeleteFileW(renamed ? to.c_str() : from.c_str());
  if (!renamed && error != ERROR_NOT_SAME_DEVICE) {
    throw std::runtime_error("cannot rename a file from " + Utf8OfPath(a) + " to " + Utf8OfPath(b));
  }
  return renamed;
}

unsigned PermissionBits(const fs::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw std::runtime_error("cannot read the attributes of " + Utf8OfPath(path));
  return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

fs::path SpeltAsStored(const fs::path& path) {
  fs::path spelt = path.root_path();
  for (const auto& part : path.relative_path()) {
    fs::path next = spelt / part;
    WIN32_FIND_DATAW data{};
    const HANDLE search = part == "." || part == ".." ? INVALID_HANDLE_VALUE : FindFirstFileW(next.c_str(), &data);
    if (search != INVALID_HANDLE_VALUE) {
      FindClose(search);
      next = spelt / data.cFileName;
    }
    spelt = next;
  }
  return spelt;
}

namespace {

// wine keeps its drives as links in its prefix (dosdevices/x:), made by its mount manager as
// winecfg asks it to; a name DefineDosDevice makes there is followed by no file call. The
// request is wine's IOCTL_MOUNTMGR_DEFINE_UNIX_DRIVE; with no folder it removes the drive.
struct WineUnixDrive {
  ULONG size;
  ULONG type;
  ULONG fsType;
  DWORD serial;
  ULONGLONG unixDevice;
  WCHAR letter;
  // Offsets count bytes from the start of the request, whose texts follow the struct in the same
  // buffer.
  USHORT mountPointOffset;
  USHORT deviceOffset;
  USHORT labelOffset;
};
constexpr DWORD kDefineUnixDrive = CTL_CODE(0x6d, 32, METHOD_BUFFERED, FILE_READ_ACCESS | FILE_WRITE_ACCESS);

bool DefineWineDrive(char letter, const std::optional<fs::path>& folder) {
  std::string unixFolder;
  if (folder) {
    using UnixName = char*(CDECL*)(LPCWSTR);
    // Through void (*)(), the cast g++ accepts between function types.
    const auto unixName =
        reinterpret_cast<UnixName>(reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    char* name = unixName ? unixName(folder->wstring().c_str()) : nullptr;
    // Also the way out where kernel32.dll has no such export, as on real Windows.
    if (!name) return false;
    unixFolder = name;
    // The name was allocated on the process heap and belongs to the caller, so it is copied first
    // and then freed.
    HeapFree(GetProcessHeap(), 0, name);
  }
  // Zero-filled, so the fields not set below stay 0. The extra byte is for the closing NUL:
  // "/tmp/x" makes 32 + 6 + 1 = 39 bytes, with the text at offset 32.
  std::vector<char> request(sizeof(WineUnixDrive) + unixFolder.size() + 1);
  auto* drive = reinterpret_cast<WineUnixDrive*>(request.data());
  drive->size = static_cast<ULONG>(request.size());
  drive->type = folder ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR;
  drive->letter = static_cast<WCHAR>(std::tolower(static_cast<unsigned char>(letter)));
  drive->mountPointOffset = folder ? static_cast<USHORT>(sizeof(WineUnixDrive)) : 0;
  std::memcpy(request.data() + sizeof(WineUnixDrive), unixFolder.c_str(), unixFolder.size() + 1);
  const HANDLE manager = CreateFileA("\\\\.\\MountPointManager", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
  if (manager == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  const bool done = DeviceIoControl(manager, kDefineUnixDrive, request.data(), drive->size, nullptr, 0, &returned, nullptr);
  CloseHandle(manager);
  return done;
}

// Under wine a file's volume serial number is that of the deepest drive whose folder holds it,
// and each process reads the list of drives at most once a second (ntdll's get_drives_info): for
// up to a second after a drive comes or goes, one file can be given two serial numbers, and two
// names of one folder look like two folders. Windows gives a file its volume's number whatever
// drive letters name it; waiting out wine's second gives every process the new list.
void AwaitWineDriveList() { Sleep(1100); }

}  // namespace

struct MappedDrive::State {
  char letter;
  bool wine;
  HANDLE turn;
  fs::path target;
};

MappedDrive::MappedDrive(char letter, const fs::path& folder) : state_(std::make_unique<State>()) {
  auto& state = *state_;
  state.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  state.wine = UnderWine();
  state.target = fs::absolute(folder);
  state.turn = CreateMutexA(nullptr, FALSE, "Local\\benchkit-test-drives");
  WaitForSingleObject(state.turn, INFINITE);  // also when a test that held it died (WAIT_ABANDONED)
  const std::string drive = std::string(1, state.letter) + ":";
  // The prefix under wine is the test run's own; on a real machine a drive in use stays as it is.
  const bool taken = GetDriveTypeA((drive + "\\").c_str()) != DRIVE_NO_ROOT_DIR;
  const bool mapped = state.wine ? DefineWineDrive(state.letter, state.target) : !taken && DefineDosDeviceW(0, Wide(drive).c_str(), state.target.c_str());
  if (!mapped) {
    ReleaseMutex(state.turn);
    CloseHandle(state.turn);
    throw std::runtime_error("cannot make " + drive + " name " + Utf8OfPath(state.target) + (taken ? " (the drive is in use here)" : ""));
  }
  if (state.wine) AwaitWineDriveList();
}

MappedDrive::~MappedDrive() {
  auto& state = *state_;
  const std::string drive = std::string(1, state.letter) + ":";
  if (state.wine) {
    DefineWineDrive(state.letter, std::nullopt);
    AwaitWineDriveList();
  } else {
    DefineDosDeviceW(DDD_REMOVE_DEFINITION | DDD_EXACT_MATCH_ON_REMOVE, Wide(drive).c_str(), state.target.c_str());
  }
  ReleaseMutex(state.turn);
  CloseHandle(state.turn);
}

}  // namespace testing_support
