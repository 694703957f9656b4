#pragma once
// What the fuzz targets share: the seed interface, a private working folder, and a check that
// reports a broken property the way a crash is reported.

#include <cstdint>

#include "shared/job_ui.h"
#include <filesystem>
#include <string>
#include <vector>

using FuzzBytes = std::vector<std::uint8_t>;

// The seeds of the target: small inputs that reach its main paths.
std::vector<FuzzBytes> BenchkitFuzzSeeds();
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace fuzzing {

// A folder of our own, made once per process and made current (with the host layer's current
// folders reset); emptied by Clear before each input.
const std::filesystem::path& WorkFolder();
void ClearWorkFolder();

void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
FuzzBytes ReadFile(const std::filesystem::path& path);

// A JobUi that answers every message and ignores the caption and the progress.
class QuietUi : public shared::JobUi {
 public:
  void ShowMessage(const shared::Message& message) override { messages.push_back(message); }
  void SetCaption(const std::string&) override {}
  void ProcessPendingEvents() override {}
  void ShowProgress(std::int64_t, std::int64_t) override {}
  void ShowByteProgress(std::int64_t, std::int64_t) override {}
  std::vector<shared::Message> messages;
};

// A broken property: prints what and aborts, so the fuzzer keeps the input.
[[noreturn]] void PropertyFailed(const std::string& what);
inline void Require(bool holds, const char* what) {
  if (!holds) PropertyFailed(what);
}

// Splits an input into two parts at a position given by its first two bytes.
std::pair<FuzzBytes, FuzzBytes> SplitInTwo(const std::uint8_t* data, std::size_t size);
FuzzBytes JoinTwo(const FuzzBytes& first, const FuzzBytes& second);

}  // namespace fuzzing
