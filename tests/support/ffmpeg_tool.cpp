#include "ffmpeg_tool.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

std::optional<std::string> FfmpegPath() {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const fs::path candidate = fs::path(folder.empty() ? "." : folder) / "ffmpeg";
    std::error_code ec;
    if (fs::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

ProgramResult RunFfmpeg(const std::vector<std::string>& args) {
  const auto ffmpeg = FfmpegPath();
  if (!ffmpeg) throw std::runtime_error("ffmpeg is not installed");
  std::vector<std::string> all{"-hide_banner", "-loglevel", "error", "-nostdin"};
  all.insert(all.end(), args.begin(), args.end());
  ProgramResult result = RunProgram(*ffmpeg, all);
  if (result.exitCode != 0) throw std::runtime_error("ffmpeg failed: " + result.err);
  return result;
}

}  // namespace testing_support
