#pragma once
// Whether a resolved path reaches the entry a test expects, whatever text it is written in: on
// Windows a path keeps the drive letter and the letter case the user typed, and the system
// finds the entry. An entry that exists must be the same entry; a new name must be spelt
// exactly as expected, in the same folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "support/host.h"

namespace testing_support {

inline ::testing::AssertionResult Reaches(const std::filesystem::path& resolved, const std::filesystem::path& expected) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(expected, ec)) {
    if (SameEntry(resolved, expected)) return ::testing::AssertionSuccess();
  } else if (resolved.filename() == expected.filename() && SameEntry(resolved.parent_path(), expected.parent_path())) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << resolved << " does not reach " << expected;
}

}  // namespace testing_support
