// Windows paths on the POSIX host: drive letters through the drive table, a current folder per
// drive, "\" and "/", and letter case looked up only where a name is missing as written.
#include "platform/paths.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "host_paths.h"
#include "platform/paths_common.h"
#include "platform/runtime_error.h"
#include "system_calls.h"

namespace platform {

using posix::AsWritten;
using posix::FindCaseInsensitive;

namespace {

struct FolderState {
  std::optional<char> currentDrive;             // none: host paths are current
  std::array<std::optional<fs::path>, 26> driveFolder;  // none: the drive's root
  std::optional<fs::path> hostFolder;           // none: the process's folder
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::size_t DriveIndex(char letter) { return static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(letter)) - 'A'); }

fs::path DriveFolder(const FolderState& state, char letter) {
  const auto& folder = state.driveFolder[DriveIndex(letter)];
  return folder ? *folder : DriveRoot(letter);
}

fs::path CurrentFolderIn(const FolderState& state) {
  if (state.currentDrive) return DriveFolder(state, *state.currentDrive);
  if (state.hostFolder) return *state.hostFolder;
  return posix::Getcwd().value_or(fs::path("/"));
}

// What ChDrive does to the folders: "X:..." makes drive X current, a rooted text host paths;
// false when the text changes nothing.
bool EnterDrive(FolderState& state, std::string_view text) {
  if (auto letter = DriveLetterOf(text)) {
    state.currentDrive = *letter;
  } else if (IsRooted(text)) {
    state.currentDrive.reset();
  } else {
    return false;
  }
  return true;
}

// What ChDir does to the folders, `absolute` being the folder the text names: it becomes its
// drive's current folder (a relative text's drive is the current one), or the host's. True when
// it is now the folder bare names resolve against.
bool EnterFolderOfDrive(FolderState& state, std::string_view text, const fs::path& absolute) {
  auto letter = DriveLetterOf(text);
  if (!letter && !IsRooted(text)) letter = state.currentDrive;
  if (!letter) {
    state.hostFolder = absolute;
    return true;
  }
  state.driveFolder[DriveIndex(*letter)] = absolute;
  return state.currentDrive == letter;
}

bool Exists(const fs::path& path) { return posix::Exists(path); }

// Joins the components to base. With `clampAtBase`, ".." never climbs above base (a drive's
// root, as on Windows).
fs::path Join(fs::path base, std::string_view rest, bool clampAtBase) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string part(rest.substr(start, end - start));
    if (clampAtBase && part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!(clampAtBase && part == ".") && !part.empty()) {
      parts.push_back(std::move(part));
    }
    start = end + 1;
  }
  for (const auto& part : parts) base /= part;
  if (!rest.empty() && IsSeparator(rest.back())) base /= "";
  return base;
}

// Replaces each component that does not exist by a differently cased one that does, the way
// a Windows file system finds "Track01.WAV" for "track01.wav".
fs::path FoldCase(const fs::path& path) {
  if (Exists(path)) return path;
  // Most often only the last name is missing or spelt otherwise (a new output beside its
  // input): when the folder exists as written, only that name is looked up.
  const fs::path folder = path.parent_path();
  if (const fs::path name = path.filename(); !name.empty() && !folder.empty() && Exists(folder)) {
    const auto match = FindCaseInsensitive(folder, name.string());
    return folder / (match ? fs::path(*match) : name);
  }
  fs::path result = path.root_path();
  bool searching = true;
  for (const auto& part : path.relative_path()) {
    if (searching && !part.empty() && !Exists(result / part)) {
      auto match = FindCaseInsensitive(result.empty() ? fs::path(".") : result, part.string());
      if (match) {
        result /= *match;
        continue;
      }
      searching = false;
    }
    result /= part;
  }
  return result;
}

}  // namespace

fs::path DriveRoot(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  std::string name = "BENCHKIT_DRIVE_";
  name += upper;
  if (const char* own = std::getenv(name.c_str()); own && *own) return fs::path(own);
  fs::path parent;
  if (const char* all = std::getenv("BENCHKIT_DRIVES"); all && *all) {
    parent = all;
  } else {
    const char* home = std::getenv("HOME");
    parent = fs::path(home && *home ? home : "/") / "benchkit";
  }
  return parent / std::string(1, lower);
}

fs::path CurrentFolder() { return CurrentFolderIn(State()); }

std::optional<char> CurrentDrive() { return State().currentDrive; }

