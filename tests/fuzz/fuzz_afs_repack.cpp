// The repacker on a fuzzed archive. An archive it accepts comes out in the compact layout with
// the 2048-byte boundary and every entry's bytes as the source held them; one it refuses stays
// byte for byte as it was.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "command_line.h"
#include "support/afs_fixtures.h"
#include "support/host.h"

namespace {

// Reads four bytes, lowest first, so 00 08 00 00 gives 2048. It does not check the range: at + 3
// must lie inside bytes. The casts come before the shifts so that a high top byte does not
// overflow a signed int.
std::uint32_t Le32(const FuzzBytes& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Gives the next multiple of 2048, keeping exact ones: 0 stays 0, 2048 stays 2048 and 2049 becomes
// 4096.
std::uint64_t RoundUp(std::uint64_t value) { return (value + 2047) / 2048 * 2048; }

// Recomputes the layout from the source's table alone and holds the result against it, entry by
// entry in table order.
void CheckRewritten(const FuzzBytes& source, const FuzzBytes& result) {
  using fuzzing::Require;
  Require(result.size() >= 8 && std::equal(result.begin(), result.begin() + 8, source.begin()), "header kept");
  // Kept in 64 bits so that 8 + 8 * n cannot wrap, whatever count the fuzzed header claims.
  const std::uint64_t n = Le32(source, 4);
  std::uint64_t position = RoundUp(8 + 8 * n);
  Require(result.size() >= position, "room for the table");
  // Marks bytes that belong to the header, the table or an entry; the rest must be zero padding.
  std::vector<bool> covered(result.size(), false);
  for (std::size_t i = 0; i < 8 + 8 * n; ++i) covered[i] = true;
  for (std::uint64_t k = 0; k < n; ++k) {
    const std::uint32_t oldOffset = Le32(source, 8 + 8 * k);
    const std::uint32_t length = Le32(source, 12 + 8 * k);
    Require(Le32(result, 8 + 8 * k) == position, "entry at the running position");
    Require(Le32(result, 12 + 8 * k) == length, "entry length kept");
    // An empty entry copies nothing, wherever its offset points.
    Require(length == 0 || oldOffset + static_cast<std::uint64_t>(length) <= source.size(), "accepted entry lies in the source");
    Require(position + length <= result.size(), "entry inside the result");
    Require(length == 0 || std::equal(source.begin() + oldOffset, source.begin() + oldOffset + length, result.begin() + static_cast<std::ptrdiff_t>(position)),
            "entry bytes copied");
    for (std::uint64_t i = position; i < position + length; ++i) covered[i] = true;
    // Entries of 10 and 3000 bytes start at 2048 and 4096, and the archive ends at 8192. An empty
    // entry leaves the position as it is, so the next one shares its offset.
    position = RoundUp(position + length);
  }
  Require(result.size() == position, "archive ends at the final position");
  for (std::size_t i = 0; i < result.size(); ++i) Require(covered[i] || result[i] == 0, "padding is zero");
}

}  // namespace

std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  using testing_support::MakeCompactAfs;
  using testing_support::Pattern;
  FuzzBytes outOfOrder = MakeCompactAfs({Pattern(40, 1), Pattern(70, 2)}, 1);
  // Swaps the two 8-byte table entries but not their data, so table order and data order differ.
  std::swap_ranges(outOfOrder.begin() + 8, outOfOrder.begin() + 16, outOfOrder.begin() + 16);
  return {MakeCompactAfs({Pattern(10, 1), Pattern(3000, 2)}, 2048), MakeCompactAfs({Pattern(100, 3), {}, Pattern(5, 4)}, 1),
          MakeCompactAfs({}, 2048), MakeCompactAfs({Pattern(700, 5)}, 16), outOfOrder, {'A', 'F', 'S', 0}};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::ClearWorkFolder();
  fuzzing::WriteFile("x.afs", data, size);
  std::FILE* sink = std::fopen(testing_support::NullDevice(), "w");
  const std::vector<std::string> args{"x.afs"};
  const int code = tightpack::Run(args, sink);
  std::fclose(sink);
  const FuzzBytes source(data, data + size);
  const FuzzBytes result = fuzzing::ReadFile(fuzzing::WorkFolder() / "x.afs");
  // Exit code 0 means the archive was accepted and rewritten in place.
  if (code != 0) {
    fuzzing::Require(result == source, "a refused archive stays as it was");
  } else {
    CheckRewritten(source, result);
  }
  return 0;
}
