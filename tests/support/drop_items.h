#pragma once
// What the backends' drop tests drag over the sample window (support/sample_form.h): a list file,
// which its path box takes, and a folder, which it refuses, in a fresh folder.

#include <filesystem>
#include <string>

#include "support/file_fixtures.h"
#include "support/temp_folder.h"

namespace testing_support {

struct DropItems {
  DropItems() {
    std::filesystem::create_directory(folder.Path() / "disc");
    WriteText(list, "");
  }

  TempFolder folder;
  const std::string list = Utf8Of(folder.Path() / "sound.als");
  const std::string disc = Utf8Of(folder.Path() / "disc");
};

}  // namespace testing_support