namespace {

fs::path AbsoluteFolder(const fs::path& folder) {
  fs::path absolute = (folder.is_absolute() ? folder : posix::Getcwd().value_or(fs::path("/")) / folder).lexically_normal();
  return absolute.has_filename() ? absolute : absolute.parent_path();
}

// Where a drive's current folder lies below the drive's root ("." at the root), or none for a
// folder outside it, which this layer never makes current.
std::optional<fs::path> InsideDrive(const FolderState& state, char letter) {
  fs::path inside = AbsoluteFolder(DriveFolder(state, letter)).lexically_relative(AbsoluteFolder(DriveRoot(letter)));
  if (inside.empty() || *inside.begin() == "..") return std::nullopt;
  return inside;
}

// The host path of the text with these folders current, before any letter case is looked up.
fs::path Joined(std::string_view text, const FolderState& state = State()) {
  if (auto letter = DriveLetterOf(text)) {
    std::string_view rest = text.substr(2);
    if (IsRooted(rest)) return Join(DriveRoot(*letter), rest, true);
    // Relative to the drive's current folder, and like it held within the drive's root: "X:.."
    // climbs from the current folder up to the root, never above it.
    const auto inside = InsideDrive(state, *letter);
    if (!inside) return Join(DriveFolder(state, *letter), rest, true);
    return Join(DriveRoot(*letter), inside->generic_string() + "/" + std::string(rest), true);
  }
  if (IsRooted(text)) return Join(fs::path("/"), text, false);
  return Join(CurrentFolderIn(state), text, false);
}

}  // namespace

fs::path Resolve(std::string_view text) { return FoldCase(Joined(text)); }

fs::path ResolveAfterEntering(std::string_view folder, std::string_view text) {
  FolderState entered = State();
  EnterDrive(entered, folder);
  EnterFolderOfDrive(entered, folder, AbsoluteFolder(FoldCase(Joined(folder, entered))));
  return FoldCase(Joined(text, entered));
}

namespace posix {

fs::path AsWritten(std::string_view text) {
  const bool relative = !DriveLetterOf(text) && !IsRooted(text);
  if (relative && !State().currentDrive) return Join(fs::path(), text, false);
  return Joined(text);
}

bool NamesNothing(int error) { return error == ENOENT || error == ENOTDIR; }

}  // namespace posix

fs::path ResolveNew(std::string_view text) {
  const fs::path joined = Joined(text);
  if (!joined.has_filename() || !joined.has_parent_path()) return FoldCase(joined);
  return FoldCase(joined.parent_path()) / joined.filename();
}

std::optional<std::string> StoredNameOf(std::string_view text) {
  const fs::path found = Resolve(text);
  if (!Exists(found)) return std::nullopt;
  return found.filename().string();
}

std::string FullPathOf(std::string_view text) {
  if (IsRooted(text)) return std::string(text);
  std::optional<char> letter = DriveLetterOf(text);
  const std::string_view rest = letter ? text.substr(2) : text;
  if (letter && IsRooted(rest)) return std::string(text);
  if (!letter) letter = State().currentDrive;
  if (!letter) return (CurrentFolder() / std::string(rest)).string();

  const auto inside = InsideDrive(State(), *letter);
  // A folder outside its drive's root keeps its host path.
  if (!inside) return (AbsoluteFolder(DriveFolder(State(), *letter)) / std::string(rest)).string();
  std::string full = std::string(1, *letter) + ":\\";
  for (const auto& part : *inside) {
    if (part != "." && !part.empty()) full += part.string() + "\\";
  }
  return full + std::string(rest);
}

void MakeDriveCurrent(std::string_view text) {
  if (auto letter = DriveLetterOf(text); letter && !posix::IsFolder(DriveRoot(*letter))) {
    throw RuntimeError(ErrorNumber::DeviceUnavailable, std::string(1, *letter) + ": (" + DriveRoot(*letter).string() + ")");
  }
  if (EnterDrive(State(), text)) posix::Chdir(CurrentFolder());  // keeps programs we start in the same folder
}

void MakeFolderCurrent(std::string_view text) {
  const fs::path folder = Resolve(text);
  if (text.empty() || !posix::IsFolder(folder)) throw RuntimeError(ErrorNumber::PathNotFound, std::string(text));
  const fs::path absolute = AbsoluteFolder(folder);
  auto& state = State();
  if (!EnterFolderOfDrive(state, text, absolute)) return;
  state.hostFolder.reset();  // the host's current folder is the process's
  if (posix::Chdir(absolute) != 0) ThrowFromErrno(errno, std::string(text));
}

void ResetCurrentFolders() { State() = FolderState{}; }

}  // namespace platform
