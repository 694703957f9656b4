#include "system_calls.h"

#include <array>
#include <thread>
#include <vector>

#include "platform/file_events.h"
#include "platform/injection_table.h"
#include "platform/pulse.h"
#include "wide_text.h"

#include <shellapi.h>  // after windows.h, whose types it uses

namespace platform::win32 {

namespace {

InjectionTable<Call, DWORD>& Table() {
  static InjectionTable<Call, DWORD> table;
  return table;
}

// Lets a window's job pulse (pulse.h), counts the call and answers whether it is one a test made
// fail: then the last error is set (or, for a short read or write, the error is 0) and the call
// must not reach the system. A call a test slowed takes its time first.
std::optional<DWORD> Injected(Call call) {
  platform::Pulse();
  const auto error = Table().Enter(call);
  if (error) SetLastError(*error);
  return error;
}

// Fills a wide text buffer from a call that returns the length it needs when the buffer is too
// small: none (with the call's last error) when it fails.
template <typename Fill>
std::optional<std::string> GrowingText(Fill fill) {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = fill(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) return Narrow(std::wstring_view(buffer.data(), length));
    buffer.resize(length);  // the size asked for, its closing NUL included
  }
}

DWORD Shortened(DWORD count) { return ShortenedCount(count); }

// A call that may block long in one go (a flush on a slow disk): while a window's job waits
// for it, on a thread of its own (pulse.h). The last error is what the call left.
template <typename Blocking>
BOOL WhileAlive(Blocking call) {
  DWORD error = ERROR_SUCCESS;
  const BOOL result = platform::WhilePulsing([&] {
    const BOOL made = call();
    error = GetLastError();
    return made;
  });
  SetLastError(error);
  return result;
}

// CopyFileExW's report after each piece it copied: the window's job pulses, and the bytes
// count as written.
DWORD CALLBACK CopyProgress(LARGE_INTEGER, LARGE_INTEGER transferred, LARGE_INTEGER, LARGE_INTEGER, DWORD, DWORD, HANDLE, HANDLE,
                            LPVOID data) {
  auto& counted = *static_cast<std::int64_t*>(data);
  platform::CountBytesWritten(transferred.QuadPart - counted);
  counted = transferred.QuadPart;
  platform::Pulse();
  return PROGRESS_CONTINUE;
}

void Take(const WIN32_FIND_DATAW& data, SearchEntry* found) {
  found->name = Narrow(data.cFileName);
  found->attributes = data.dwFileAttributes;
}

}  // namespace

const char* NameOf(Call call) {
  static constexpr std::array<const char*, static_cast<std::size_t>(Call::Count)> names{
      "CreateFileW",        "CloseHandle",       "ReadFile",         "WriteFile",          "FlushFileBuffers",
      "SetFileInformationByHandle", "GetFileSizeEx", "GetFileInformationByHandle", "DeviceIoControl", "GetFileAttributesExW",
      "SetFileAttributesW", "DeleteFileW",       "MoveFileExW",      "CopyFileExW",        "CreateDirectoryW",
      "GetFullPathNameW",   "GetCurrentDirectoryW", "SetCurrentDirectoryW", "SetEnvironmentVariableW", "GetDriveTypeW",
      "FindFirstFileExW",   "FindNextFileW",     "CreateProcessW",   "GetSystemWindowsDirectoryW", "CommandLineToArgvW",
      "SetConsoleOutputCP", "GetConsoleMode",    "GetConsoleProcessList", "FlushConsoleInputBuffer", "ReadConsoleInputW"};
  return names[static_cast<std::size_t>(call)];
}

HANDLE OpenHandle(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags) {
  if (Injected(Call::OpenHandle)) return INVALID_HANDLE_VALUE;
  return CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition, flags, nullptr);
}

BOOL Close(HANDLE handle) {
  if (Injected(Call::Close)) {
    CloseHandle(handle);  // the handle is gone whatever the call says
    return FALSE;
  }
  return CloseHandle(handle);
}

BOOL Read(HANDLE handle, void* buffer, DWORD count, DWORD* got, OVERLAPPED* at) {
  if (const auto error = Injected(Call::Read)) {
    if (*error != 0) return FALSE;
    count = Shortened(count);
  }
  return ReadFile(handle, buffer, count, got, at);
}

BOOL Write(HANDLE handle, const void* buffer, DWORD count, DWORD* put, OVERLAPPED* at) {
  if (const auto error = Injected(Call::Write)) {
    if (*error != 0) return FALSE;
    count = Shortened(count);
  }
  const BOOL written = WriteFile(handle, buffer, count, put, at);
  if (written && put) platform::CountBytesWritten(*put);
  return written;
}

BOOL Flush(HANDLE handle, const std::string& path, bool folder) {
  return WhileAlive([&] {
    if (Injected(Call::Flush)) return FALSE;
    const BOOL flushed = FlushFileBuffers(handle);
    if (flushed) ReportFileEvent(folder ? FileEvent::FolderFlushed : FileEvent::Flushed, path);
    return flushed;
  });
}

BOOL SetLength(HANDLE handle, std::int64_t length) {
  if (Injected(Call::SetLength)) return FALSE;
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = length;
  return SetFileInformationByHandle(handle, FileEndOfFileInfo, &end, sizeof end);
}

BOOL FileSize(HANDLE handle, LARGE_INTEGER* size) {
  if (Injected(Call::FileSize)) return FALSE;
  return GetFileSizeEx(handle, size);
}

BOOL FileInformation(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
  if (Injected(Call::FileInformation)) return FALSE;
  return GetFileInformationByHandle(handle, info);
}

