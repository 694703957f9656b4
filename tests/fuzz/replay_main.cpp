// Runs a fuzz target over its seeds and over every input kept in the given folder (inputs that
// once broke a property or crashed). A broken property aborts, which fails the test.
#include <cstdio>
#include <filesystem>

#include "fuzz_support.h"

int main(int argc, char** argv) {
  int count = 0;
  for (const auto& seed : BenchkitFuzzSeeds()) {
    LLVMFuzzerTestOneInput(seed.data(), seed.size());
    ++count;
  }
  if (argc > 1 && std::filesystem::is_directory(argv[1])) {
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
      const FuzzBytes input = fuzzing::ReadFile(entry.path());
      LLVMFuzzerTestOneInput(input.data(), input.size());
      ++count;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
