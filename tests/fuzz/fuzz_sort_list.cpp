// The sort-list renumbering on a fuzzed list. For the items the list reader gives, the k-th
// line written is the item cut before its first space, less a dot that ended it there, then
// " k" and CR LF; the dot flag is set exactly when such a dot was dropped; nothing but the list
// remains. A list of 32767 or more items is the overflow error: the list stays as it was and
// the temporary file holds the first 32767 lines.
//
// The first byte says whether a stale, longer temporary file from an earlier run lies beside
// the list (bit 0), and whether the list is the rest of the input as it stands or, so that
// lists of tens of thousands of items can be reached, the input from its fourth byte on
// repeated as often as its second and third bytes say, up to 64 KiB (the other bits 0xA6).
// Repeated lists are slow: they are checked but never kept in the corpus, where their
// mutations would crowd out short lists, and their flag is looked up in a table rather than
// compared, so the fuzzer does not learn it and makes one only now and then.
#include <algorithm>
#include <array>
#include <string>

#include "fuzz_support.h"
#include "platform/runtime_error.h"
#include "renumber.h"
#include "shared/text/text_items.h"

namespace {

namespace fs = std::filesystem;
using fuzzing::Require;

constexpr std::size_t kMostItems = 32766;
constexpr std::size_t kLongestRepeatedList = 65536;
constexpr std::uint8_t kRepeated = 0xA6;
constexpr auto kRepeatedFlags = [] {
  std::array<bool, 256> table{};
  table[kRepeated] = table[kRepeated | 1] = true;
  return table;
}();

bool IsRepeated(const std::uint8_t* data, std::size_t size) { return size >= 3 && kRepeatedFlags[data[0]]; }

std::string ListOf(const std::uint8_t* data, std::size_t size) {
  if (!IsRepeated(data, size)) return std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string body(reinterpret_cast<const char*>(data + 3), size - 3);
  const std::size_t times = std::min<std::size_t>(data[1] | data[2] << 8, kLongestRepeatedList / std::max<std::size_t>(1, body.size()));
  std::string list;
  list.reserve(body.size() * times);
  for (std::size_t i = 0; i < times; ++i) list += body;
  return list;
}

struct Expected {
  std::string written;  // the lines up to the overflow, at most 32767
  std::size_t items = 0;
  bool dotRemoved = false;
};

Expected Renumbered(const std::string& list) {
  Expected expected;
  shared::TextItemReader reader(list);
  while (!reader.AtEnd() && expected.items <= kMostItems) {
    std::string name = reader.Next();
    const std::size_t space = name.find(' ');
    if (space != std::string::npos) {
      name.resize(space);
      if (!name.empty() && name.back() == '.') {
        name.pop_back();
        expected.dotRemoved = true;
      }
    }
    ++expected.items;
    expected.written += name + " " + std::to_string(expected.items) + "\r\n";
  }
  if (!reader.AtEnd()) ++expected.items;  // one more is enough to know the list is too long
  return expected;
}

std::string ReadText(const fs::path& path) {
  const FuzzBytes bytes = fuzzing::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  auto seed = [](std::uint8_t flags, const std::string& text) {
    FuzzBytes bytes{flags};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
  };
  auto repeated = [](std::uint8_t flags, std::uint16_t times, const std::string& body) {
    FuzzBytes bytes{static_cast<std::uint8_t>(flags | kRepeated), static_cast<std::uint8_t>(times), static_cast<std::uint8_t>(times >> 8)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
  };
  return {seed(0, "\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n\\C.BIN\r\n"),
          seed(1, "\\DATA\\NAME.\r\n\\DATA\\NAME. 5\r\n"),
          seed(0, "A.BIN 5,B.BIN 6\r\n\r\n  \"DIR\\X,Y. 3\"\r\n. 4\n\"unclosed. 5"),
          seed(1, ""),
          repeated(0, kMostItems, "A,"),
          repeated(1, kMostItems + 1, "\n")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool staleTemporary = data[0] & 1;
  const std::string list = ListOf(data, size);
  const int keep = IsRepeated(data, size) ? -1 : 0;  // -1: libFuzzer does not add the input to its corpus
  fuzzing::ClearWorkFolder();
  fuzzing::WriteFile("list.txt", reinterpret_cast<const std::uint8_t*>(list.data()), list.size());
  if (staleTemporary) {
    const std::string stale(list.size() + 100, 'S');
    fuzzing::WriteFile("list.txt.tmp", reinterpret_cast<const std::uint8_t*>(stale.data()), stale.size());
  }

  const Expected expected = Renumbered(list);
  seqmend::IndexState state;
  state.dotRemoved = !expected.dotRemoved;
  fuzzing::QuietUi ui;
  bool overflowed = false;
  try {
    Require(seqmend::IndexList("list.txt", state, ui), "an existing list is indexed");
  } catch (const platform::RuntimeError& error) {
    Require(error.Number() == platform::ErrorNumber::Overflow, "the only failure is the overflow of the weight");
    overflowed = true;
  }
  Require(ui.messages.empty(), "no message for an existing list");
  Require(overflowed == (expected.items > kMostItems), "overflow exactly from the 32767th item on");
  if (overflowed) {
    Require(ReadText("list.txt") == list, "a list too long stays as it was");
    Require(ReadText("list.txt.tmp") == expected.written, "the temporary file holds the first 32767 lines");
    return keep;
  }
  Require(ReadText("list.txt") == expected.written, "each item becomes its name and its number");
  Require(state.dotRemoved == expected.dotRemoved, "the dot flag says whether a dot was dropped");
  Require(state.weight == static_cast<std::int32_t>(expected.items) + 1, "the weight counter stands behind the last item");
  Require(!fs::exists("list.txt.tmp"), "the temporary file becomes the list");
  return keep;
}
