#include "folder_check.h"

#include <string>

#include "platform/case_fold.h"
#include "platform/file_identity.h"
#include "platform/paths.h"
#include "platform/unicode.h"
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
  // The job enters the input folder, then writes to AddBackslash(output) + name.
  const std::string outputFolder = platform::Utf8OfPath(platform::ResolveAfterEntering(input, shared::AddBackslash(output)));
  return platform::SameFolder(platform::Utf8OfPath(platform::Resolve(input)), outputFolder);
}

}  // namespace hushcut