BOOL Ioctl(HANDLE handle, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned) {
  if (Injected(Call::Ioctl)) return FALSE;
  return DeviceIoControl(handle, code, in, inSize, out, outSize, returned, nullptr);
}

DWORD Attributes(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  return AttributeData(path, &data) ? data.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

BOOL AttributeData(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA* data) {
  if (Injected(Call::Attributes)) return FALSE;
  return GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, data);
}

BOOL SetAttributes(const std::string& path, DWORD attributes) {
  if (Injected(Call::SetAttributes)) return FALSE;
  return SetFileAttributesW(Wide(path).c_str(), attributes);
}

BOOL Remove(const std::string& path) {
  if (Injected(Call::Remove)) return FALSE;
  return DeleteFileW(Wide(path).c_str());
}

BOOL Rename(const std::string& from, const std::string& to, DWORD flags) {
  if (Injected(Call::Rename)) return FALSE;
  return MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), flags);
}

BOOL Copy(const std::string& from, const std::string& to, DWORD flags) {
  if (Injected(Call::Copy)) return FALSE;
  std::int64_t counted = 0;
  return CopyFileExW(Wide(from).c_str(), Wide(to).c_str(), CopyProgress, &counted, nullptr, flags);
}

BOOL MakeFolder(const std::string& path) {
  if (Injected(Call::MakeFolder)) return FALSE;
  return CreateDirectoryW(Wide(path).c_str(), nullptr);
}

std::optional<std::string> FullPathName(const std::string& text) {
  if (Injected(Call::FullPathName)) return std::nullopt;
  const std::wstring input = Wide(text);
  return GrowingText([&](wchar_t* buffer, DWORD size) { return GetFullPathNameW(input.c_str(), size, buffer, nullptr); });
}

std::optional<std::string> CurrentFolder() {
  if (Injected(Call::CurrentFolder)) return std::nullopt;
  return GrowingText([](wchar_t* buffer, DWORD size) { return GetCurrentDirectoryW(size, buffer); });
}

BOOL ChangeFolder(const std::string& path) {
  if (Injected(Call::ChangeFolder)) return FALSE;
  return SetCurrentDirectoryW(Wide(path).c_str());
}

BOOL SetVariable(const std::string& name, const std::string& value) {
  if (Injected(Call::SetVariable)) return FALSE;
  return SetEnvironmentVariableW(Wide(name).c_str(), value.empty() ? nullptr : Wide(value).c_str());
}

UINT DriveType(const std::string& root) {
  if (Injected(Call::DriveType)) return DRIVE_UNKNOWN;
  return GetDriveTypeW(Wide(root).c_str());
}

HANDLE FindFirst(const std::string& pattern, SearchEntry* found) {
  if (Injected(Call::FindFirst)) return INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW data{};
  const HANDLE search =
      FindFirstFileExW(Wide(pattern).c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search != INVALID_HANDLE_VALUE) Take(data, found);
  return search;
}

BOOL FindNext(HANDLE search, SearchEntry* found) {
  if (Injected(Call::FindNext)) return FALSE;
  WIN32_FIND_DATAW data{};
  if (!FindNextFileW(search, &data)) return FALSE;
  Take(data, found);
  return TRUE;
}

void FindClose(HANDLE search) { ::FindClose(search); }

BOOL StartProcess(const std::string& application, const std::wstring& commandLine, const std::string& folder,
                  PROCESS_INFORMATION* started) {
  if (Injected(Call::StartProcess)) return FALSE;
  std::wstring line = commandLine;  // CreateProcessW may write into it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  const std::wstring currentFolder = Wide(folder);
  return CreateProcessW(Wide(application).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : currentFolder.c_str(), &startup, started);
}

std::optional<std::string> WindowsFolder() {
  if (Injected(Call::WindowsFolder)) return std::nullopt;
  return GrowingText([](wchar_t* buffer, DWORD size) { return GetSystemWindowsDirectoryW(buffer, size); });
}

std::optional<std::vector<std::string>> Arguments() {
  if (Injected(Call::Arguments)) return std::nullopt;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return std::nullopt;
  std::vector<std::string> arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}

BOOL SetConsoleCodePage(UINT codePage) {
  if (Injected(Call::ConsoleCodePage)) return FALSE;
  return SetConsoleOutputCP(codePage) && SetConsoleCP(codePage);
}

BOOL ConsoleMode(HANDLE handle, DWORD* mode) {
  if (Injected(Call::ConsoleMode)) return FALSE;
  return ::GetConsoleMode(handle, mode);
}

DWORD ConsoleProcessList(DWORD* processes, DWORD count) {
  if (Injected(Call::ConsoleProcessList)) return 0;
  return ::GetConsoleProcessList(processes, count);
}

BOOL FlushConsoleInput(HANDLE input) {
  if (Injected(Call::FlushConsoleInput)) return FALSE;
  return ::FlushConsoleInputBuffer(input);
}

BOOL ConsoleInput(HANDLE input, INPUT_RECORD* records, DWORD count, DWORD* got) {
  if (Injected(Call::ConsoleInput)) return FALSE;
  return ::ReadConsoleInputW(input, records, count, got);
}

void InjectFailure(Call call, int nth, DWORD error) { Table().Inject(call, nth, error); }

void ClearInjectedFailures() { Table().Clear(); }

void SlowCalls(Call call, std::chrono::milliseconds delay) { Table().Slow(call, delay); }

int CallsMade(Call call) { return Table().Made(call); }

}  // namespace platform::win32
