#pragma once
// tightpack's run inside the test's process, where the host layer's seam can make its calls
// fail: the exit code and what it printed.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "command_line.h"
#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace tightpack_testing {

struct RunResult {
  int code;
  std::string out;
};

inline RunResult Repack(const std::vector<std::string>& args) {
  // The report goes to a file outside the test's folder and is read back.
  const std::filesystem::path capture = testing_support::NewTempFolder("benchkit-report-");
  std::FILE* out = std::fopen((capture / "report.txt").string().c_str(), "wb");
  const int code = tightpack::Run(args, out);
  std::fclose(out);
  RunResult result{code, testing_support::ReadText(capture / "report.txt")};
  std::filesystem::remove_all(capture);
  return result;
}

}  // namespace tightpack_testing
