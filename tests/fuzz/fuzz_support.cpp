#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/paths.h"
#include "support/temp_folder.h"

namespace fuzzing {

namespace fs = std::filesystem;

namespace {

// Removes the folder when the program ends. (A function given to atexit while the folder's path
// was being made would run after the path's own destructor.)
struct OwnedFolder {
  fs::path path = testing_support::NewTempFolder("benchkit-fuzz-");
  ~OwnedFolder() {
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(path, ec);
  }
};

}  // namespace

const fs::path& WorkFolder() {
  static const OwnedFolder folder;
  return folder.path;
}

void ClearWorkFolder() {
  const fs::path& folder = WorkFolder();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(entry.path(), ec);
  }
  platform::ResetCurrentFolders();
  fs::current_path(folder);
}

void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

FuzzBytes ReadFile(const fs::path& path) {
  // In one piece: an instrumented byte-by-byte read costs more than the job under test.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff length = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (length < 0) return {};
  FuzzBytes bytes(static_cast<std::size_t>(length));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

void PropertyFailed(const std::string& what) {
  std::fprintf(stderr, "property broken: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

std::pair<FuzzBytes, FuzzBytes> SplitInTwo(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return {FuzzBytes(data, data + size), {}};
  const std::size_t cut = std::min<std::size_t>(size - 2, static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8);
  return {FuzzBytes(data + 2, data + 2 + cut), FuzzBytes(data + 2 + cut, data + size)};
}

FuzzBytes JoinTwo(const FuzzBytes& first, const FuzzBytes& second) {
  FuzzBytes joined{static_cast<std::uint8_t>(first.size()), static_cast<std::uint8_t>(first.size() >> 8)};
  joined.insert(joined.end(), first.begin(), first.end());
  joined.insert(joined.end(), second.begin(), second.end());
  return joined;
}

}  // namespace fuzzing

// libFuzzer calls this once at start. When BENCHKIT_WRITE_SEEDS names a folder, the program
// writes its seeds there and stops: that is how the fuzz script makes each starting corpus.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("BENCHKIT_WRITE_SEEDS");
  if (!folder || !*folder) return 0;
  std::filesystem::create_directories(folder);
  int index = 0;
  for (const auto& seed : BenchkitFuzzSeeds()) {
    fuzzing::WriteFile(std::filesystem::path(folder) / ("seed-" + std::to_string(index++)), seed.data(), seed.size());
  }
  std::exit(0);
}
