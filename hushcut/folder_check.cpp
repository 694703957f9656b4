#include "folder_check.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/case_fold.h"
#include "platform/file_identity.h"
#include "platform/paths.h"
#include "shared/text/path_text.h"

namespace hushcut {

namespace {

std::string_view TrimSpaces(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool FolderTextsEqual(std::string_view input, std::string_view output) {
  return platform::LowerAscii(TrimSpaces(input)) == platform::LowerAscii(TrimSpaces(output));
}

bool FoldersResolveToSame(std::string_view input, std::string_view output) {
  if (input.empty()) return false;  // the job cannot enter an empty folder text
  std::error_code ec;
  const std::filesystem::path inputFolder = std::filesystem::absolute(platform::Resolve(input), ec);
  if (ec) return false;
  // The job makes the input's drive current (a relative input keeps the current drive, a host
  // path makes none current), then the input folder that drive's current folder.
  std::optional<char> jobDrive = platform::DriveLetterOf(input);
  if (!jobDrive && !platform::IsSeparator(input.front())) jobDrive = platform::CurrentDrive();
  // The job writes to AddBackslash(output) + name once the input folder is current.
  const std::string outputText = shared::AddBackslash(output);
  const std::string_view text = outputText;
  const auto outputDrive = platform::DriveLetterOf(text);
  std::filesystem::path outputFolder;
  if (!outputDrive && !platform::IsSeparator(text.front())) {
    // A relative text is found in the input folder.
    outputFolder = platform::Resolve(inputFolder.string() + "/" + outputText);
  } else if (outputDrive && outputDrive == jobDrive && !platform::IsSeparator(text[2])) {
    // "X:name" on the job's drive is found in that drive's current folder: the input folder.
    outputFolder = platform::Resolve(inputFolder.string() + "/" + outputText.substr(2));
  } else {
    outputFolder = platform::Resolve(text);
  }
  return platform::SameFolder(inputFolder.string(), outputFolder.string());
}

}  // namespace hushcut
