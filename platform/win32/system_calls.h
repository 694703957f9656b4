#pragma once
// Every Win32 call the Windows host layer makes that can fail, in one place: the layer calls the
// system only through these functions, which take and give UTF-8 texts and call the wide (W)
// functions, each first letting a window's job pulse (pulse.h). A test can make any of them
// fail (the n-th call of one kind, with the Win32 error it chooses, or a read or write that
// comes up short), slow them and count them (platform/injection_table.h keeps all three, as for
// the POSIX host); the flushes the layer reports as file events are reported here, by the calls
// that really ran.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "windows_api.h"

namespace platform::win32 {

enum class Call {
  OpenHandle,       // CreateFileW
  Close,            // CloseHandle
  Read,             // ReadFile
  Write,            // WriteFile
  Flush,            // FlushFileBuffers
  SetLength,        // SetFileInformationByHandle (end of file)
  FileSize,         // GetFileSizeEx
  FileInformation,  // GetFileInformationByHandle
  Ioctl,            // DeviceIoControl
  Attributes,       // GetFileAttributesExW
  SetAttributes,    // SetFileAttributesW
  Remove,           // DeleteFileW
  Rename,           // MoveFileExW
  Copy,             // CopyFileExW
  MakeFolder,       // CreateDirectoryW
  FullPathName,     // GetFullPathNameW
  CurrentFolder,    // GetCurrentDirectoryW
  ChangeFolder,     // SetCurrentDirectoryW
  SetVariable,      // SetEnvironmentVariableW
  DriveType,        // GetDriveTypeW
  FindFirst,        // FindFirstFileExW
  FindNext,         // FindNextFileW
  StartProcess,     // CreateProcessW
  WindowsFolder,    // GetSystemWindowsDirectoryW
  Arguments,        // CommandLineToArgvW of GetCommandLineW
  ConsoleCodePage,  // SetConsoleOutputCP and SetConsoleCP
  ConsoleMode,         // GetConsoleMode
  ConsoleProcessList,  // GetConsoleProcessList
  FlushConsoleInput,   // FlushConsoleInputBuffer
  ConsoleInput,        // ReadConsoleInputW
  Count,
};

const char* NameOf(Call call);

HANDLE OpenHandle(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags);
BOOL Close(HANDLE handle);
BOOL Read(HANDLE handle, void* buffer, DWORD count, DWORD* got, OVERLAPPED* at);
BOOL Write(HANDLE handle, const void* buffer, DWORD count, DWORD* put, OVERLAPPED* at);
// FlushFileBuffers; a success is reported as the flush of the file or folder `path`.
BOOL Flush(HANDLE handle, const std::string& path, bool folder);
BOOL SetLength(HANDLE handle, std::int64_t length);
BOOL FileSize(HANDLE handle, LARGE_INTEGER* size);
BOOL FileInformation(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info);
BOOL Ioctl(HANDLE handle, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned);
// The attributes of an entry, INVALID_FILE_ATTRIBUTES (and the last error) when there is none.
DWORD Attributes(const std::string& path);
BOOL AttributeData(const std::string& path, WIN32_FILE_ATTRIBUTE_DATA* data);
BOOL SetAttributes(const std::string& path, DWORD attributes);
BOOL Remove(const std::string& path);
BOOL Rename(const std::string& from, const std::string& to, DWORD flags);
BOOL Copy(const std::string& from, const std::string& to, DWORD flags);
BOOL MakeFolder(const std::string& path);
// GetFullPathNameW: none (and the last error) when the system cannot read the text as a path.
std::optional<std::string> FullPathName(const std::string& text);
std::optional<std::string> CurrentFolder();
BOOL ChangeFolder(const std::string& path);
// An empty value removes the variable.
BOOL SetVariable(const std::string& name, const std::string& value);
UINT DriveType(const std::string& root);

struct SearchEntry {
  std::string name;  // the long name, as stored
  DWORD attributes = 0;
};
// A directory search (FindFirstFileExW, basic information, large fetches): INVALID_HANDLE_VALUE
// when nothing matches.
HANDLE FindFirst(const std::string& pattern, SearchEntry* found);
BOOL FindNext(HANDLE search, SearchEntry* found);
void FindClose(HANDLE search);

// CreateProcessW of `application` (a full path: nothing is searched for) with `commandLine` (its
// first argument the program's name as a user would type it) in `folder` (empty: this
// process's); the process and its first thread in *started, for the caller to close.
BOOL StartProcess(const std::string& application, const std::wstring& commandLine, const std::string& folder,
                  PROCESS_INFORMATION* started);
// The system's Windows folder ("C:\Windows"), also where each user has a Windows folder of their
// own (a terminal server); none (and the last error) when the system cannot say.
std::optional<std::string> WindowsFolder();
// The program's arguments, its own name first, from the wide command line; none when it
// cannot be split.
std::optional<std::vector<std::string>> Arguments();
// Makes the console show and take text in `codePage`.
BOOL SetConsoleCodePage(UINT codePage);
// ConsoleMode is FALSE for a handle that is no console (a file, a pipe); ConsoleProcessList
// gives the number of processes attached to this one's console (0 when that cannot be told),
// filling at most `count` of their ids.
BOOL ConsoleMode(HANDLE handle, DWORD* mode);
DWORD ConsoleProcessList(DWORD* processes, DWORD count);
BOOL FlushConsoleInput(HANDLE input);
BOOL ConsoleInput(HANDLE input, INPUT_RECORD* records, DWORD count, DWORD* got);

// What tests make fail: from now on, the n-th call (1 for the next one) of `call` fails with
// `error` (a Win32 error code; 0: a read or write that comes up short, half of what was asked
// for) without reaching the system. Each injection fails one call; see injection_table.h.
void InjectFailure(Call call, int nth, DWORD error);
void ClearInjectedFailures();
// Calls of each kind since the last ClearInjectedFailures (failed ones included).
int CallsMade(Call call);
// What tests make slow, as on a slow disk: from now on every call of `call` takes `delay` before
// it reaches the system (a flush on the thread it runs on: see pulse.h). Cleared with the
// injected failures.
void SlowCalls(Call call, std::chrono::milliseconds delay);

}  // namespace platform::win32
