/*
 * Finds ffmpeg on PATH and runs it, turning a missing program or a non-zero exit code into an
 * exception, so that callers need not check the result.
 */
#include "ffmpeg_tool.h"

#include <stdexcept>

#include "support/host.h"

namespace testing_support {

std::optional<std::string> FfmpegPath() {
  if (const auto found = FindProgram("ffmpeg")) return found->string();
  return std::nullopt;
}

ProgramResult RunFfmpeg(const std::vector<std::string>& args) {
  const auto ffmpeg = FfmpegPath();
  if (!ffmpeg) throw std::runtime_error("ffmpeg is not installed");
  // These come before the caller's arguments. With only errors logged, result.err is short enough
  // to go into the exception.
  std::vector<std::string> all{"-hide_banner", "-loglevel", "error", "-nostdin"};
  all.insert(all.end(), args.begin(), args.end());
  ProgramResult result = RunProgram(*ffmpeg, all);
  if (result.exitCode != 0) throw std::runtime_error("ffmpeg failed: " + result.err);
  return result;
}

}  // namespace testing_support
