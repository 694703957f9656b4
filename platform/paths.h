#pragma once
// Windows paths on this host. "X:\a\b" and "X:a" name folders of drive X, which the drive
// table maps to host folders; "\" and "/" both separate folders; a path that starts with a
// separator is a plain host path and is used as it stands. As on Windows there is one current
// drive and a current folder per drive, so a bare name or "D:name" is found where the user
// made it current. Letter case is ignored when an exact name does not exist, but only to find
// an existing entry: a name a job creates or renames to is used exactly as the job spells it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace fs = std::filesystem;

bool IsSeparator(char c);

// The text begins with a separator ("\data", "/tmp"): rooted, not relative to a current folder.
bool IsRooted(std::string_view text);

// Where the last separator of a path text stands, or npos when it has none: where the path
// routines (FileNameOf, FolderOf) cut a text into its folder and its last part.
std::size_t LastSeparatorAt(std::string_view text);

// Where the last part of a path text begins as the host layer looks it up: behind its last
// separator, else behind "X:", else at 0. "D:\data\*.afs" cuts into "D:\data\" and "*.afs", "D:*.afs" into "D:" and "*.afs".
std::size_t LastPartStart(std::string_view text);

// 'C' for "C:..." (any letter case), none for a host path or a relative one.
std::optional<char> DriveLetterOf(std::string_view text);

// The host folder of a drive: $BENCHKIT_DRIVE_<X> when set, else $BENCHKIT_DRIVES/<x>,
// else $HOME/benchkit/<x> (x the drive letter in lower case).
fs::path DriveRoot(char letter);

// ChDrive: a text that begins with "X:" makes drive X current (run-time error 68 when its
// host folder does not exist); one that begins with a separator makes host paths current;
// any other text changes nothing.
void MakeDriveCurrent(std::string_view text);

// ChDir: makes the folder the current folder of its drive (or of the host). When that drive
// is the current one, bare names resolve there from now on. Error 76 when it is no folder.
void MakeFolderCurrent(std::string_view text);

// ChDrive, then ChDir: the folder and its drive become current, so bare names resolve in the
// folder. How every job enters the folder it works in.
void EnterFolder(std::string_view folder);

// The host path Resolve(text) gives once EnterFolder(folder) has made the folder and its drive
// current, with nothing made current: how a job that enters `folder` will find `text` ("out",
// "D:out" on the folder's drive, "\out"). Changes no current folder.
fs::path ResolveAfterEntering(std::string_view folder, std::string_view text);

// The folder bare names resolve against.
fs::path CurrentFolder();

// The current drive, or none while host paths are current.
std::optional<char> CurrentDrive();

// The host path a Windows path text stands for, as an existing entry is found: each part that
// does not exist as written is the entry of that folder spelt otherwise in letter case.
fs::path Resolve(std::string_view text);

// The full path text of a path (GetFullPathName): a bare name or "X:name" gets the current
// folder of its drive in front ("data.als" in drive D's folder \disc gives "D:\disc\data.als");
// with host paths current, a bare name gets the host folder. A full path is returned as it is.
std::string FullPathOf(std::string_view text);

// The host path of a new name, for a file or folder a job creates, or renames or moves to: the
// folder part is found as by Resolve, the last part is taken exactly as written, so that a
// differently cased entry beside it is neither opened nor replaced.
fs::path ResolveNew(std::string_view text);

// The text with its last part spelt as the existing entry Resolve finds for it (letter case
// as on the disk), or the text unchanged when there is none. A job that later deletes or
// replaces a file the user named pins its spelling first, so that a file the job creates
// under the typed spelling is never taken for it.
std::string FoundName(std::string_view text);

// Back to the start-up state: no current drive, every drive at its root. For tests.
void ResetCurrentFolders();

}  // namespace platform
