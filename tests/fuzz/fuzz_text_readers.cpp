// The list item reader and the number reader on any bytes. Items never hold the delimiter that
// ended them, reading always ends, and a number reads the same with or without blanks.
#include <string>

#include "fuzz_support.h"
#include "platform/runtime_error.h"
#include "shared/text/number_text.h"
#include "shared/text/text_items.h"

// The seeds cover a quoted comma, spaced digits, a hexadecimal form, an exponent and the tie
// 2049.5; each text goes through both readers.
std::vector<FuzzBytes> BenchkitFuzzSeeds() {
  auto bytes = [](const std::string& text) { return FuzzBytes(text.begin(), text.end()); };
  return {bytes("a.bin\r\nb.bin\r\n\r\n\"with, comma\",x\n"), bytes("\\DATA\\A.BIN 900\r\n\\DATA\\B. 17\r\n"),
          bytes(" 2 0 4 8"), bytes("&H800"), bytes("-2.5e3"), bytes("2049.5")};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  shared::TextItemReader reader(text);
  std::size_t items = 0;
  std::size_t delimiters = 0;
  for (char c : text) delimiters += (c == ',' || c == '\n' || c == '\r') ? 1 : 0;
  while (!reader.AtEnd()) {
    const std::string item = reader.Next();
    // CR and LF count separately, so "a\r\nb" has two delimiters and allows three items. The bound
    // also catches a reader that never reaches the end.
    fuzzing::Require(++items <= delimiters + 1, "no more items than delimiters allow");
    // One quote anywhere in the text lifts this check for every item, because a quoted item may
    // hold a comma.
    fuzzing::Require(item.find_first_of(",\r\n") == std::string::npos || text.find('"') != std::string::npos,
                     "an unquoted item holds no delimiter");
  }

  std::string compact;
  for (char c : text) {
    // A carriage return stays in, so the property covers spaces, tabs and line feeds only.
    if (c != ' ' && c != '\t' && c != '\n') compact += c;
  }
  try {
    const double value = shared::ReadNumber(text);
    // NaN differs from itself, so the second test lets it pass.
    fuzzing::Require(value == shared::ReadNumber(compact) || (value != value), "blanks are ignored anywhere");
    try {
      const std::int32_t rounded = shared::RoundToInt32(value);
      // A tie may go either way: 2049.5 passes as 2049 or 2050.
      fuzzing::Require(rounded - value <= 0.5 && value - rounded <= 0.5, "rounding to the nearest integer");
    } catch (const platform::RuntimeError& error) {
      fuzzing::Require(error.Number() == platform::ErrorNumber::Overflow, "only overflow past 32 bits");
    }
  } catch (const platform::RuntimeError& error) {
    fuzzing::Require(error.Number() == platform::ErrorNumber::Overflow, "only overflow for huge numbers");
  }
  return 0;
}
