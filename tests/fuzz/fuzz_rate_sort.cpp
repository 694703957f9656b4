// The sample-rate grouper on a folder of up to eight files with fuzzed headers, optionally with
// a name already taken in a sub-folder (exactly, or in upper case: a file of its own where
// letter case matters, beside which the move goes ahead; on Windows the same name) or a plain
// file bearing a sub-folder's name. Every file ends up in exactly one place: moved into the
// sub-folder its bytes 7, 10 and 11 name, or still where it was when the run stopped at the first file it could
// not move; none is lost, none is overwritten, nothing else appears, and the run stops exactly
// at the file the planted obstacle blocks.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/runtime_error.h"
#include "sort_by_rate.h"
#include "support/host.h"

namespace {

namespace fs = std::filesystem;
using fuzzing::Require;

constexpr std::size_t kMostFiles = 8;

struct Plan {
  bool byChannels = false;
  bool plantTaken = false;    // the target's name already lies in its sub-folder
  bool takenUpper = false;    // ... spelled in upper case
  bool plantPlain = false;    // a plain file bears the target's sub-folder name
  std::size_t target = 0;
  std::vector<FuzzBytes> files;  // f0.adx, f1.adx, ...
};

Plan PlanOf(const std::uint8_t* data, std::size_t size) {
  Plan plan;
  plan.byChannels = data[0] & 0x01;
  plan.plantTaken = data[0] & 0x02;
  plan.plantPlain = data[0] & 0x04;
  plan.takenUpper = data[0] & 0x08;
  plan.target = (data[0] >> 4) % kMostFiles;
  std::size_t at = 1;
  while (at < size && plan.files.size() < kMostFiles) {
    const std::size_t length = std::min<std::size_t>(data[at] % 20, size - at - 1);
    plan.files.emplace_back(data + at + 1, data + at + 1 + length);
    at += 1 + length;
  }
  return plan;
}

std::uint8_t At(const FuzzBytes& bytes, std::size_t i) { return i < bytes.size() ? bytes[i] : 0; }

// The sub-folder name, restated: 256 x byte 10 + byte 11, then "_" and byte 7.
std::string SubFolderOf(const FuzzBytes& file, bool byChannels) {
  std::string name = std::to_string(256 * At(file, 10) + At(file, 11));
  if (byChannels) name += "_" + std::to_string(At(file, 7));
  return name;
}

std::string NameOf(std::size_t i) { return "f" + std::to_string(i) + ".adx"; }

// Every file below the work folder with its bytes, and every folder (as "name/").
std::map<std::string, FuzzBytes> Tree() {
  std::map<std::string, FuzzBytes> tree;
  for (const auto& entry : fs::recursive_directory_iterator(fuzzing::WorkFolder())) {
    const std::string relative = fs::relative(entry.path(), fuzzing::WorkFolder()).generic_string();
    if (entry.is_directory()) {
      tree[relative + "/"] = {};
    } else {
      tree[relative] = fuzzing::ReadFile(entry.path());
    }
  }
  return tree;
}

FuzzBytes Text(const std::string& text) { return FuzzBytes(text.begin(), text.end()); }

}  // namespace

std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  // Headers as the ADX tools see them: channel count at 7, big-endian rate at 8.
  auto header = [](std::uint8_t channels, std::uint32_t rate, std::size_t length) {
    FuzzBytes bytes{static_cast<std::uint8_t>(length), 0x80, 0, 0, 0x20, 3, 18, 4, channels};
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(rate >> (24 - 8 * i)));
    bytes.resize(length + 1, 0x55);
    return bytes;
  };
  auto seed = [](std::uint8_t flags, const std::vector<FuzzBytes>& files) {
    FuzzBytes bytes{flags};
    for (const auto& file : files) bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
  };
  const std::vector<FuzzBytes> usual{header(2, 44100, 16), header(1, 22050, 12), header(2, 44100, 19), header(1, 96000, 14)};
  return {seed(0x00, usual), seed(0x01, usual),     seed(0x12, usual), seed(0x2B, usual),
          seed(0x05, usual), seed(0x34, usual),     seed(0x00, {FuzzBytes{0}, FuzzBytes{11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}})};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Plan plan = PlanOf(data, size);
  fuzzing::ClearWorkFolder();

  std::map<std::string, FuzzBytes> before;
  for (std::size_t i = 0; i < plan.files.size(); ++i) before[NameOf(i)] = plan.files[i];
  before["keep.txt"] = Text("not a stream");
  std::string plainName;  // the plain file bearing a sub-folder name, if any
  std::string takenFolder;
  if (plan.target < plan.files.size()) {
    const std::string sub = SubFolderOf(plan.files[plan.target], plan.byChannels);
    if (plan.plantTaken) {
      takenFolder = sub;
      before[sub + "/"] = {};
      before[sub + "/" + (plan.takenUpper ? "F" + std::to_string(plan.target) + ".ADX" : NameOf(plan.target))] = Text("planted");
    } else if (plan.plantPlain) {
      plainName = sub;
      before[sub] = Text("a plain file");
    }
  }
  for (const auto& [path, bytes] : before) {
    if (path.back() == '/') {
      fs::create_directory(fuzzing::WorkFolder() / path);
    } else {
      fuzzing::WriteFile(fuzzing::WorkFolder() / path, bytes.data(), bytes.size());
    }
  }

  // Where each file goes, in name order, up to the first one the obstacle blocks.
  std::map<std::string, FuzzBytes> expected = before;
  std::optional<platform::ErrorNumber> expectedError;
  for (std::size_t i = 0; i < plan.files.size() && !expectedError; ++i) {
    const std::string sub = SubFolderOf(plan.files[i], plan.byChannels);
    if (sub == plainName) {
      expectedError = platform::ErrorNumber::PathNotFound;
    } else if (sub == takenFolder && i == plan.target && (!plan.takenUpper || testing_support::HostIsWindows())) {
      expectedError = platform::ErrorNumber::FileAlreadyExists;
    } else {
      expected.erase(NameOf(i));
      expected[sub + "/"] = {};
      expected[sub + "/" + NameOf(i)] = plan.files[i];
    }
  }

  std::optional<platform::ErrorNumber> error;
  try {
    ratesieve::SortFolder(fuzzing::WorkFolder().string(), plan.byChannels);
  } catch (const platform::RuntimeError& e) {
    error = e.Number();
  }
  Require(error == expectedError, "the run stops exactly at the blocked file, with its error");
  Require(Tree() == expected, "every file moved into its own sub-folder or left in place; none lost or overwritten");
  return 0;
}
