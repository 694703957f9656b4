// Runs a fuzz target over its seeds and over every input kept in the given folder (inputs that
// once broke a property or crashed). A broken property aborts, which fails the test.
#include <cstdio>
#include <filesystem>

#include "fuzz_support.h"

int main(int argc, char** argv) {
  // Taken before the first input runs: the targets make their own folder current.
  const std::filesystem::path kept = argc > 1 ? std::filesystem::absolute(argv[1]) : std::filesystem::path();
  // A first line before any input runs, as a test framework writes one: under wine, a run that
  // fails without it never ran an input, and the harness may start it again.
  std::printf("replaying the seeds%s\n", kept.empty() ? "" : " and the inputs kept");
  std::fflush(stdout);
  int count = 0;
  for (const auto& seed : BenchkitFuzzSeeds()) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    ++count;
  }
  if (!kept.empty() && std::filesystem::is_directory(kept)) {
    for (const auto& entry : std::filesystem::directory_iterator(kept)) {
      const FuzzBytes input = fuzzing::ReadFile(entry.path());
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++count;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
